// The tablet to-and-from hub on trains with 40 trips each way, both tables filled from one
// stand-in reply per direction: one frame of the to-table moving 40 points (layout and drawing of
// the whole hub, both tables in view). Goal: 16 ms.

#include "BenchFolder.h"
#include "FlickFrame.h"
#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/Server.h"
#include "standin/TravelService.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "transport/iPadToFromViewController.h"
#include "transport/iPadTrafficView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int TripsEachWay = 40;

struct Hub {
    standin::Server standin;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<iPadToFromViewController> hub;
    bool filled = false;

    Hub()
    {
        bench::useDataFolder("tofrom");
        setenv("QXA_LANGUAGE", "en", 1);
        standin.start();
        setenv("QXA_STANDIN_URL", standin.baseURL().c_str(), 1);
        Utils::initSettings();
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::setScreenInfo(ui::Screen::TabletSize.height, true);

        // A morning, so every trip of the reply falls on the day asked for; every travel question
        // gets the same trips from then on.
        const foundation::Date morning =
            *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({2026, 12, 17, 10, 7, 0});
        foundation::Clock::useManualTime(morning);
        const std::string time = Utils::getStringDateForTravel(morning);
        standin.service<standin::TravelService>().setReply(
            standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::Body,
            standin::TravelService::travelsReply(time, "Train", TripsEachWay));
        TrafficStationSearchCriteria stop;
        stop.stopId = std::to_string(standin::TravelService::OsloStopId);
        stop.stopName = "Oslo S";
        stop.stopDistrict = "Oslo";
        Utils::setSettings("TrafficCurrentKey", "train");
        TrafficStationSearchCriteria::saveTrafficSearchCriteria(stop, "train");

        window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, ui::Screen::TabletSize});
        hub = std::make_shared<iPadToFromViewController>("iPadToFromView");
        window->setRootViewController(hub);
        window->makeKeyAndVisible();
        auto& traffic = *hub->viewTraffic;
        foundation::RunLoop::main().runUntil([&traffic] { return !traffic.isSearching(); }, 30);
        foundation::RunLoop::main().runUntilIdle();
        filled = traffic.tableToQXA->numberOfRowsInSection(0) == TripsEachWay
            && traffic.tableFromQXA->numberOfRowsInSection(0) == TripsEachWay;
    }
};

Hub& shared()
{
    static Hub hub;
    return hub;
}

void BM_TabletToFromFrameWithTwoFortyRowTables(benchmark::State& state)
{
    Hub& h = shared();
    if (!h.filled) {
        state.SkipWithError("the two tables were not filled with 40 trips each");
        return;
    }
    double offset = 0;
    for (auto _ : state)
        bench::flickFrame(*h.hub->viewTraffic->tableToQXA, *h.window, offset);
}

BENCHMARK(BM_TabletToFromFrameWithTwoFortyRowTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
