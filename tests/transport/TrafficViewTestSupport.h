#pragma once
// What the phone train and bus screen tests share: a stand-in, settings in a temporary folder, a
// phone window, a saved stop per type, the stand-in's travel service and the requests it saw, and
// waiting for the screen's requests to end; the clock at 10:07 on 17 December (home zone), or the
// real clock for races between replies and the screen's animations.

#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/TravelService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RealClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/transport/TravelStopTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/TrafficViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace traffictest {

inline foundation::Date home(int year, int month, int day, int hour, int minute)
{
    return *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({year, month, day, hour, minute, 0});
}

class TrafficScreenTest : public testsupport::ScreenTest {
protected:
    TrafficScreenTest()
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
        // The settings and the keyboard are the process's: a case starts with no stop saved and
        // the keyboard down, whatever ran before it.
        for (const char* type : {"train", "bus"})
            foundation::UserDefaults::standard().removeObjectForKey(TrafficStationSearchCriteria::storeKey(type));
        ui::Keyboard::hide();
    }
    // Before the clock guard goes, so the screen goes on the clock it ran on.
    void TearDown() override
    {
        ScreenTest::TearDown();
        ui::Keyboard::hide();
        foundation::Reachability::setForcedOffline(false);
    }

    // Opens the screen as the home screen does; the view loads at once.
    std::shared_ptr<TrafficViewController> open(const std::string& type)
    {
        auto screen = std::make_shared<TrafficViewController>("TrafficView", type);
        show(screen);
        return screen;
    }
    // Until the screen's trip list has no request running, and what followed has run.
    bool waitForTrips(const TrafficViewController& screen)
    {
        bool ended = foundation::RunLoop::main().runUntil([&] { return !screen.list().isLoading(); }, 30);
        driver.runUntilIdle();
        return ended;
    }

    standin::TravelService& travel() { return standin.server().service<standin::TravelService>(); }
    std::vector<standin::RecordedRequest> travelRequests()
    {
        return standin.server().requestLog().forPath(standin::TravelService::TravelsPath);
    }
    std::string lastParam(const char* name)
    {
        auto requests = travelRequests();
        return requests.empty() ? std::string() : requests.back().param(name).value_or("");
    }

    // The texts of a shown row: departure, kind, travel time, arrival.
    std::vector<std::string> rowTexts(TrafficViewController& screen, int row)
    {
        auto cell = screen.mTable->cellForRowAtIndexPath({0, row});
        if (!cell)
            return {};
        std::vector<std::string> texts;
        for (int tag : {TrafficViewController::DepartureTag, TrafficViewController::TypeTag,
                        TrafficViewController::TravelTimeTag, TrafficViewController::ArrivalTag})
            texts.push_back(static_cast<ui::Label*>(cell->viewWithTag(tag))->text());
        return texts;
    }
    ui::View* rowButton(TrafficViewController& screen, int row, int tag)
    {
        auto cell = screen.mTable->cellForRowAtIndexPath({0, row});
        return cell ? cell->viewWithTag(tag) : nullptr;
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
};

class TrafficViewTest : public TrafficScreenTest {
protected:
    testsupport::ManualClock clock{home(2026, 12, 17, 10, 7)};
};

class TrafficViewRealClockTest : public TrafficScreenTest {
protected:
    testsupport::RealClock clock;
};

} // namespace traffictest
