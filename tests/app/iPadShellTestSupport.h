#pragma once
// The tablet shell's test fixture: the stand-in, a temporary data folder, the manual clock at
// 10:30 on a winter day and the device family set to tablet; a tablet-sized window held by the
// application's delegate, with the container at its root, driven by the test driver. Alerts left
// on screen, the device family and the delegate are put back around each case.

#include "app/iPadContainerViewController.h"
#include "core/Utils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace ipadtest {

// A status-message list of messages in force at 10:30 on 16 December 2026.
inline std::string newsList(std::initializer_list<const char*> titles)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<newslist>\n";
    for (const char* title : titles)
        body += std::string("<news><publishDate>16.12.2026 09:30:00</publishDate><startdate>16.12.2026 09:30:00"
                            "</startdate><enddate>20.12.2026 09:30:00</enddate><title>")
            + title + "</title><ingress>About " + title + "</ingress></news>\n";
    return body + "</newslist>\n";
}

// Holds the window, as the launch handler does, so screens find the container at its root.
class WindowHolder : public ui::ApplicationDelegate {};

class TabletShellTest : public ::testing::Test {
protected:
    TabletShellTest()
    {
        foundation::RunLoop::main();
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::initSettings();
        Utils::setScreenInfo(ui::Screen::TabletSize.height, true);
        dismissAlerts();
    }
    ~TabletShellTest() override
    {
        // Replies still on their way (the flight screen asks for its lists) land before the end.
        EXPECT_TRUE(testsupport::waitUntilIdle());
        dismissAlerts();
        ui::Application::shared().setDelegate(nullptr);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
    }

    // The container at the root of a shown tablet window.
    void openContainer()
    {
        auto holder = std::make_shared<WindowHolder>();
        window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, ui::Screen::TabletSize});
        holder->setWindow(window);
        ui::Application::shared().setDelegate(holder);
        driver = std::make_unique<ui::TestDriver>(window);
        container = std::make_shared<iPadContainerViewController>();
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        driver->runUntilIdle();
        window->layoutIfNeeded();
    }

    // Past a slide of the menu that takes `seconds`, and past the animation frame after its end,
    // which draws its last position, whatever the frames' phase.
    void finishSlide(double seconds = iPadContainerViewController::MenuDuration)
    {
        clock.advance(seconds + 2 * ui::Animation::frameInterval);
        driver->runUntilIdle();
    }

    double menuX() const { return container->menuViewController()->view()->frame().minX(); }

    iPadMenuCell& cell(int row)
    {
        auto* found = container->menuViewController()->cellForRow(row);
        EXPECT_TRUE(found) << "row " << row;
        return *found;
    }

    // Opens the menu and taps the row: false when the row could not be reached.
    bool chooseRow(int row)
    {
        if (!container->menuShown()) {
            container->showMenu();
            finishSlide();
        }
        bool tapped = driver->tap(cell(row));
        finishSlide();
        return tapped;
    }

    static void dismissAlerts()
    {
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        foundation::RunLoop::main().runUntilIdle();
    }

    static std::size_t eventsLogged(std::string_view name)
    {
        std::ifstream events(services::Analytics::logFile());
        std::size_t count = 0;
        for (std::string line; std::getline(events, line);)
            count += line.find(name) != std::string::npos;
        return count;
    }

    testsupport::StandinFixture standin; // before anything reads the configuration
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{coretest::homeTime(2026, 12, 16, 10, 30)};
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
    std::shared_ptr<iPadContainerViewController> container;
};

} // namespace ipadtest
