#pragma once
// The board's test fixture: an in-process stand-in with a shaped flight feed, a temporary data
// folder, the manual clock at a chosen home time, and the board as the root of a phone window
// driven by the test driver, with fonts pinned for pictures.

#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/FlightsViewController.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "standin/FlightFeedService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boardtest {

inline std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "flights";
}

inline foundation::Date homeTime(int day, int hour, int minute = 0, int month = 12)
{
    auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    return *calendar.date({2026, month, day, hour, minute, 0});
}

inline standin::FeedFlight flight(std::string flightId, std::string arrDep, foundation::Date time,
                                  std::string status = {}, std::string gate = "A7")
{
    standin::FeedFlight f;
    f.uniqueID = flightId + "-" + arrDep;
    f.airline = flightId.substr(0, 2);
    f.flightId = std::move(flightId);
    f.domInt = "D";
    f.arrDep = arrDep;
    f.airport = "BGO";
    if (arrDep == "D")
        f.gate = std::move(gate);
    else
        f.belt = "3";
    f.statusCode = std::move(status);
    f.scheduleTime = time;
    return f;
}

// What the phone and tablet flight screens' fixtures share: the stand-in's feed, the data folder,
// the clock and a window of the given size with the test driver.
class FeedScreenTest : public ::testing::Test {
protected:
    FeedScreenTest()
    {
        setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1);
        foundation::RunLoop::main(); // the test's thread is the main thread
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    std::optional<testsupport::ManualClock> clock;
    standin::FlightFeedService& feed = standin.server().service<standin::FlightFeedService>();
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;

    // The airports' and airlines' names from the stand-in, so rows can name them.
    void loadNames()
    {
        int loaded = 0;
        auto& center = foundation::NotificationCenter::defaultCenter();
        auto airports = center.addObserver(QxaAirportsWasLoadedNotification, nullptr, [&](const auto&) { ++loaded; });
        auto airlines = center.addObserver(QxaAirlinesWasLoadedNotification, nullptr, [&](const auto&) { ++loaded; });
        LoadAirportsOperation::loadAirports();
        LoadAirportsOperation::loadAirlines();
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return loaded == 2; }));
    }

    void serve(foundation::Date day, std::vector<standin::FeedFlight> flights)
    {
        feed.setFlights(standin::HomeDay::containing(day), std::move(flights));
    }

    // Sets the clock to `now`, reads the settings and makes the window; the screen comes next.
    void startAt(foundation::Date now, ui::Size size)
    {
        clock.emplace(now);
        Utils::initSettings();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, size.width, size.height});
        driver = std::make_unique<ui::TestDriver>(window);
    }

    void present(const std::shared_ptr<ui::ViewController>& screen)
    {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
};

class BoardTest : public FeedScreenTest {
protected:
    std::shared_ptr<FlightsViewController> board;

    // Shows the board at `now` and waits for the windows its appearance asked for.
    void open(foundation::Date now)
    {
        startAt(now, {320, 568});
        board = std::make_shared<FlightsViewController>();
        present(board);
        settle();
    }

    // Runs the loop until the board's window chain has ended and its list is installed. A window
    // is a feed reply merged into the store: on a loaded machine a few take longer than 10 s.
    void settle()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return board->mLoading->isHidden(); }, 120))
            << "the board's windows did not end";
        driver->runUntilIdle();
        window->layoutIfNeeded();
    }

    // The (TimeFrom, TimeTo) of every feed request so far, then forgets them.
    std::vector<std::pair<int, int>> windows()
    {
        std::vector<std::pair<int, int>> asked;
        for (const auto& request : standin.server().requestLog().forPath(standin::FlightFeedService::Path))
            asked.emplace_back(std::stoi(*request.param("TimeFrom")), std::stoi(*request.param("TimeTo")));
        standin.server().requestLog().clear();
        return asked;
    }

    std::vector<std::string> rows() const
    {
        std::vector<std::string> ids;
        for (const auto& f : board->filteredData())
            ids.push_back(f->flight_id());
        return ids;
    }

    std::shared_ptr<ui::TableViewCell> cell(int row)
    {
        window->layoutIfNeeded();
        return board->mTable->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0));
    }

    static std::string text(ui::View& cell, int tag)
    {
        auto* label = dynamic_cast<ui::Label*>(cell.viewWithTag(tag));
        return label ? label->text() : "<none>";
    }
};

} // namespace boardtest
