#pragma once
// The SOAP runtime's date form "yyyy-MM-dd'T'HH:mm:ss.SSS" (no zone designator) in a given zone,
// with fixed POSIX digits and calendar whatever the device's locale. Pure; any thread.

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <string>

namespace services {

class SoapDate {
public:
    static constexpr const char* Pattern = "yyyy-MM-dd'T'HH:mm:ss.SSS";
    static std::string string(foundation::Date date, const foundation::TimeZone& zone);
};

} // namespace services
