#include "headless/BoardWalk.h"
#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <sstream>

// The board's walk (part of the phone's headless run) against the stand-in: every step leaves its
// picture and the flight it tracked is stored.
TEST(BoardWalk, HeadlessRunWritesEveryStepAndTracksAFlight)
{
    foundation::RunLoop::main();
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    Utils::initSettings();
    Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
    // The feed queue runs its operations in the order added: the names come in before the board's.
    LoadAirportsOperation::loadAirports();
    LoadAirportsOperation::loadAirlines();

    auto holder = std::make_shared<ui::ApplicationDelegate>();
    auto window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, ui::Screen::PhoneSize});
    holder->setWindow(window);
    ui::Application::shared().setDelegate(holder);
    auto board = std::make_shared<FlightsViewController>();
    window->setRootViewController(board);
    window->makeKeyAndVisible();

    std::ostringstream out;
    BoardWalk walk(window, board, dir.path() / "shots", out);
    EXPECT_EQ(walk.run(), 0) << out.str();
    for (const char* name : {"1-departures-today", "2-arrivals-today", "3-day-picker", "4-arrivals-tomorrow",
                             "5-filter-sk", "6-add-flight"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / (std::string(name) + ".png"))) << name;
    auto tracked = StorageManager::sharedStorageManager().getAllMyFlights();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->size(), 1u);
    ui::Application::shared().setDelegate(nullptr);
}
