/*
 * Checks time zone offsets and calendar arithmetic at fixed instants, given as Unix seconds and
 * mostly read in Europe/Oslo. The first test walks ten years hour by hour and compares the zone's
 * answers with those of the C library. The later ones pin single offsets, conversions from instant
 * to date fields and back, and day boundaries around clock changes. Changes to TZ affect the whole
 * process, whereas the calendar tests name their zone and so do not depend on it.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"

#include <unicode/ucal.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

using foundation::Calendar;
using foundation::Date;
using foundation::DateComponents;
using foundation::TimeZone;

namespace {

Date at(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

} // namespace

// ICU carries its own copy of the zone rules; it must agree with the system's (the C library's
// tzdata) on the home zone, or day keys and hour windows would drift from what the OS shows.
TEST(TimeZone, IcuRulesAgreeWithSystemTzdataForOslo)
{
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Oslo"))
        GTEST_SKIP() << "system tzdata not installed";
    // localtime_r() need not reread TZ by itself, so tzset() must follow the change and come
    // before the loop.
    setenv("TZ", "Europe/Oslo", 1);
    tzset();
    UErrorCode status = U_ZERO_ERROR;
    RecordProperty("icu_tzdata", ucal_getTZDataVersion(&status));

    TimeZone oslo = TimeZone::named("Europe/Oslo");
    int transitions = 0;
    // The walk starts on 1 January, in winter time; starting from true would count a change that
    // did not happen.
    bool wasDst = false;
    // Hourly from 2020 to 2030: every change happens on a whole UTC hour.
    for (std::time_t t = 1577836800; t < 1893456000; t += 3600) {
        std::tm local {};
        localtime_r(&t, &local);
        Date instant = at(double(t));
        ASSERT_EQ(oslo.secondsFromGMT(instant), local.tm_gmtoff) << t;
        ASSERT_EQ(oslo.isDaylightSavingTime(instant), local.tm_isdst > 0) << t;
        transitions += (local.tm_isdst > 0) != wasDst;
        wasDst = local.tm_isdst > 0;
    }
    // Two changes a year over the ten years 2020 to 2029 make 20. This also catches both sides
    // agreeing on a zone without summer time.
    EXPECT_EQ(transitions, 20);
}

TEST(TimeZone, OffsetsAndIdentity)
{
    TimeZone oslo = TimeZone::named("Europe/Oslo");
    EXPECT_EQ(oslo.identifier(), "Europe/Oslo");
    EXPECT_EQ(oslo.secondsFromGMT(at(1704067200)), 3600);      // 1 January 2024
    EXPECT_EQ(oslo.secondsFromGMT(at(1719792000)), 7200);      // 1 July 2024
    // The summer offset of 7200 is 3600 of standard time plus these 3600.
    EXPECT_EQ(oslo.daylightSavingTimeOffset(at(1719792000)), 3600);
    EXPECT_EQ(oslo.daylightSavingTimeOffset(at(1704067200)), 0);
    EXPECT_EQ(TimeZone::utc().secondsFromGMT(at(1719792000)), 0);

    EXPECT_TRUE(TimeZone::isKnownIdentifier("Europe/Oslo"));
    EXPECT_FALSE(TimeZone::isKnownIdentifier("Mars/Olympus"));
    // An unknown name still gives a usable zone, with offset 0.
    EXPECT_EQ(TimeZone::named("Mars/Olympus").secondsFromGMT(at(1719792000)), 0);

    // There is no tzset() here: device() has to notice the new TZ by itself, and again after the
    // next change.
    setenv("TZ", "America/New_York", 1);
    EXPECT_EQ(TimeZone::device().identifier(), "America/New_York");
    setenv("TZ", "Europe/Oslo", 1);
    EXPECT_EQ(TimeZone::device().identifier(), "Europe/Oslo");
}

TEST(Calendar, ComponentsAndBackInTheZone)
{
    Calendar oslo = Calendar::gregorian(TimeZone::named("Europe/Oslo"));
    // 2024-05-01 23:30 UTC is Thursday 2 May 01:30 in Oslo.
    DateComponents expected {2024, 5, 2, 1, 30, 0, 5};
    // The last field is the weekday, counted from Sunday as 1, so Thursday is 5.
    EXPECT_EQ(oslo.components(at(1714606200)), expected);
    EXPECT_EQ(oslo.date(expected), at(1714606200));
    // The fraction of a second is dropped, not rounded up to 1.
    EXPECT_EQ(oslo.components(at(1714606200.75)).second, 0);

    // Fields out of range are refused rather than carried over: 29 February 2023 does not become 1
    // March, nor hour 24 the next day.
    for (DateComponents invalid : {DateComponents {2024, 13, 1}, DateComponents {2023, 2, 29},
                                   DateComponents {2024, 4, 31}, DateComponents {2024, 5, 1, 24},
                                   DateComponents {2024, 5, 1, 10, 60}})
        EXPECT_EQ(oslo.date(invalid), std::nullopt) << invalid.year << '-' << invalid.month << '-' << invalid.day;
    EXPECT_TRUE(oslo.date({2024, 2, 29}).has_value());
    // 02:30 on 31 March 2024 was skipped: it resolves to 03:30 CEST.
    EXPECT_EQ(oslo.date({2024, 3, 31, 2, 30}), at(1711848600));
}

TEST(Calendar, DaysAcrossDaylightSavingChanges)
{
    Calendar oslo = Calendar::gregorian(TimeZone::named("Europe/Oslo"));
    // The noon is 12:00 UTC and the midnight is the start of that day in Oslo. On 31 March that is
    // 23:00 UTC the evening before, 13 hours earlier.
    struct Case { double noon; double midnight; double hours; };
    const Case cases[] = {
        {1711886400, 1711839600, 23}, // 31 March 2024: clocks forward
        {1730030400, 1729980000, 25}, // 27 October 2024: clocks back
        {1714564800, 1714514400, 24}, // 1 May 2024
    };
    for (const auto& c : cases) {
        Date start = oslo.startOfDay(at(c.noon));
        EXPECT_EQ(start, at(c.midnight));
        EXPECT_EQ(oslo.startOfDay(start), start);
        // The next day comes from the calendar, not from adding 86400 seconds: on 31 March the
        // distance is 23 * 3600 = 82800.
        EXPECT_EQ(oslo.startOfNextDay(at(c.noon)).timeIntervalSince(start), c.hours * 3600);
    }
    // Year end rolls over.
    EXPECT_EQ(oslo.components(oslo.startOfNextDay(at(1735650000))), (DateComponents {2025, 1, 1, 0, 0, 0, 4}));
}
