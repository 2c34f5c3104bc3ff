/*
 * Converts between instants and ISO 8601 text by moving the zone offset in and out of plain
 * calendar fields, which the C library then treats as UTC.
 */
#include "core/DateAdditions.h"

#include "platform/foundation/TimeZone.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

std::optional<foundation::Date> dateFromISO8601String(std::string_view text)
{
    // strptime needs a terminated string, which a string_view does not promise.
    const std::string terminated(text);
    std::tm fields{};
    const char* rest = ::strptime(terminated.c_str(), "%Y-%m-%dT%H:%M:%S%z", &fields);
    if (!rest || *rest != '\0')
        return std::nullopt;
    // The fields are the local time of the text's own offset, whatever the device's zone is.
    const long offset = fields.tm_gmtoff;
    // timegm reads the fields as UTC and may reset their offset, hence the copy taken first. For
    // 10:30 at +0100, 10:30 UTC less 3600 seconds gives 09:30 UTC.
    const std::time_t local = ::timegm(&fields);
    return foundation::Date::fromTimeIntervalSince1970(double(local) - double(offset));
}

std::string ISO8601String(foundation::Date date)
{
    // Rounds down before 1970 too: -0.5 becomes -1, where a bare cast would give 0.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970()));
    const int offset = foundation::TimeZone::device().secondsFromGMT(date);
    const std::time_t local = seconds + offset;
    std::tm fields{};
    ::gmtime_r(&local, &fields);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    // The sign is written separately: -12600 seconds gives 210 minutes, so "-0330".
    const int minutes = std::abs(offset) / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}
