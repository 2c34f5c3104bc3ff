/*
 * Wraps ICU time zones: each value shares one immutable ICU zone with its copies and caches its
 * identifier as UTF-8, while offsets are asked of ICU afresh for the given instant.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace foundation {

namespace {

icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

// ICU's offsets: raw (standard) and daylight-saving part, in milliseconds, at an instant.
std::pair<int32_t, int32_t> offsetsAt(const icu::TimeZone& zone, Date date)
{
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says the date is a UTC instant, not local wall time; ICU counts in milliseconds,
    // hence the factor 1000.
    zone.getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return {0, 0};
    return {raw, dst};
}

} // namespace

TimeZone::TimeZone(std::shared_ptr<const icu::TimeZone> zone)
    : m_zone(std::move(zone))
{
    icu::UnicodeString id;
    m_zone->getID(id);
    id.toUTF8String(m_identifier);
}

TimeZone TimeZone::named(std::string_view identifier)
{
    // ICU hands over ownership, and gives an unknown identifier a GMT-like "Etc/Unknown" zone
    // rather than null, so check isKnownIdentifier() first.
    return TimeZone(std::shared_ptr<const icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(identifier))));
}

bool TimeZone::isKnownIdentifier(std::string_view identifier)
{
    icu::UnicodeString canonical;
    UBool isSystemID = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(toUnicode(identifier), canonical, isSystemID, status);
    // Custom forms such as "GMT+3" also succeed, but isSystemID stays false for them.
    return U_SUCCESS(status) && isSystemID;
}

TimeZone TimeZone::utc()
{
    static const TimeZone zone = named("UTC");
    return zone;
}

TimeZone TimeZone::device()
{
    // Detected anew on each call, unlike utc().
    return TimeZone(std::shared_ptr<const icu::TimeZone>(icu::TimeZone::detectHostTimeZone()));
}

int TimeZone::secondsFromGMT(Date date) const
{
    auto [raw, dst] = offsetsAt(*m_zone, date);
    // For example, 3600000 raw plus 3600000 daylight gives 7200.
    return (raw + dst) / 1000;
}

double TimeZone::daylightSavingTimeOffset(Date date) const
{
    return offsetsAt(*m_zone, date).second / 1000.0;
}

bool TimeZone::isDaylightSavingTime(Date date) const
{
    return offsetsAt(*m_zone, date).second != 0;
}

} // namespace foundation
