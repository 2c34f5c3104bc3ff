#pragma once
// A geographic time zone (ICU's zone rules): offsets from GMT and daylight-saving time at an instant.
// A cheap immutable value; copies share the rules and may be used from any thread.

#include "platform/foundation/Date.h"

#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace foundation {

class TimeZone {
public:
    // The zone with an IANA identifier ("Europe/Oslo"). An unknown identifier gives a zone that
    // behaves as GMT and reports "Etc/Unknown"; check with isKnownIdentifier() where it matters.
    static TimeZone named(std::string_view identifier);
    static bool isKnownIdentifier(std::string_view identifier);
    static TimeZone utc();
    // The zone the machine runs in: TZ when set, else the system's /etc/localtime. Read at each call.
    static TimeZone device();

    const std::string& identifier() const { return m_identifier; }
    // Total offset (standard + daylight saving) in seconds at the instant.
    int secondsFromGMT(Date date) const;
    // The daylight-saving part of the offset in seconds at the instant; 0 outside DST.
    double daylightSavingTimeOffset(Date date) const;
    bool isDaylightSavingTime(Date date) const;

    bool operator==(const TimeZone& other) const { return m_identifier == other.m_identifier; }

    // For the ICU wrappers of this folder.
    const icu::TimeZone& icuZone() const { return *m_zone; }

private:
    explicit TimeZone(std::shared_ptr<const icu::TimeZone> zone);
    std::shared_ptr<const icu::TimeZone> m_zone;
    std::string m_identifier;
};

} // namespace foundation
