// The phone train screen with 200 trips of one day: a further page of 20 trips merged into them
// (times read, duplicates and window checked against every row), the filter pass, the table's
// reload and one rendered frame. Goal: 16 ms.

#include "BenchFolder.h"
#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "transport/TrafficViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using foundation::Value;

// Times the merging of a 20-trip page into a list of 200 trips, up to the rendered frame. trips()
// makes both replies from a running trip number, so a number that occurs in both gives the same
// trip twice and the merge has real duplicates to find. One screen is kept for all iterations, and
// its list is prepared again before each timed part with the clock stopped.
constexpr int Trips = 200, PageTrips = 20;

Value trips(int first, int count)
{
    const auto zone = Utils::homeTimeZone();
    const foundation::DateFormatter text("yyyy-MM-dd'T'HH:mm:ss", zone, foundation::PosixLocale);
    const foundation::Date start = *foundation::Calendar::gregorian(zone).date({2026, 12, 17, 5, 0, 0});
    foundation::Array proposals;
    for (int i = first; i < first + count; ++i) {
        // Trips leave every four minutes from 05:00: number 199 at 18:16, and the page's last,
        // number 217, at 19:28, so all stay within the one day.
        const foundation::Date departure = start.addingTimeInterval(i * 240.0);
        foundation::Array stages;
        // Every third trip starts with a walk and so has two stages; the others have one.
        if (i % 3 == 0)
            stages.push_back(foundation::Dictionary{{"Transportation", 0}, {"LineName", "Walk"}, {"Deviations", foundation::Array{}}});
        stages.push_back(foundation::Dictionary{{"Transportation", i % 2 ? 4 : 6},
                                                {"LineName", "L" + std::to_string(i % 7)},
                                                {"Deviations", foundation::Array{}}});
        proposals.push_back(foundation::Dictionary{{"DepartureTime", text.string(departure)},
                                                   {"ArrivalTime", text.string(departure.addingTimeInterval(1500 + i % 5 * 60))},
                                                   {"Stages", std::move(stages)}});
    }
    return foundation::Dictionary{{"TravelProposals", std::move(proposals)}};
}

struct Screen {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<TrafficViewController> screen = std::make_shared<TrafficViewController>("TrafficView", "train");

    Screen()
    {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        frame();
    }
    void frame()
    {
        foundation::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
        auto picture = ui::Renderer::render(*window);
        benchmark::DoNotOptimize(picture);
    }
};

Screen& phone()
{
    // Function-local statics are set up in the order they are reached, so the data folder,
    // language and settings are in place before the screen below is made.
    static bool prepared = [] {
        bench::useDataFolder("trafficlist");
        setenv("QXA_LANGUAGE", "en", 1);
        Utils::initSettings();
        return true;
    }();
    (void)prepared;
    static Screen screen;
    return screen;
}

void BM_PhoneTrafficPageMergedIntoTwoHundredTrips(benchmark::State& state)
{
    Screen& s = phone();
    const Value base = trips(0, Trips);
    // The page repeats the last two trips, as the operator does after the last departure.
    const Value page = trips(Trips - 2, PageTrips);
    const TravelSearch search{"train", false, 0, false};
    // The same moment as the departure of trip 0 in trips(), taken in the same time zone.
    const foundation::Date start = *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({2026, 12, 17, 5, 0, 0});
    for (auto _ : state) {
        state.PauseTiming();
        TravelProposalList& list = s.screen->list();
        list.merge(base, search, start);
        list.rebuildShown("train", false);
        s.screen->mTable->reloadData();
        s.screen->mTable->setContentOffset({0, 0});
        foundation::Reachability::setForcedOffline(true); // the page's state, without sending it
        // Comes before the page is merged, with the same search as both merges. Offline is forced
        // for this call alone and lifted straight after it.
        list.requestFurtherPage(search, "3010011");
        foundation::Reachability::setForcedOffline(false);
        state.ResumeTiming();

        list.merge(page, search, start);
        s.screen->finish();
        s.frame();
        // 200 + 20 - 2 = 218: the two repeated trips must be listed once. A count of 220 would
        // mean they were kept twice, and a lower one that trips were lost.
        if (list.shownProposals().size() != std::size_t(Trips + PageTrips - 2)) {
            state.SkipWithError("the page was not merged whole");
            break;
        }
    }
}

BENCHMARK(BM_PhoneTrafficPageMergedIntoTwoHundredTrips)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
