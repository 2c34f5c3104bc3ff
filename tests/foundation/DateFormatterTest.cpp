/*
 * Checks dates and numbers turned into text and dates read back from it. Instants are seconds
 * since 1970, and a formatter's pattern, zone and locale decide how they appear. Without a locale
 * argument, the names follow the program's language and the digits follow the device, so one test
 * changes both process-wide settings and restores them. Reading back is strict, which the tests
 * probe with malformed texts and with the nights when the clocks change.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

using foundation::Date;
using foundation::DateFormatter;
using foundation::NumberFormatter;
using foundation::PosixLocale;
using foundation::TimeZone;

namespace {

// 2024-05-01 23:30:00 UTC: already 2 May in Oslo (UTC+2 in summer).
constexpr double mayFirstLate = 1714606200;

Date at(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

} // namespace

TEST(DateFormatter, WritesInItsZoneAndLocale)
{
    struct Case { const char* pattern; const char* zone; const char* locale; double instant; const char* text; };
    const Case cases[] = {
        {"yyyyMMdd", "Europe/Oslo", "en_US_POSIX", mayFirstLate, "20240502"},
        {"yyyy-MM-dd", "UTC", "en_US_POSIX", mayFirstLate, "2024-05-01"},
        {"HH:mm, dd.MM", "Europe/Oslo", "en_US_POSIX", mayFirstLate, "01:30, 02.05"},
        {"HH:mm", "Europe/Oslo", "en_US_POSIX", 1704067140, "00:59"},           // 2023-12-31 23:59 UTC, winter: +1
        {"EEEE d. MMMM", "Europe/Oslo", "nb", mayFirstLate, "torsdag 2. mai"},
        {"dd.MM.yyyy", "America/New_York", "en_US_POSIX", mayFirstLate, "01.05.2024"},
    };
    for (const auto& c : cases) {
        // The same instant gives 2 May in Oslo but 1 May in UTC and New York, so a formatter that
        // ignored its zone would fail on the day as well as the hour.
        DateFormatter formatter(c.pattern, TimeZone::named(c.zone), c.locale);
        EXPECT_EQ(formatter.string(at(c.instant)), c.text) << c.pattern << " in " << c.zone;
    }
}

TEST(DateFormatter, TheDevicesLocaleSpeaksTheProgramsLanguage)
{
    struct Case { const char* language; const char* deviceLocale; const char* text; };
    const Case cases[] = {
        {"nb", "en_US_POSIX", "torsdag 2. mai"}, // a process locale of "C"
        {"nb", "en_GB", "torsdag 2. mai"},
        {"en", "nb_NO", "Thursday 2. May"},
        {"en", "en_US_POSIX", "Thursday 2. May"},
        {"nb", "nb_NO", "torsdag 2. mai"},
        {"en", "ar_EG@numbers=arab", "Thursday \u0662. May"}, // the device's digits stay
    };
    UErrorCode status = U_ZERO_ERROR;
    // A copy of the process's default locale, kept because the loop replaces that default.
    const icu::Locale previous = icu::Locale::getDefault();
    for (const auto& c : cases) {
        foundation::setCurrentLanguageForTesting(c.language);
        icu::Locale::setDefault(icu::Locale(c.deviceLocale), status);
        // Built inside the loop, after language and device locale are set, and without a locale
        // argument, so it has to combine the two. For "en" on the Arabic locale this gives English
        // names around an Arabic-Indic digit.
        DateFormatter formatter("EEEE d. MMMM", TimeZone::named("Europe/Oslo"));
        EXPECT_EQ(formatter.string(at(mayFirstLate)), c.text) << c.language << " on " << c.deviceLocale;
    }
    foundation::setCurrentLanguageForTesting("");
    icu::Locale::setDefault(previous, status);
}

TEST(DateFormatter, ParsesOnlyTheWholeTextStrictly)
{
    DateFormatter plain("yyyy-MM-dd'T'HH:mm:ss", TimeZone::utc(), PosixLocale);
    EXPECT_EQ(plain.date("2024-05-01T23:30:00"), at(mayFirstLate));

    // In turn: text left over after the pattern, text that ends too early, a day February lacks,
    // an hour beyond 23, a trailing space, nothing at all, and no date. A lenient parser would
    // roll 30 February over to 1 March.
    for (const char* text : {"2024-05-01T23:30:00Z", "2024-05-01", "2024-02-30T10:00:00", "2024-05-01T24:10:00",
                             "2024-05-01T23:30:00 ", "", "garbage"})
        EXPECT_EQ(plain.date(text), std::nullopt) << '"' << text << '"';

    DateFormatter offset("yyyy-MM-dd'T'HH:mm:ssZ", TimeZone::utc(), PosixLocale);
    // The offset in the text overrides the formatter's UTC: 01:30 on 2 May at +2 is 23:30 on 1 May
    // in UTC. The same pattern takes the offset with or without a colon.
    EXPECT_EQ(offset.date("2024-05-02T01:30:00+0200"), at(mayFirstLate));
    EXPECT_EQ(offset.date("2024-05-02T01:30:00+02:00"), at(mayFirstLate));
}

TEST(DateFormatter, RoundTripsLocalTimesAcrossDaylightSavingNights)
{
    // The offset is part of the text because 02:30 comes twice on 27 October, first at +02:00 and
    // an hour later at +01:00. Without it the two instants would give the same text and could not
    // both be read back.
    DateFormatter formatter("yyyy-MM-dd HH:mm xxx", TimeZone::named("Europe/Oslo"), PosixLocale);
    // Every half hour through both change nights of 2024 (31 March, 27 October).
    for (double start : {1711839600.0, 1729980000.0})
        for (int step = 0; step < 16; ++step) {
            // Both starts are midnight in Oslo, so 16 steps of 1800 seconds run seven and a half
            // hours on, well past the change.
            Date instant = at(start + step * 1800);
            EXPECT_EQ(formatter.date(formatter.string(instant)), instant) << formatter.string(instant);
        }
    // 02:30 never happened in Oslo on 31 March; the strict parser does not invent it.
    DateFormatter wallClock("yyyy-MM-dd HH:mm", TimeZone::named("Europe/Oslo"), PosixLocale);
    EXPECT_EQ(wallClock.date("2024-03-31 02:30"), std::nullopt);
    // The clock jumps from 02:00 to 03:00, so 03:30 is already summer time and equals 01:30 UTC.
    EXPECT_EQ(wallClock.date("2024-03-31 03:30"), at(1711848600));
}

TEST(NumberFormatter, RoundsHalvesAwayFromZeroWithItsSeparator)
{
    NumberFormatter whole({.minimumIntegerDigits = 1, .minimumFractionDigits = 0, .maximumFractionDigits = 0,
                           .decimalSeparator = ".", .rounding = NumberFormatter::Rounding::HalfAwayFromZero},
                          PosixLocale);
    struct Case { double number; const char* text; };
    // 2.5 and 12.5 tell this rounding from rounding to even, which would give 2 and 12. 1234.6
    // also shows that no grouping mark is put in.
    for (auto [number, text] : {Case{2.5, "3"}, Case{-2.5, "-3"}, Case{0.4, "0"}, Case{3.49, "3"}, Case{12.5, "13"},
                                Case{0.0, "0"}, Case{1234.6, "1235"}})
        EXPECT_EQ(whole.string(number), text) << number;

    // Norwegian writes a decimal comma, so the expected points show that the given separator wins
    // over the locale's.
    NumberFormatter tenths({.minimumIntegerDigits = 1, .minimumFractionDigits = 1, .maximumFractionDigits = 1,
                            .decimalSeparator = ".", .rounding = NumberFormatter::Rounding::HalfAwayFromZero},
                           "nb");
    // 0.25 is exact in binary and therefore a true tie: rounding to even would give 0.2.
    EXPECT_EQ(tenths.string(0.25), "0.3");
    EXPECT_EQ(tenths.string(2), "2.0");
}
