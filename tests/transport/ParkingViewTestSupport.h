#pragma once
// The parking screen's test bench: the stand-in (the parking services, the web pages), a store and
// user defaults in a temporary folder, a phone window with a test driver, a set clock, and waiting
// that turns the loop for the network while moving the clock for animations.

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationProvider.h"
#include "platform/ui/Screen.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/ParkingService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/ParkingViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace parkingtest {

// Monday 14 December 2026, 10:30 in Oslo.
inline const foundation::Date MondayMorning = foundation::Date::fromTimeIntervalSince1970(1797240600);

class ParkingViewTest : public ::testing::Test {
protected:
    ParkingViewTest() { foundation::RunLoop::main(); }

    void SetUp() override
    {
        // The configuration names this test's stand-in; the reminders start unset.
        auto& bundle = foundation::Bundle::main();
        savedInfo = bundle.infoDictionary();
        if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"))
            bundle.setInfoDictionaryForTesting(std::move(*info));
        auto& defaults = foundation::UserDefaults::standard();
        defaults.removeObjectForKey(ParkingViewController::ManualReminderKey);
        defaults.removeObjectForKey(ParkingViewController::GpsReminderKey);
        uitest::pinFonts();
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(568, false);
        foundation::Reachability::setForcedOffline(false);
        services::LocationProvider::shared().configureFromEnvironment();
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        driver = std::make_unique<ui::TestDriver>(window);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        screen.reset();
        window->setRootViewController(nullptr);
        driver->runUntilIdle();
        foundation::Reachability::setForcedOffline(false);
        services::LocationProvider::shared().configureFromEnvironment();
        foundation::Bundle::main().setInfoDictionaryForTesting(savedInfo);
    }

    std::shared_ptr<ParkingViewController> open()
    {
        screen = std::make_shared<ParkingViewController>("ParkingView");
        window->setRootViewController(screen);
        settle();
        return screen;
    }
    void leave()
    {
        window->setRootViewController(nullptr);
        screen.reset();
        driver->runUntilIdle();
    }
    // Lets animations finish.
    void settle(double seconds = 1)
    {
        clock.advance(seconds);
        driver->runUntilIdle();
    }
    // Turns of the loop (real waiting for the network, the clock moved for animations) until done.
    bool waitFor(const std::function<bool()>& done, int turns = 600)
    {
        return driver->runTurns(done, turns);
    }
    bool loading() const { return screen->loadingIndicator->isAnimating(); }
    bool waitForIdle()
    {
        return waitFor([this] { return !loading(); });
    }
    standin::ParkingService& parking() { return standin.server().service<standin::ParkingService>(); }
    std::string bubbleText(int tag) const
    {
        auto* label = dynamic_cast<ui::Label*>(screen->parkingInfo->viewWithTag(tag));
        return label ? label->text() : "<none>";
    }
    bool bubbleShows(int tag) const
    {
        const ui::View* view = screen->parkingInfo->viewWithTag(tag);
        return view && !view->isHidden();
    }

    foundation::Value savedInfo;
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{MondayMorning};
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
    std::shared_ptr<ParkingViewController> screen;
};

} // namespace parkingtest
