/*
 * Draws the detail page of one tracked departure and compares the window with a stored picture.
 * The result depends on all that can change a pixel, so the fonts, the clock and the network state
 * are fixed before the page is shown.
 */
#include "flights/MyFlightDetailContainer.h"

#include "core/StorageManager.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Found from this source file's own path, so the working directory does not matter.
std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "flights";
}

class MyFlightDetailPicture : public trackedtest::TrackedFlightsTest {
protected:
    // Fontconfig reads this variable when it loads its configuration, so it is set before any text
    // is drawn.
    MyFlightDetailPicture() { setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1); }
    ~MyFlightDetailPicture() override { foundation::Reachability::setForcedOffline(false); }
};

// A tracked departure's page as stored, with no service answering (so no picture, queue time or
// weather arrives while it is drawn): the bar, the cover with the route, the flight's rows.
TEST_F(MyFlightDetailPicture, ADeparturePageMatchesItsReference)
{
    // The hint bubble would otherwise lie over the page.
    foundation::UserDefaults::standard().setObject(MyFlightDetailContainer::BubbleInfoHiddenKey, true);
    MyFlightRef tracked = trackedtest::track("SK1467", trackedtest::homeTime(12, 16, 12, 40));
    ASSERT_TRUE(tracked);
    tracked->setAirport("CPH");
    tracked->setGate("B7");
    StorageManager::sharedStorageManager().saveContext();
    foundation::Reachability::setForcedOffline(true);

    testsupport::ScreenHarness harness;
    harness.show(std::make_shared<MyFlightDetailContainer>(std::vector<MyFlightRef>{tracked}, 0));
    // Lets opening animations run out before the picture is taken.
    clock.advance(1);
    harness.driver.runUntilIdle();
    harness.window->layoutIfNeeded();

    EXPECT_TRUE(testsupport::matchesReference(*harness.window, testsupport::referencePicture("flights", "flight_detail")));
}

} // namespace
