// Pictures of the phone train and bus screen against their references (fonts pinned): the train
// list with its notice and change buttons, and the bus screen's stop drop-down over the list.

#include "TrafficViewTestSupport.h"

#include "platform/ui/Renderer.h"

#include <filesystem>

namespace {

std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "transport";
}

class TrafficViewPictureTest : public traffictest::TrafficViewTest {
protected:
    void expectPicture(const std::string& name, const std::string& testName)
    {
        clock.advance(1); // slides and fades end
        driver.runUntilIdle();
        auto picture = ui::Renderer::render(*window);
        auto result = ui::TestDriver::compareWithReference(*picture, dataDir() / (name + ".png"),
                                                           "TrafficViewPictureTest." + testName + "_err.png");
        EXPECT_TRUE(result.matches) << result.message;
    }
};

TEST_F(TrafficViewPictureTest, TrainListWithNoticeAndChangeRows)
{
    saveStop("train", std::to_string(standin::TravelService::OsloStopId), "Oslo S", "Oslo");
    auto screen = open("train");
    ASSERT_TRUE(waitForTrips(*screen));
    expectPicture("train_list", "TrainListWithNoticeAndChangeRows");
}

TEST_F(TrafficViewPictureTest, BusStopDropDown)
{
    auto screen = open("bus");
    ASSERT_TRUE(driver.tap(*screen->textField));
    ASSERT_TRUE(driver.type("lil"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->mAutocomplete->mData().empty(); }, 30));
    expectPicture("bus_dropdown", "BusStopDropDown");
}

} // namespace
