#pragma once
// The tablet to-and-from hub's test bench: the stand-in (travel and parking services, web pages),
// settings and store in a temporary folder, the clock at 10:07 on 17 December (home zone), a tablet
// window with a test driver, a saved stop per type, counts of what the stand-in was asked and of
// the usage events, and waiting that turns the loop for the network while moving the clock.

#include "core/Utils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/ParkingService.h"
#include "standin/TravelService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/transport/TravelStopTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "transport/iPadParkingView.h"
#include "transport/iPadToFromViewController.h"
#include "transport/iPadTrafficView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace tofromtest {

inline foundation::Date home(int year, int month, int day, int hour, int minute)
{
    return *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({year, month, day, hour, minute, 0});
}

class ToFromTest : public testsupport::ScreenTest {
protected:
    ToFromTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        foundation::RunLoop::main();
        uitest::pinFonts();
    }

    void SetUp() override
    {
        // The configuration names this test's stand-in.
        auto& bundle = foundation::Bundle::main();
        savedInfo = bundle.infoDictionary();
        if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"))
            bundle.setInfoDictionaryForTesting(std::move(*info));
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::setScreenInfo(ui::Screen::TabletSize.height, true);
        foundation::Reachability::setForcedOffline(false);
        // No stop saved unless the test saves one.
        for (const char* type : {"train", "bus"})
            foundation::UserDefaults::standard().removeObjectForKey(TrafficStationSearchCriteria::storeKey(type));
        // Shown before any screen, so a screen appears as it lands on the window.
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        hub.reset();
        ScreenTest::TearDown();
        foundation::Reachability::setForcedOffline(false);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
        foundation::Bundle::main().setInfoDictionaryForTesting(savedInfo);
    }

    static void saveBothStops()
    {
        saveStop("bus", std::to_string(standin::TravelService::OsloStopId), "Oslo bussterminal");
        saveStop("train", std::to_string(standin::TravelService::OsloStopId), "Oslo S");
    }

    // Made as the tablet container makes it and shown; its view loads at once.
    std::shared_ptr<iPadToFromViewController> open()
    {
        hub = std::make_shared<iPadToFromViewController>("iPadToFromView");
        show(hub);
        return hub;
    }
    // Another menu row shown, then the hub again.
    void leaveAndComeBack()
    {
        show(std::make_shared<ui::ViewController>());
        show(hub);
    }
    // Turns of the loop (real waiting for the network, the clock moved for animations) until done;
    // `each` runs at every turn.
    bool waitFor(const std::function<bool()>& done, const std::function<void()>& each = {}, int turns = 1500)
    {
        return driver.runTurns(
            [&] {
                if (each)
                    each();
                return done();
            },
            turns);
    }
    // Neither pane has a request running.
    bool waitForQuiet()
    {
        return waitFor([this] { return !hub->viewTraffic->isSearching() && hub->viewParking->activeRequestsCount() == 0; });
    }

    std::size_t travelAsks() { return standin.server().requestLog().forPath(standin::TravelService::TravelsPath).size(); }
    std::size_t priceListAsks()
    {
        auto requests = standin.server().requestLog().forPath(standin::ParkingService::Path);
        return std::size_t(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            // The login's challenge makes two transfers of one request: the answered one counts.
            return request.param("webService") == std::string(standin::ParkingService::PriceList)
                && request.header("Authorization");
        }));
    }
    standin::ParkingService& parking() { return standin.server().service<standin::ParkingService>(); }

    // How often the usage event was logged so far.
    static std::size_t events(const std::string& name)
    {
        std::stringstream log;
        log << std::ifstream(services::Analytics::logFile()).rdbuf();
        std::size_t count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find("\"" + name + "\"") != std::string::npos;
        return count;
    }

    foundation::Value savedInfo;
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{home(2026, 12, 17, 10, 7)};
    std::shared_ptr<iPadToFromViewController> hub;
};

} // namespace tofromtest
