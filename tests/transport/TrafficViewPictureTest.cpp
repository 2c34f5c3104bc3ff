// Pictures of the phone train and bus screen against their references (fonts pinned): the train
// list with its notice and change buttons, and the bus screen's stop drop-down over the list.

#include "TrafficViewTestSupport.h"

#include "tests/support/PictureCheck.h"

#include <filesystem>

namespace {

class TrafficViewPictureTest : public traffictest::TrafficViewTest {
protected:
    void expectPicture(const std::string& name)
    {
        clock.advance(1); // slides and fades end
        driver.runUntilIdle();
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("transport", name)));
    }
};

TEST_F(TrafficViewPictureTest, TrainListWithNoticeAndChangeRows)
{
    saveStop("train", std::to_string(standin::TravelService::OsloStopId), "Oslo S", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));
    expectPicture("train_list");
}

TEST_F(TrafficViewPictureTest, BusStopDropDown)
{
    auto screen = open("bus");
    ASSERT_TRUE(driver.tap(*screen->textField));
    ASSERT_TRUE(driver.type("lil"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->mAutocomplete->mData().empty(); }, 30));
    expectPicture("bus_dropdown");
}

} // namespace
