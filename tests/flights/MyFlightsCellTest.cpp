/*
 * Builds one table row at a time from a tracked flight and checks the texts, visibility and
 * positions of its labels. A table of cases feeds a single loop: each round tracks a flight, fills
 * in its details, loads a new cell, calls buildCell and then looks the labels up by tag. Frames
 * are read only after a forced layout, because label positions depend on the measured width of
 * other texts. Flights live in the shared storage, so a round ends by removing its own.
 */
#include "flights/MyFlightsCell.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"
#include "tests/flights/TrackedFlightsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using trackedtest::homeTime;
using trackedtest::track;

std::string textOf(ui::View& cell, int tag)
{
    auto* label = dynamic_cast<ui::Label*>(cell.viewWithTag(tag));
    return label ? label->text() : "<none>";
}

// Measures with the label's own font, since the expected x positions are built from this width.
// The tag must belong to a label.
double widthOf(ui::View& cell, int tag)
{
    auto* label = dynamic_cast<ui::Label*>(cell.viewWithTag(tag));
    return ui::TextMeasure::lineWidth(label->text(), label->font());
}

using MyFlightsCellTest = trackedtest::TrackedFlightsTest;

// What a row shows, by how far ahead the flight is and by direction. The clock stands at 10:30.
TEST_F(MyFlightsCellTest, ARowShowsWhatIsKnownThisFarAhead)
{
    // A tag in neither hidden nor shown has its visibility left unchecked, and a tag missing from
    // texts has its text left unchecked.
    struct Case {
        const char* name;
        foundation::Date time;
        bool departure;
        // Runs on the tracked flight before the row is built. It is empty for the flight entered
        // by number and date alone.
        std::function<void(MyFlight&)> fill;
        std::map<int, std::string> texts;
        std::set<int> hidden;
        std::set<int> shown;
    };
    using C = MyFlightsCell;
    // The clock's day is 16 December 2026, so 30 times 86400 seconds lead to 15 January 2027. That
    // row shows a bare date, the nearer ones a time and a date.
    const Case cases[] = {
        {"departure 30 days ahead, entered by number and date", clock.now().addingTimeInterval(30 * 86400.0), true, {},
         {{C::DepartureTimeTag, "15.01.2027"}, {C::DepartureAirportTag, "Future flight"},
          {C::DepartureHeadingTag, "Departure"}, {C::DepartureFlightTag, "NX5"}},
         {C::GateStatusTag, C::GateTag, C::CheckInTitleTag, C::CheckInTag, C::ArrivalGroupTag},
         {C::FutureMarkTag, C::DepartureGroupTag}},
        {"departure in an hour", homeTime(12, 16, 11, 30), true,
         [](MyFlight& f) {
             f.setAirport("CPH");
             f.setGate("B7");
             f.setGate_status("B");
             f.setCheck_in("12");
         },
         {{C::DepartureTimeTag, "11:30, 16.12"}, {C::DepartureAirportTag, "CPH"}, {C::GateTag, "Gate B7"},
          {C::GateStatusTag, "Boarding"}, {C::CheckInTitleTag, "Check-in"}, {C::CheckInTag, "12"}},
         {C::FutureMarkTag, C::ArrivalGroupTag},
         {C::GateStatusTag, C::GateTag, C::CheckInTitleTag, C::CheckInTag}},
        {"departure in three hours, no check-in area", homeTime(12, 16, 13, 30), true,
         [](MyFlight& f) {
             f.setAirport("CPH");
             // The gate is set here as well, yet three hours ahead its label is expected to be
             // visible and empty; the departure in an hour reads "Gate B7".
             f.setGate("B7");
         },
         {{C::GateTag, ""}, {C::CheckInTag, ""}}, {C::CheckInTitleTag, C::FutureMarkTag}, {C::GateTag}},
        {"arrival in half an hour with a new time", homeTime(12, 16, 11, 0), false,
         [](MyFlight& f) {
             f.setAirport("CPH");
             f.setBelt("4");
             f.setBelt_status("C");
             // Status E together with a status time gives "New time 11:05", while the arrival time
             // label keeps the scheduled 11:00.
             f.setStatus("E");
             f.setStatus_time(homeTime(12, 16, 11, 5));
         },
         {{C::ArrivalTimeTag, "11:00, 16.12"}, {C::ArrivalHeadingTag, "Arrival"}, {C::ArrivalFlightTag, "NX5"},
          {C::GateTag, "Belt 4"}, {C::GateStatusTag, "All bags delivered"}, {C::StatusTag, "New time 11:05"}},
         {C::DepartureGroupTag, C::FutureMarkTag}, {C::ArrivalGroupTag, C::GateTag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyFlightRef flight = track("NX5", c.time, c.departure);
        ASSERT_TRUE(flight);
        if (c.fill)
            c.fill(*flight);
        // A new cell for each case, so that texts and hidden flags of the previous row cannot pass
        // for those of this one.
        auto cell = MyFlightsCell::loadFromNib(nullptr);
        ASSERT_TRUE(cell);
        cell->buildCell(flight, false);

        for (const auto& [tag, text] : c.texts)
            EXPECT_EQ(textOf(*cell, tag), text) << "tag " << tag;
        for (int tag : c.hidden)
            EXPECT_TRUE(cell->viewWithTag(tag)->isHidden()) << "tag " << tag;
        for (int tag : c.shown)
            EXPECT_FALSE(cell->viewWithTag(tag)->isHidden()) << "tag " << tag;
        EXPECT_TRUE(cell->buttonDelete->isHidden());
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->viewWithTag(C::BackgroundTag)->frame(), cell->bounds()) << "the panel stays within its row";

        // Labels that follow a text start 3 points after it; a flight number without an airline
        // name takes the airline's place.
        const bool dep = c.departure;
        const int heading = dep ? C::DepartureHeadingTag : C::ArrivalHeadingTag;
        // 43 is the left edge of 40 plus the gap of 3: a heading 50 points wide ends at 90 and
        // puts the time at 93.
        EXPECT_DOUBLE_EQ(cell->viewWithTag(dep ? C::DepartureTimeTag : C::ArrivalTimeTag)->frame().x(),
                         43 + widthOf(*cell, heading));
        EXPECT_DOUBLE_EQ(cell->viewWithTag(dep ? C::DepartureFlightTag : C::ArrivalFlightTag)->frame().x(), 40);
        if (dep && !cell->viewWithTag(C::CheckInTag)->isHidden()) {
            EXPECT_DOUBLE_EQ(cell->viewWithTag(C::CheckInTag)->frame().x(), 43 + widthOf(*cell, C::CheckInTitleTag));
        }
        // Type 3 moves the departure group down by 9 points and leaves the weather view without an
        // airport. The cases that are not far ahead all set CPH.
        const bool farAhead = Utils::getFlightType(c.time) == 3;
        EXPECT_EQ(cell->viewWithTag(C::DepartureGroupTag)->frame().y(), dep && farAhead ? 9 : 0);
        EXPECT_EQ(cell->weatherItemView->airport(), farAhead ? "" : "CPH");

        // All cases use the number NX5 and the storage outlives the round, so the flight is taken
        // out before the next one is tracked.
        StorageManager::sharedStorageManager().removeMyFlight(flight);
    }
}

} // namespace
