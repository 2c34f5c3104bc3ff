/*
 * Checks the calculator without a network, on replies built by hand. applyReply turns a reply into
 * a zone and price text, or nothing if it is unusable, and price then has to give the same text.
 * The car parks passed at construction limit which houses are accepted. Other tests take the
 * request count up and down, and format instants for the date fields while the device is in
 * another zone.
 */
#include "transport/ParkingCalculator.h"

#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using Price = ParkingCalculator::Price;

// A calculator reply as the service writes it: one field to a row.
ParkingReplyRows reply(std::string house, std::string sum)
{
    // One pair to a row is what marks this as a calculator reply; a price list row holds several.
    return {{{"Fasilitet", "0007001"}}, {{"P-Hus_No", std::move(house)}}, {{"SumPris", std::move(sum)}}};
}

TEST(ParkingCalculatorReplies, ReadsHouseAndSumByName)
{
    struct Case {
        const char* what;
        ParkingReplyRows rows;
        // Zone is the house number less 1100, and the sum loses its decimals without rounding:
        // house 1103 with 45.99 gives zone 3 and "45,-". No value means the reply must be ignored,
        // while a sum of 0 is a real price.
        std::optional<Price> phone;
    } cases[] = {
        {"garage", reply("1110", "1234.50"), Price{10, "1234,-"}},
        {"first car park", reply("1100", "80"), Price{0, "80,-"}},
        {"last car park", reply("1111", "0"), Price{11, "0,-"}},
        {"no such car park", reply("1108", "99"), std::nullopt},
        {"below the range", reply("1099", "99"), std::nullopt},
        {"sum not a number", reply("1101", "gratis"), std::nullopt},
        {"house not a number", reply("P1", "99"), std::nullopt},
        {"empty sum", reply("1101", ""), std::nullopt},
        {"fields in another order", {{{"SumPris", "45.99"}}, {{"P-Hus_No", "1103"}}}, Price{3, "45,-"}},
        {"sum missing", {{{"Fasilitet", "0007001"}}, {{"P-Hus_No", "1102"}}}, std::nullopt},
        {"house missing", {{{"Fasilitet", "0007001"}}, {{"SumPris", "10"}}}, std::nullopt},
        {"empty reply", {}, std::nullopt},
    };
    const std::string_view tabletCarParks[] = {"1100", "1101", "1102", "1103", "1104",
                                               "1105", "1106", "1107", "1110"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParkingCalculator phone;
        EXPECT_EQ(phone.applyReply(c.rows), c.phone);
        if (c.phone) {
            // The result must be stored as well as returned, since the screen reads it back by
            // zone.
            EXPECT_EQ(phone.price(c.phone->zone), c.phone->text);
        }
        ParkingCalculator tablet(tabletCarParks);
        auto onTablet = tablet.applyReply(c.rows);
        // The tablet's expectation is derived from the phone's: the same result, except that house
        // 1111 is not in its list and must be ignored.
        EXPECT_EQ(onTablet, c.phone && c.phone->zone != 11 ? c.phone : std::nullopt) << "the tablet has no P11";
    }
}

TEST(ParkingCalculatorReplies, FirstRowOfFewerThanTwoEntriesMarksACalculatorReply)
{
    EXPECT_TRUE(ParkingCalculator::isCalculatorReply(reply("1100", "1")));
    // One row without entries, which differs from the reply without rows two lines down.
    EXPECT_TRUE(ParkingCalculator::isCalculatorReply({{}}));
    EXPECT_FALSE(ParkingCalculator::isCalculatorReply({{{"Omraade", "P1 "}, {"En_time", "20"}}}));
    EXPECT_FALSE(ParkingCalculator::isCalculatorReply({})) << "an empty list is a price list with no rows";
}

TEST(ParkingCalculatorCount, StopsTheIndicatorOnceAndNeverGoesBelowZero)
{
    ParkingCalculator calculator;
    calculator.requestSent();
    // One and two make three open requests, so only the third ending below returns true.
    calculator.requestSent(2);
    EXPECT_FALSE(calculator.requestEnded());
    EXPECT_FALSE(calculator.requestEnded());
    EXPECT_TRUE(calculator.requestEnded());
    EXPECT_FALSE(calculator.requestEnded()) << "a second report of one request";
    EXPECT_EQ(calculator.activeRequestsCount(), 0);
    calculator.requestSent();
    EXPECT_TRUE(calculator.requestEnded()) << "the next run stops it again";

    calculator.requestSent(5);
    // Five were open; after this a late ending finds the count at zero and must not report a stop.
    calculator.disconnected();
    EXPECT_EQ(calculator.activeRequestsCount(), 0);
    EXPECT_FALSE(calculator.requestEnded());
}

TEST(ParkingCalculatorDates, FieldsShowAirportTimeOnADeviceElsewhere)
{
    // In the device's zone the two instants would read 20:30 and 21:30 on the 28th, an hour apart.
    // Oslo shows 01:30 and 03:30, because the skipped hour lies between them.
    testsupport::ScopedTimeZone device("America/New_York");
    // 2026-03-29 00:30 UTC: 01:30 in Oslo, an hour before the clocks go forward; still 28 March in New York.
    EXPECT_EQ(ParkingCalculator::dateFieldText(foundation::Date::fromTimeIntervalSince1970(1774744200)),
              "29.03.2026, 01:30");
    // 2026-03-29 01:30 UTC: 03:30 summer time in Oslo.
    EXPECT_EQ(ParkingCalculator::dateFieldText(foundation::Date::fromTimeIntervalSince1970(1774747800)),
              "29.03.2026, 03:30");
}

} // namespace
