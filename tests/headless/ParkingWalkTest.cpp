#include "app/HomeViewController.h"
#include "core/Utils.h"
#include "headless/ParkingWalk.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationProvider.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

// The parking part of the phone's headless run with a position in the environment that does not
// read: the walk takes it as unset and says so, pins the car at its own spot, and leaves the home
// free for the tiles that follow (no alert in the way).
TEST(ParkingWalk, AnUnreadablePositionIsTakenAsUnsetAndTheWalkGoesOn)
{
    foundation::RunLoop::main();
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    ::setenv("QXA_LOCATION", "91,200,5", 1);
    services::LocationProvider::shared().configureFromEnvironment();
    Utils::initSettings();
    Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
    auto holder = std::make_shared<ui::ApplicationDelegate>();
    auto window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, ui::Screen::PhoneSize});
    holder->setWindow(window);
    ui::Application::shared().setDelegate(holder);
    auto home = std::make_shared<HomeViewController>();
    window->setRootViewController(home);
    window->makeKeyAndVisible();

    std::filesystem::create_directories(dir.path() / "shots");
    std::ostringstream out;
    EXPECT_TRUE(ParkingWalk(window, dir.path() / "shots", out, "parking-").phone(*home)) << out.str();
    EXPECT_NE(out.str().find("QXA_LOCATION \"91,200,5\" is not \"lat,lon,metres\": the walk takes it as unset."),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / "parking-pin.png"));
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
    ui::TestDriver driver(window);
    EXPECT_TRUE(driver.tap(*home->menuItemWithTag(2))) << "the train tile is out of reach";
    EXPECT_TRUE(home->presentedViewContoller());

    if (home->presentedViewContoller())
        home->dismissController();
    for (const auto& alert : ui::AlertView::pendingAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(testsupport::waitUntilIdle()); // the slide and replies on their way
    ::unsetenv("QXA_LOCATION");
    services::LocationProvider::shared().configureFromEnvironment();
    ui::Application::shared().setDelegate(nullptr);
}
