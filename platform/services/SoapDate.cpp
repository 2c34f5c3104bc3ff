/*
 * Builds a formatter for each call from the fixed pattern and the given zone, so calls share no
 * state here.
 */
#include "platform/services/SoapDate.h"

#include "platform/foundation/DateFormatter.h"

namespace services {

std::string SoapDate::string(foundation::Date date, const foundation::TimeZone& zone)
{
    return foundation::DateFormatter(Pattern, zone, foundation::PosixLocale).string(date);
}

} // namespace services
