#pragma once
// The program's headless run: walks the departures and arrivals board the way a traveller would
// (today's departures, arrivals, tomorrow, a text filter, tracking a flight) through the test
// driver, and writes a PNG of each step. Main thread only; it runs the main loop while it waits.

#include "flights/FlightsViewController.h"
#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class BoardWalk : public HeadlessWalk {
public:
    // Pictures are named "<prefix><step>.png".
    BoardWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<FlightsViewController> board,
              std::filesystem::path folder, std::ostream& out, std::string prefix = {});

    // 0 when every step showed what it should and every picture was written.
    int run();

    // A search text the day's rows answer: the airline letters of the first flight's number,
    // in lower case ("sk" when there is no row).
    static std::string searchTermOf(const std::vector<FlightRef>& rows);
    // Says so on `out` when a search for `term` left no row.
    static bool searchFound(const std::string& term, std::size_t rows, std::ostream& out);

private:
    bool waitForBoard();
    // The step's picture, noting how many rows the board shows.
    bool shot(const std::string& name);
    bool trackAFlight();

    std::shared_ptr<FlightsViewController> m_board;
};
