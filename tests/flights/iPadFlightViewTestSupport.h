#pragma once
// The tablet flight screen's test fixture: the phone board's stand-in with its shaped flight feed,
// a temporary data folder and the manual clock at a chosen home time, with the screen as the root
// of a 768 × 1024 tablet window driven by the test driver (fonts pinned for pictures).

#include "FlightsViewControllerTestSupport.h"

#include "flights/iPadFlightCell.h"
#include "flights/iPadFlightViewController.h"
#include "platform/ui/AlertView.h"

namespace tablettest {

using boardtest::dataDir;
using boardtest::flight;
using boardtest::homeTime;

class TabletBoardTest : public boardtest::FeedScreenTest {
protected:
    ~TabletBoardTest() override
    {
        // Alerts wait in one queue for the whole program: none may reach the next case.
        for (const auto& alert : ui::AlertView::pendingAlerts()) {
            alert->setDelegate(nullptr);
            alert->dismissWithClickedButtonIndex(0, false);
        }
    }

    std::shared_ptr<iPadFlightViewController> screen;

    // Shows the screen at `now` and waits for the windows its appearance asked for.
    void open(foundation::Date now)
    {
        startAt(now, {768, 1024});
        screen = std::make_shared<iPadFlightViewController>("iPadFlightView");
        present(screen);
        settle();
    }

    bool loading() const { return screen->operation() || screen->viewIndicator->superview(); }

    // Runs the loop until the screen's chain of windows has ended.
    void settle()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !loading(); }));
        driver->runUntilIdle();
        window->layoutIfNeeded();
    }

    // Moves the clock on by whole minutes, so the 60-second rule lets the next reload load.
    void later(double seconds)
    {
        clock->advance(seconds);
        driver->runUntilIdle();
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
        for (const auto& f : screen->filteredData())
            ids.push_back(f->flight_id());
        return ids;
    }

    // The flight numbers the table shows, row by row, as far as it has cells in view.
    std::vector<std::string> shownRows()
    {
        window->layoutIfNeeded();
        std::vector<std::string> shown;
        auto& table = *screen->tableRoutes;
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row)
            if (auto c = std::dynamic_pointer_cast<iPadFlightCell>(table.cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0))))
                shown.push_back(c->labelNumber->text());
        return shown;
    }

    std::shared_ptr<iPadFlightCell> cell(int row)
    {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<iPadFlightCell>(
            screen->tableRoutes->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)));
    }

    void tapRow(int row)
    {
        auto c = cell(row);
        ASSERT_TRUE(c);
        ASSERT_TRUE(driver->tap(*c));
    }

    // Taps a button of the switch's area (the switches' buttons carry their index as tag).
    void choose(iPadSwitch* which, int index)
    {
        ASSERT_TRUE(which);
        ASSERT_TRUE(driver->tap(*which->buttons().at(std::size_t(index))));
        settle();
    }

    static std::string alertMessage()
    {
        auto* alert = ui::AlertView::visibleAlert();
        return alert ? alert->message() : "<no alert>";
    }

    // The titles of the visible alert's buttons, in index order.
    static std::vector<std::string> alertButtons()
    {
        std::vector<std::string> titles;
        if (auto* alert = ui::AlertView::visibleAlert())
            for (int i = 0; i < alert->numberOfButtons(); ++i)
                titles.push_back(alert->buttonTitleAtIndex(i));
        return titles;
    }
};

} // namespace tablettest
