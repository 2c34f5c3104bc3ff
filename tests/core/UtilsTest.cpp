/*
 * Checks the shared helpers for settings, dates, texts, screen sizes and device times, mostly
 * through tables of boundary values. The fixture holds the clock at one instant, chosen because
 * UTC and Oslo are then on different days, so a mix-up of zones changes the result. Settings tests
 * write through Utils and also look at the stored blob underneath. Some tests change process state
 * such as TZ, the default ICU locale or the screen info, so they must set it before the calls that
 * depend on it.
 */
#include "core/Utils.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"

#include <unicode/locid.h>

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using foundation::Date;
using foundation::Value;

namespace {

Date at(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

// 2024-05-01 23:30:00 UTC: still 1 May in UTC, already 2 May 01:30 in Oslo.
const Date mayFirstLate = at(1714606200);

class UtilsTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dataDir;
    // Date rules that compare with now see this instant until a test advances the clock, so their
    // boundaries can be checked to the second.
    testsupport::ManualClock clock {mayFirstLate};
};

} // namespace

TEST_F(UtilsTest, SettingsLiveInOneStoredDictionary)
{
    Utils::initSettings();
    // A number that was never written reads as 0, so callers can't tell it from a stored 0; the
    // general getter returns null instead.
    EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), 0);
    EXPECT_TRUE(Utils::getSettings("FlightCurrentDate").isNull());

    Utils::setSettingsInt("ShopLoaded", 1);
    Utils::setSettings("FlightCurrentDate", Value("20240502"));
    Utils::setSettings("TrafficCurrentKey", Value("train"));
    Utils::initSettings(); // a second launch keeps what is stored
    EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), 1);
    EXPECT_EQ(Utils::getSettings("FlightCurrentDate"), Value("20240502"));

    Utils::deleteSettings("TrafficCurrentKey");
    EXPECT_TRUE(Utils::getSettings("TrafficCurrentKey").isNull());

    // Stored as one property-list blob under QXAKey.
    Value stored = foundation::UserDefaults::standard().objectForKey("QXAKey");
    // This must stop the test on failure, because the parse below dereferences the bytes.
    ASSERT_TRUE(stored.bytes());
    auto decoded = foundation::PropertyList::parse(*stored.bytes());
    ASSERT_TRUE(decoded.has_value());
    // The deleted key is gone from the dictionary, not kept with a null value.
    EXPECT_EQ(*decoded, Value(foundation::Dictionary {{"ShopLoaded", 1}, {"FlightCurrentDate", "20240502"}}));
}

TEST_F(UtilsTest, UnreadableSettingsCountAsEmpty)
{
    std::string garbage = "not a property list";
    // The bytes go straight to the defaults, past Utils. Reading them gives the default of 0, and
    // the next write starts a new dictionary in their place.
    foundation::UserDefaults::standard().setObject("QXAKey", Value(foundation::Bytes(garbage.begin(), garbage.end())));
    EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), 0);
    Utils::setSettingsInt("PromotionLoaded", 1);
    EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 1);
    // A value a property list cannot hold is refused without losing what is stored.
    Utils::setSettings("broken", Value(foundation::Array {Value()}));
    EXPECT_TRUE(Utils::getSettings("broken").isNull());
    EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 1);

    Utils::setArraySettings("looseList", Value(foundation::Array {"a", 2}));
    EXPECT_EQ(Utils::getArraySettings("looseList"), Value(foundation::Array {"a", 2}));
    EXPECT_TRUE(Utils::getArraySettings("neverWritten").isNull());
}

TEST_F(UtilsTest, DifferenceInDaysCountsHomeDays)
{
    struct Case { double from; double to; long days; const char* what; };
    // Days are counted between calendar dates in Oslo, not in blocks of 86400 seconds. The second
    // case spans -82800 seconds, which would divide to 0 but must give -1. The last spans just
    // 6200 seconds, yet crosses midnight at home and gives 1.
    const Case cases[] = {
        {1711886400, 1711972800, 1, "Sun 31 Mar -> Mon 1 Apr 2024, clocks forward: 23 h between midnights"},
        {1711924200, 1711841400, -1, "Mon 1 Apr 00:30 -> Sun 31 Mar 00:30 2024: 23 h back"},
        {1730030400, 1730116800, 1, "Sun 27 Oct -> Mon 28 Oct 2024, clocks back: 25 h"},
        {1714564800, 1714478400, -1, "1 May -> 30 Apr"},
        {1714690800, 1714521600, -2, "3 May 01:00 Oslo -> 1 May 02:00 Oslo"},
        {1714515000, 1714600000, 0, "1 May 00:10 -> 1 May 23:46 Oslo"},
        {1704061800, 1704069000, 1, "31 Dec 2023 23:30 -> 1 Jan 2024 01:30 Oslo"},
        {1714600000, 1714606200, 1, "1 May 23:46 Oslo -> 23:30 UTC, already 2 May at home"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::differenceInDays(at(c.from), at(c.to)), c.days) << c.what;
}

TEST_F(UtilsTest, DateWithoutTimeUsesTheHomeDayWhateverTheDeviceZone)
{
    const char* previous = std::getenv("TZ");
    std::string saved = previous ? previous : "";
    // With New York as the device zone, a helper that used it would return the start of 1 May. The
    // expected 1714600800 is 22:00 UTC on 1 May, which is midnight in Oslo.
    setenv("TZ", "America/New_York", 1); // where it is still 1 May 19:30
    EXPECT_EQ(Utils::dateWithoutTime(mayFirstLate), at(1714600800)); // 2 May 00:00 Oslo
    EXPECT_EQ(Utils::differenceInDays(at(1714600000), mayFirstLate), 1);
    // DeviceZoneTimeTexts expects Oslo as the device zone, so New York must not stay in force
    // after this test.
    setenv("TZ", saved.c_str(), 1);
    EXPECT_EQ(Utils::dateWithoutTime(std::nullopt), std::nullopt);
}

TEST_F(UtilsTest, FlightTypeAndGateWindowAgainstNow)
{
    struct Case { double offset; int type; bool gate; };
    // Offsets are seconds from now. Type 1 covers everything below 86400, past dates included;
    // type 2 runs up to 604799, and type 3 starts at 604800. The gate window closes at exactly
    // 7200, so 7199 is the last second inside it.
    const Case cases[] = {
        {-3600, 1, true}, {0, 1, true}, {7199, 1, true}, {7200, 1, false}, {86399, 1, false},
        {86400, 2, false}, {604799, 2, false}, {604800, 3, false},
    };
    for (auto [offset, type, gate] : cases) {
        Date when = mayFirstLate.addingTimeInterval(offset);
        EXPECT_EQ(Utils::getFlightType(when), type) << offset;
        EXPECT_EQ(Utils::twoHoursOrLessBetweenNowAndDate(when), gate) << offset;
    }
    // The same date was type 2 before the clock moved. Its offset from the new now is 0, so it
    // becomes type 1, which shows that now is read at the call and not remembered.
    clock.advance(86400);
    EXPECT_EQ(Utils::getFlightType(mayFirstLate.addingTimeInterval(86400)), 1);
}

TEST_F(UtilsTest, FeedTimesParseInThreeFormsOnly)
{
    const Date tenUtc = at(1714557600); // 2024-05-01 10:00:00 UTC
    struct Case { const char* text; std::optional<Date> date; };
    // A text without a zone is read as UTC, and an offset is subtracted to reach UTC: 10:00 at
    // -0130 is 11:30 UTC, or 5400 seconds after tenUtc. Impossible values such as 29 February 2023
    // or hour 24 are refused, not rolled over to the next day.
    const Case cases[] = {
        {"2024-05-01T10:00:00", tenUtc},
        {"2024-05-01T10:00:00Z", tenUtc},
        {"2024-05-01T12:00:00+0200", tenUtc},
        {"2024-05-01T12:00:00+02:00", tenUtc},
        {"2024-05-01T10:00:00-0130", tenUtc.addingTimeInterval(5400)},
        {"2024-05-01", std::nullopt},
        {"2024-05-01T10:00", std::nullopt},
        {"01.05.2024 10:00", std::nullopt},
        {"", std::nullopt},
        {"2024-02-29T00:00:00Z", at(1709164800)},
        {"1969-12-31T23:59:59Z", at(-1)},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01T10:00:00X", std::nullopt},
        {"2024-05-01T12:00:00+2400", std::nullopt},
        {"2024-05-01 10:00:00Z", std::nullopt},
    };
    for (auto [text, date] : cases)
        EXPECT_EQ(Utils::dateFromDateTimeString(text), date) << '"' << text << '"';
}

TEST_F(UtilsTest, SharedParserAndDayFormatterServeSeveralThreadsAtOnce)
{
    // Feed workers and the main thread parse at once; each must get its own pattern sequence.
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 400; ++i) {
                // The number t * 400 + i is unique across the threads, and a step of 3671 seconds
                // is 1 h 1 min 11 s. Neighbouring texts therefore differ in hour, minute and
                // second, so a result mixed up between threads shows as a wrong date.
                Date expected = at(1704067200 + (t * 400 + i) * 3671.0);
                std::string text = foundation::DateFormatter("yyyy-MM-dd'T'HH:mm:ss", foundation::TimeZone::utc(),
                                                             foundation::PosixLocale)
                                       .string(expected);
                // Alternating the two forms makes the parser switch patterns constantly; both mean
                // UTC, so the expected date is the same.
                if (i % 2)
                    text += "Z";
                if (Utils::dateFromDateTimeString(text) != expected)
                    ++wrong;
                // A day key drops the time, so the round trip comes back as the start of the home
                // day and not as the original date.
                if (Utils::dateFormatter().date(Utils::dateFormatter().string(expected))
                    != Utils::dateWithoutTime(expected))
                    ++wrong;
            }
        });
    // The workers hold a reference to the counter, so all of them must end before it is read or
    // goes out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(UtilsTest, SharedFormattersWriteHomeTimes)
{
    EXPECT_EQ(Utils::homeTimeZone().identifier(), "Europe/Oslo");
    EXPECT_EQ(Utils::timeFormatter().string(mayFirstLate), "01:30");
    EXPECT_EQ(Utils::timeAndDateFormatter().string(mayFirstLate), "01:30, 02.05");
    EXPECT_EQ(Utils::dateFormatter().string(mayFirstLate), "20240502");
    EXPECT_EQ(Utils::dateFriendlyFormatter().string(mayFirstLate), "02.05.2024");
    EXPECT_EQ(Utils::getHours(mayFirstLate), 1);
    // No date gives hour 0, the same answer as the hour after midnight.
    EXPECT_EQ(Utils::getHours(std::nullopt), 0);

    // The schedule date is the UTC day, even where home is already on 2 May.
    EXPECT_EQ(Utils::dateForFlight(mayFirstLate), "2024-05-01T00:00:00");
    // 31 December 2024 23:45 at home keeps its calendar year (the week-based year is already 2025).
    EXPECT_EQ(Utils::getStringDateForTravel(at(1735685100)), "311220242345");

    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3; rounding halves to even would
    // give 2 and -2.
    EXPECT_EQ(Utils::temperatureNumberFormatter().string(2.5), "3");
    EXPECT_EQ(Utils::temperatureNumberFormatter().string(-2.5), "-3");
    EXPECT_EQ(Utils::temperatureNumberFormatter().string(7.49), "7");
}

TEST_F(UtilsTest, MachineTextsIgnoreTheUserLocale)
{
    // A user locale with its own digits must not leak into stored day keys or numbers read back.
    UErrorCode status = U_ZERO_ERROR;
    // The default locale belongs to the whole process, so the old one is kept and put back at the
    // end. The checks in between use EXPECT, which carries on after a failure and so still reaches
    // the restore.
    icu::Locale previous = icu::Locale::getDefault();
    icu::Locale::setDefault(icu::Locale("ar_EG@numbers=arab"), status);
    EXPECT_EQ(Utils::dateFormatter().string(mayFirstLate), "20240502");
    EXPECT_EQ(Utils::getHours(mayFirstLate), 1);
    EXPECT_EQ(Utils::dateForFlight(mayFirstLate), "2024-05-01T00:00:00");
    EXPECT_EQ(Utils::dateFromDateTimeString("2024-05-01T23:30:00"), mayFirstLate);
    // What the user reads does follow the locale: the switch took effect.
    EXPECT_NE(foundation::DateFormatter("HH:mm", Utils::homeTimeZone()).string(mayFirstLate), "01:30");
    icu::Locale::setDefault(previous, status);
}

TEST_F(UtilsTest, ReplaceHtmlEntities)
{
    struct Case { const char* text; const char* replaced; };
    // The forms replaced here start with "&#", named ones included, so "&amp;" and "&#233;" stay
    // as they are. Trimming comes after replacement: the "&#160;" at the end of the first case
    // becomes a space and is then cut, while inner double spaces stay. A replaced "&" is not read
    // again, so "&#38;#39;" stops at "&#39;".
    const Case cases[] = {
        {"  It&#39;s  A &#amp; B&#160;", "It's  A & B"},
        {"&#34;Q&#quot; &#apos;&#38;", "\"Q\" '&"},
        {"10&#180;&#acute;&#nbsp;x", "10\u00B4\u00B4 x"},
        {"caf&eacute; &amp; &#233;", "caf&eacute; &amp; &#233;"},
        {"&#38;#39;", "&#39;"},
        {"\n\t text \r\n", "text"},
    };
    for (auto [text, replaced] : cases)
        EXPECT_EQ(Utils::replaceHtmlEntities(text), replaced) << text;
}

TEST_F(UtilsTest, ValidateEmail)
{
    struct Case { std::string text; bool valid; };
    // Double dots pass only inside quotes, a bracketed address needs numbers in range, and a plain
    // domain needs a dot. The text is not trimmed first, so a trailing space fails. The last case
    // has 261 characters and fails on length alone.
    const Case cases[] = {
        {"per.hansen@example.no", true},
        {"Per.Hansen@Example.NO", true},
        {"\"per..hansen\"@example.no", true},
        {"per@[192.168.10.1]", true},
        {"per@[300.1.1.1]", false},
        {"per.example.no", false},
        {"per..hansen@example.no", false},
        {"per@localhost", false},
        {"per@example.no ", false},
        {"", false},
        {std::string(250, 'a') + "@example.no", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Utils::validateEmail(text), valid) << text;
}

TEST_F(UtilsTest, WaitingTimeTexts)
{
    struct Case { long minutes; const char* text; };
    // The value -1 is a marker for less than a minute. Zero and the other negative value count as
    // no known time and give a dash.
    for (auto [minutes, text] : {Case{-1, "< 1 min"}, Case{1, "1 min"}, Case{12, "12 min"}, Case{0, "-"},
                                 Case{-7, "-"}})
        EXPECT_EQ(Utils::formatWaitingTimeInSecurity(minutes), text) << minutes;
}

TEST_F(UtilsTest, ScreenAndSystemTests)
{
    struct Case { double height; bool atLeast4, above4, exactly4, atLeast47, atLeast55; };
    // The limits are inclusive: 568 is both "at least 4" and "exactly 4" but not above it, 667
    // reaches the 4.7 step, and 736 the 5.5 step.
    const Case cases[] = {
        {0, false, false, false, false, false},       // no screen
        {480, false, false, false, false, false},
        {568, true, false, true, false, false},
        {667, true, true, false, true, false},
        {736, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        // The screen helpers take no arguments and answer from what was set last, so this must
        // come before the checks in each pass.
        Utils::setScreenInfo(c.height, false);
        EXPECT_EQ(Utils::isGreaterThenOrEqual4InchScreen(), c.atLeast4) << c.height;
        EXPECT_EQ(Utils::isGreaterThen4InchScreen(), c.above4) << c.height;
        EXPECT_EQ(Utils::is4InchScreen(), c.exactly4) << c.height;
        EXPECT_EQ(Utils::isGreaterThenOrEqual4_7InchScreen(), c.atLeast47) << c.height;
        EXPECT_EQ(Utils::isGreaterThenOrEqual5_5InchScreen(), c.atLeast55) << c.height;
    }
    EXPECT_FALSE(Utils::isIpad());
    Utils::setScreenInfo(1024, true);
    EXPECT_TRUE(Utils::isIpad());
    EXPECT_TRUE(Utils::isiOS7());
    EXPECT_TRUE(Utils::isiOS8());
}

TEST_F(UtilsTest, DeviceZoneTimeTexts)
{
    EXPECT_EQ(Utils::getTime("01-05-2024 14:05"), "14:05");
    EXPECT_EQ(Utils::getTimeUpd("01-05-2024 14:05"), "14:05");
    // A text without the date part does not parse and gives a placeholder, not an empty text.
    EXPECT_EQ(Utils::getTimeUpd("14:05"), "--");
    EXPECT_EQ(Utils::getDate("01-05-2024 14:05"), at(1714565100)); // 12:05 UTC with TZ=Europe/Oslo
    EXPECT_EQ(Utils::getMins(at(1714565100)), 5);
    // Without an offset this parser reads device time, unlike dateFromDateTimeString, which
    // assumes UTC. So 14:05 means 12:05 UTC here, and adding "+0000" moves the result 7200 seconds
    // later.
    EXPECT_EQ(Utils::dateWithREIS2DateString("2024-05-01T14:05:00"), at(1714565100));
    EXPECT_EQ(Utils::dateWithREIS2DateString("2024-05-01T14:05:00+0000"), at(1714572300));
    EXPECT_EQ(Utils::dateWithREIS2DateString("2024-05-01"), std::nullopt);
}
