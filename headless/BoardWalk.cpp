/*
 * Drives the flight board step by step: run acts on the board or its views, waits for the load to
 * end and writes a picture. Steps build on the state the one before left, so the flight to track
 * is picked from the rows shown once the search is cancelled. Waits and pictures come from
 * HeadlessWalk, which turns a timed-out wait into a failed picture. A failed step clears the
 * result, but the later ones still run.
 */
#include "headless/BoardWalk.h"

#include "core/StorageManager.h"
#include "flights/QXADisplayHelper.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ActionSheet.h"

#include <cctype>

BoardWalk::BoardWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<FlightsViewController> board,
                     std::filesystem::path folder, std::ostream& out, std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
    , m_board(std::move(board))
{
}

bool BoardWalk::waitForBoard()
{
    // The loop runs until the loading view is hidden; boardLoaded then settles and turns an alert
    // into a failure, even when loading ended in time.
    return boardLoaded(foundation::RunLoop::main().runUntil([this] { return m_board->mLoading->isHidden(); }, LoadTimeout));
}

bool BoardWalk::shot(const std::string& name)
{
    return HeadlessWalk::shot(name, "(" + std::to_string(m_board->filteredData().size()) + " rows)");
}

int BoardWalk::run()
{
    begin();
    ui::TestDriver driver(m_window);
    bool ok = waitForBoard() && shot("1-departures-today");

    m_board->departuresClick();
    // The earlier result stands last in the condition, so this step is still walked and pictured
    // after a failure.
    ok = waitForBoard() && shot("2-arrivals-today") && ok;

    m_board->showDatePickerClick();
    settle();
    m_board->flightViewDatePicker->pickerView()->selectRow(2, 0, false);
    ok = shot("3-day-picker") && ok;
    m_board->flightViewDatePicker->closeTouched();
    ok = waitForBoard() && shot("4-arrivals-tomorrow") && ok;

    m_board->fullReload();
    ok = waitForBoard() && ok;
    // Taken after the reload, so that the term comes from rows the filter is about to search.
    const std::string term = searchTermOf(m_board->dataArray());
    driver.tap(*m_board->customSearchBarView->textField());
    driver.type(term);
    settle();
    ok = searchFound(term, m_board->filteredData().size(), m_out) && shot("5-filter-sk") && ok;
    ok = driver.tap(*m_board->customSearchBarView->cancelButton()) && ok;
    settle();
    ok = shot("5-filter-cancelled") && ok;
    // The filter is gone when the filtered rows are as many as the loaded ones again.
    if (m_board->filteredData().size() != m_board->dataArray().size()) {
        m_out << "Cancelling the search left " << m_board->filteredData().size() << " of "
              << m_board->dataArray().size() << " rows.\n";
        ok = false;
    }

    // Late in the evening every flight left today may have gone: tomorrow's can be tracked.
    bool tracked = trackAFlight();
    if (!tracked) {
        m_board->updateContentWithSelectedDate(addingCalendarDays(foundation::Date::now(), 1));
        tracked = waitForBoard() && trackAFlight();
    }
    if (!tracked)
        m_out << "No flight on the board could be tracked.\n";
    return ok && tracked ? 0 : 1;
}

std::string BoardWalk::searchTermOf(const std::vector<FlightRef>& rows)
{
    // A number such as "SK123" gives "sk". A number shorter than two characters is taken whole, as
    // substr stops at its end.
    std::string term = rows.empty() ? "sk" : rows.front()->flight_id().substr(0, 2);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : term)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return term;
}

bool BoardWalk::searchFound(const std::string& term, std::size_t rows, std::ostream& out)
{
    if (rows == 0)
        out << "The search for \"" << term << "\" found no flight.\n";
    return rows > 0;
}

bool BoardWalk::trackAFlight()
{
    ui::TestDriver driver(m_window);
    auto& storage = StorageManager::sharedStorageManager();
    const auto& rows = m_board->filteredData();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Flight& flight = *rows[row];
        std::string status = flight.status();
        // Passes over flights with status D, A or C and those already tracked, since adding one of
        // these would not show a new flight being tracked.
        if (status == "D" || status == "A" || status == "C"
            || storage.hasInMyFlights(flight.flight_id(), flight.flight_date(), flight.arr_dep() == "D"))
            continue;
        // Copied before the tap: it is printed after the loop has run, when the board's rows may
        // have changed.
        std::string number = flight.flight_id();
        auto indexPath = ui::IndexPath::indexPathForRow(int(row), 0);
        m_board->mTable->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Top, false);
        m_window->layoutIfNeeded();
        auto cell = m_board->mTable->cellForRowAtIndexPath(indexPath);
        // A row without a cell, or one that can't be tapped, ends the search instead of moving on
        // to the next row.
        if (!cell || !driver.tap(*cell))
            break;
        settle();
        bool shown = shot("6-add-flight");
        driver.tapText(foundation::localizedString("add.flight"));
        settle();
        auto tracked = storage.getAllMyFlights();
        m_out << "Tracked flights: " << (tracked ? tracked->size() : 0) << " (just added " << number << ")\n";
        return shown && tracked && !tracked->empty();
    }
    return false;
}
