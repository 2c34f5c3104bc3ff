#pragma once
// Writes instants as text and reads them back with an ICU date pattern ("yyyyMMdd", "HH:mm"), in a
// fixed time zone and locale, always in the Gregorian calendar.
// Thread-safe: calls on one instance are serialized by its own lock, so a shared instance may serve
// several threads.

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The locale for texts that machines read (day keys, feed times): fixed digits and calendar,
// whatever the user has chosen.
inline constexpr std::string_view PosixLocale = "en_US_POSIX";

class DateFormatter {
public:
    // An empty locale identifier means the device's locale (from LANG / LC_ALL) in the program's
    // language (currentLanguage()): names of days and months never mix languages with the texts.
    DateFormatter(std::string_view pattern, TimeZone zone, std::string_view localeIdentifier = {});
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& pattern() const;
    const TimeZone& timeZone() const;

    std::string string(Date date) const;
    // Strict: the whole text must match the pattern and every field must be in range; else nullopt.
    std::optional<Date> date(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace foundation
