/*
 * Renders the tablet board with eight departures at 10:30 and compares the picture with a stored
 * reference. Faults and feed are set up before the screen opens, because opening it already loads
 * its data.
 */
#include "iPadFlightViewTestSupport.h"

#include "platform/ui/Renderer.h"
#include "standin/AgencyInfoService.h"
#include "standin/CampaignService.h"
#include "standin/QueueFeedService.h"
#include "standin/QueueTimeService.h"
#include "tests/support/PictureCheck.h"

using namespace tablettest;

TEST_F(TabletBoardTest, TabletBoardPictureMatchesItsReference)
{
    auto now = homeTime(16, 10, 30);
    clock.emplace(now);
    loadNames();

    // The boxes and the banner stay in their empty states, nothing is tracked: the picture is the
    // board's.
    auto& faults = standin.server().faults();
    for (std::string path : {std::string(standin::CampaignService::ListPath), std::string(standin::QueueTimeService::Path),
                             std::string(standin::QueueFeedService::Path),
                             std::string(standin::AgencyInfoService::WeatherPath) + "qxa"})
        faults.set(path, standin::Fault{.serverError = true});

    // Gate and check-in follow from the hour, so neighbouring rows differ: 9:50 gives gate B9 and
    // check-in A, 12:05 gives B12 and C.
    auto departure = [](std::string id, int hour, int minute, std::string airport, std::string status = {}) {
        auto f = flight(std::move(id), "D", homeTime(16, hour, minute), std::move(status), "B" + std::to_string(hour));
        f.airport = std::move(airport);
        f.checkIn = hour < 12 ? "A" : "C";
        return f;
    };
    auto late = departure("4F2021", 11, 10, "TRD", "E");
    late.statusTime = homeTime(16, 11, 45);
    serve(now, {departure("7N612", 9, 50, "BGO", "D"), departure("9T104", 10, 25, "SVG"), late,
                departure("2K1204", 12, 5, "AMS"), departure("5B301", 12, 40, "CPH", "C"),
                departure("6H1302", 13, 15, "ARN"), departure("8M867", 14, 0, "FRA"),
                departure("3L88", 15, 30, "LHR")});
    open(now);
    // Shown from the first row.
    later(1);
    // Today's board can scroll to the first flight not before now, here the 11:10 in the third
    // row. The offset is reset after a second's wait, so that a scroll still under way cannot move
    // the rows again.
    screen->tableRoutes->setContentOffset({0, 0});
    window->layoutIfNeeded();

    auto picture = ui::Renderer::render(*window, 1);
    EXPECT_TRUE(testsupport::matchesReference(*picture, testsupport::referencePicture("flights", "tablet_board")));
}
