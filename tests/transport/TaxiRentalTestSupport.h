#pragma once
// What the taxi and car-rental list tests share: settings in a temporary folder, a set clock (the
// fades and the pager's animation run on it), a window of the device family under test, the usage
// events logged since the test began, and the addresses the app was asked to open since then.

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace taxitest {

using foundation::localizedString;

// Thursday 17 December 2026, 10:00 UTC.
inline const foundation::Date Morning = foundation::Date::fromTimeIntervalSince1970(1797501600);

inline foundation::Value row(const char* type, const char* title, const char* phone)
{
    return foundation::Dictionary{{"type", type}, {"title", title}, {"phone", phone}};
}

class TaxiRentalTest : public ::testing::Test {
protected:
    explicit TaxiRentalTest(ui::UserInterfaceIdiom idiom = ui::UserInterfaceIdiom::Phone)
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
        ui::Screen::main().setIdiom(idiom);
        const ui::Size size = idiom == ui::UserInterfaceIdiom::Pad ? ui::Screen::TabletSize : ui::Screen::PhoneSize;
        window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, size});
        driver = std::make_unique<ui::TestDriver>(window);
        window->makeKeyAndVisible();
        openedBefore = ui::Application::shared().openedURLs().size();
    }
    ~TaxiRentalTest() override
    {
        window->setRootViewController(nullptr);
        driver->runUntilIdle();
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
    }

    // Lets fades and scrolls end.
    void settle(double seconds = 1)
    {
        clock.advance(seconds);
        driver->runUntilIdle();
    }
    std::vector<std::string> openedURLs() const
    {
        const auto& all = ui::Application::shared().openedURLs();
        return {all.begin() + std::ptrdiff_t(openedBefore), all.end()};
    }
    static std::string events()
    {
        std::ostringstream text;
        text << std::ifstream(services::Analytics::logFile()).rdbuf();
        return text.str();
    }

    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{Morning};
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
    std::size_t openedBefore = 0;
};

} // namespace taxitest
