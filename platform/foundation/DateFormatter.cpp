/*
 * Formats and parses dates with ICU behind a private Impl. The constructor builds the ICU format
 * once, bound to a Gregorian calendar in the given zone; string() and date() then share it under
 * the Impl's mutex, since both work through that one calendar. A pattern ICU refuses leaves the
 * format null, and from then on string() gives an empty text and date() gives nullopt.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace foundation {

struct DateFormatter::Impl {
    Impl(std::string_view pattern, TimeZone zone)
        : pattern(pattern)
        , zone(std::move(zone))
    {
    }
    std::string pattern;
    TimeZone zone;
    std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> format; // null when the pattern is invalid
};

namespace {

// The device's locale in the program's language: weekday and month names match the texts around
// them even when the process locale names another language or none ("C"). The rest of the device's
// choice (region, digits) stays.
icu::Locale deviceLocale()
{
    const icu::Locale& device = icu::Locale::getDefault();
    const std::string language = currentLanguage();
    if (language == device.getLanguage())
        return device;
    // Swaps just the leading language code: with "nb" as the program's language, "en_US" becomes
    // "nb_US".
    std::string name = device.getName();
    name.replace(0, std::strlen(device.getLanguage()), language);
    return icu::Locale(name.c_str());
}

icu::Locale localeFor(std::string_view identifier)
{
    if (identifier.empty())
        return deviceLocale();
    return icu::Locale(std::string(identifier).c_str());
}

} // namespace

DateFormatter::DateFormatter(std::string_view pattern, TimeZone zone, std::string_view localeIdentifier)
    : m_impl(std::make_unique<Impl>(pattern, std::move(zone)))
{
    icu::Locale locale = localeFor(localeIdentifier);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size()))), locale, status);
    // Made explicitly because a locale may bring another calendar of its own, such as the Buddhist
    // one in Thailand.
    auto calendar = std::make_unique<icu::GregorianCalendar>(m_impl->zone.icuZone(), locale, status);
    if (U_FAILURE(status)) {
        logError("DateFormatter", std::string("unusable date pattern ") + std::string(pattern));
        return;
    }
    // Moves the switch from Julian to Gregorian infinitely far back, so dates before 1582 follow
    // Gregorian rules too.
    calendar->setGregorianChange(-HUGE_VAL, status);
    format->adoptCalendar(calendar.release());
    // Leniency is a setting of the calendar, so this comes after the calendar is adopted. It makes
    // 30 February an error instead of a day in March.
    format->setLenient(false);
    m_impl->format = std::move(format);
}

DateFormatter::~DateFormatter() = default;
// A moved-from formatter has no Impl left: it may only be destroyed or assigned to.
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

const std::string& DateFormatter::pattern() const
{
    return m_impl->pattern;
}

const TimeZone& DateFormatter::timeZone() const
{
    return m_impl->zone;
}

std::string DateFormatter::string(Date date) const
{
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->format)
        return {};
    icu::UnicodeString text;
    m_impl->format->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string result;
    return text.toUTF8String(result);
}

std::optional<Date> DateFormatter::date(std::string_view text) const
{
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->format || input.isEmpty())
        return std::nullopt;
    icu::ParsePosition position(0);
    UDate millis = m_impl->format->parse(input, position);
    // Parsing can stop early without an error: with "yyyyMMdd", the text "20240115x" ends at index
    // 8 of 9 and is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(millis / 1000.0);
}

} // namespace foundation
