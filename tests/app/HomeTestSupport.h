#pragma once
// The home screen's test fixture: the stand-in, a temporary data folder and the manual clock at
// 10:30 on a winter day (from the tracked-flight fixture), and the home as the root of a phone
// window driven by the test driver. Alerts left on screen and the bubble's setting are cleared
// around each case.

#include "app/HomeViewController.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/FlightInfoFeedService.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace hometest {

class HomeTest : public trackedtest::TrackedFlightsTest {
protected:
    HomeTest()
    {
        foundation::UserDefaults::standard().removeObjectForKey(HomeViewController::HomeBubbleInfoHiddenKey);
        dismissAlerts();
    }
    ~HomeTest() override
    {
        // Replies still on their way (each home asks for the queue time) land before the process
        // ends, so no request is left holding itself.
        EXPECT_TRUE(testsupport::waitUntilIdle());
        dismissAlerts();
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
    }

    // Shows the home in a window of the size and waits for the refresh its appearance started.
    void open(ui::Size size = ui::Screen::PhoneSize)
    {
        Utils::initSettings();
        Utils::setScreenInfo(size.height, false);
        window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, size});
        driver = std::make_unique<ui::TestDriver>(window);
        home = std::make_shared<HomeViewController>();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        settle();
    }

    // Runs the loop until the tracked-flight refresh in flight has reported every request.
    void settle()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] { return !home->myManager() || home->myManager()->todayRequests().empty(); }));
        driver->runUntilIdle();
        window->layoutIfNeeded();
    }

    // Past the 0.3 s slide of a child or a release.
    void finishSlide()
    {
        clock.advance(HomeViewController::SlideDuration + 0.05);
        driver->runUntilIdle();
    }

    void tapTile(int tag)
    {
        HomeMenuItem* tile = home->menuItemWithTag(tag);
        ASSERT_TRUE(tile);
        home->menuItemClicked(tile);
        driver->runUntilIdle();
    }

    // Closes the child shown through its own back action.
    void closeChild()
    {
        ASSERT_TRUE(home->presentedViewContoller());
        home->dismissController();
        finishSlide();
        ASSERT_FALSE(home->presentedViewContoller());
    }

    std::size_t perFlightRequests()
    {
        return standin.server().requestLog().forPath(standin::FlightInfoFeedService::Path).size();
    }

    static void dismissAlerts()
    {
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        foundation::RunLoop::main().runUntilIdle();
    }

    StorageManager& storage = StorageManager::sharedStorageManager();
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
    std::shared_ptr<HomeViewController> home;
};

} // namespace hometest
