/*
 * Draws the board with seven departures at a fixed time and compares the window with a stored
 * picture. Airport names are loaded first so that the rows can show them; then the flights are
 * served, the board is opened and reloaded, and the picture is taken once loading has ended.
 */
#include "FlightsViewControllerTestSupport.h"

#include "core/LoadAirportsOperation.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PictureCheck.h"

using namespace boardtest;

TEST_F(BoardTest, BoardPictureMatchesItsReference)
{
    auto now = homeTime(16, 10, 30);
    clock.emplace(now);
    int namesLoaded = 0;
    // Observing starts before the load, so the notification cannot be missed.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        QxaAirportsWasLoadedNotification, nullptr, [&](const auto&) { ++namesLoaded; });
    LoadAirportsOperation::loadAirports();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return namesLoaded == 1; }));

    auto departure = [](std::string id, int hour, int minute, std::string airport, std::string status = {}) {
        auto f = flight(std::move(id), "D", homeTime(16, hour, minute), std::move(status), "B" + std::to_string(hour));
        f.airport = std::move(airport);
        return f;
    };
    // Kept apart because its new time, 11:45 instead of 11:10, is set separately.
    auto late = departure("SK4021", 11, 10, "TRD", "E");
    late.statusTime = homeTime(16, 11, 45);
    serve(now, {departure("DY612", 9, 50, "BGO", "D"), departure("WF104", 10, 25, "SVG"), late,
                departure("KL1204", 12, 5, "AMS"), departure("SK301", 12, 40, "CPH", "C"),
                departure("DY1302", 13, 15, "ARN"), departure("LH867", 14, 0, "FRA")});
    open(now);
    board->fullReload(); // shown from the first row
    settle();

    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("flights", "board")));
}
