/*
 * Drives the tablet flight board with taps, typed text and a manual clock, and checks its rows,
 * its filter, its tap alerts and the slide into and out of search mode. Most cases start from
 * openMorning, which serves six fixed flights, opens the screen and confirms the order of the
 * departures, so that later steps can use plain row numbers. What the screen holds is read with
 * rows(), what the table draws with cell() and shownRows(); a reload has to reach both. Time
 * passes in steps through later(), so an animation can be examined midway.
 */
#include "iPadFlightViewTestSupport.h"

#include "core/LoadAirportsOperation.h"
#include "core/TableViewCellColors.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/TextCrowding.h"

using namespace tablettest;

class TabletRowsTest : public TabletBoardTest {
protected:
    // The day is fixed to the 16th and no gate or belt is passed on, so the "A7" and "3" that the
    // row checks expect are not chosen here.
    static standin::FeedFlight at(std::string id, std::string arrDep, int hour, int minute, std::string airport,
                                  std::string status = {})
    {
        auto f = flight(std::move(id), std::move(arrDep), homeTime(16, hour, minute), std::move(status));
        f.airport = std::move(airport);
        return f;
    }

    // 10:30 on the 16th: four departures and two arrivals of catalogued airlines and airports.
    void openMorning()
    {
        // The feed carries codes such as BGO while the rows and the filter are checked by names
        // such as Bergen, so the names are loaded before the board opens.
        loadNames();
        auto now = homeTime(16, 10, 30);
        // The scheduled 11:00 stays in the time column; the separate status time appears only in
        // the remarks, as "New time 11:40".
        auto late = at("4F210", "D", 11, 0, "TRD", "E");
        late.statusTime = homeTime(16, 11, 40);
        late.checkIn = "C";
        serve(now, {at("7N100", "D", 9, 50, "BGO", "D"), late, at("9T330", "D", 12, 5, "AMS", "C"),
                    at("2K440", "D", 13, 0, "CPH", "X"), at("5B550", "A", 11, 20, "OSL"), at("6H660", "A", 12, 0, "ARN", "A")});
        open(now);
        // The cases depend on these positions: row 0 has departed, row 1 is delayed and row 2 is
        // cancelled. The two arrivals are in the same feed but must not show, as the board opens
        // on departures.
        ASSERT_EQ(rows(), (std::vector<std::string>{"7N100", "4F210", "9T330", "2K440"}));
    }
};

TEST_F(TabletRowsTest, RowsShowTheirColumnsForEitherDirection)
{
    openMorning();
    struct Expected {
        std::string time, from, number, company, beltGate, remarks;
    };
    const Expected departures[] = {
        {"09:50", "Bergen", "7N100", "Nordlys Wings", "A7", "Departed"},
        {"11:00", "Trondheim", "4F210", "Fjellfly", "A7", "New time 11:40"},
        {"12:05", "Amsterdam", "9T330", "Tindekrone Airways", "A7", "Cancelled"}, // no time for "C"
        {"13:00", "Copenhagen", "2K440", "Kvitsand Air", "A7", ""},              // a code without a text
    };
    for (int row = 0; row < 4; ++row) {
        auto c = cell(row);
        ASSERT_TRUE(c);
        const Expected& e = departures[row];
        // Comparing whole rows in one expectation makes a failure print all six columns together.
        EXPECT_EQ((std::vector<std::string>{c->labelTime->text(), c->labelFrom->text(), c->labelNumber->text(),
                                            c->labelCompany->text(), c->labelBeltGate->text(), c->labelRemarks->text()}),
                  (std::vector<std::string>{e.time, e.from, e.number, e.company, e.beltGate, e.remarks}));
        EXPECT_FALSE(c->labelCheckin->isHidden());
        // Departures have a check-in column, so company and gate stand further left than on the
        // arrivals board, where check-in is hidden and they move to 340 and 450.
        EXPECT_EQ(c->labelCompany->frame().x(), 310);
        EXPECT_EQ(c->labelBeltGate->frame().x(), 400);
        EXPECT_EQ(c->backgroundView()->backgroundColor(),
                  row % 2 ? TableViewCellColors::oddColor() : TableViewCellColors::evenColor());
        EXPECT_EQ(c->reuseIdentifier(), "flightCellIdentifier");
    }
    EXPECT_EQ(cell(1)->labelCheckin->text(), "C");

    choose(screen->switchArivals(), 1);
    ASSERT_EQ(rows(), (std::vector<std::string>{"5B550", "6H660"}));
    // Row 1 of the arrivals is 6H660, from ARN with status "A".
    auto arrival = cell(1);
    EXPECT_EQ(arrival->labelFrom->text(), "Stockholm");
    EXPECT_EQ(arrival->labelBeltGate->text(), "3");
    EXPECT_EQ(arrival->labelRemarks->text(), "Arrived");
    EXPECT_TRUE(arrival->labelCheckin->isHidden());
    EXPECT_EQ(arrival->labelCompany->frame().x(), 340);
    EXPECT_EQ(arrival->labelBeltGate->frame().x(), 450);

    // The table may ask for a row past the list before it reloads: an empty row.
    auto past = std::dynamic_pointer_cast<iPadFlightCell>(
        screen->cellForRowAtIndexPath(*screen->tableRoutes, ui::IndexPath::indexPathForRow(7, 0)));
    // The cast yields null for a missing cell as well as for one of another type, so this covers
    // both before the cell is used.
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->flight());
    EXPECT_EQ(past->labelNumber->text(), "");
}

// The longer airline names take two lines in their column at the row's own size, clear of the
// flight number and the gate or belt, on either board and in either language.
TEST_F(TabletRowsTest, LongAirlineNamesWrapClearOfTheirNeighboursInBothLanguages)
{
    loadNames();
    auto now = homeTime(16, 10, 30);
    serve(now, {at("9T3174", "D", 11, 0, "DUB,PMI", "E"), at("3L3295", "D", 12, 5, "BGO,VIE"),
                at("7N3174", "A", 11, 20, "KRS,AES", "C"), at("9T3420", "A", 12, 0, "BOO")});
    for (const char* language : {"en", "nb"}) {
        // Set before open(), which builds a new screen, so that the screen is created with its
        // texts in this language.
        testsupport::ScopedLanguage texts(language);
        open(now);
        for (int arrivals : {0, 1}) {
            SCOPED_TRACE(std::string(language) + (arrivals ? " arrivals" : " departures"));
            choose(screen->switchArivals(), arrivals);
            ASSERT_EQ(rows().size(), 2u);
            EXPECT_EQ(cell(0)->labelCompany->displayedFont(), cell(0)->labelCompany->font()) << "not shrunk";
            // Comparing with an empty list, rather than asking whether it is empty, lets a failure
            // print the entries found.
            EXPECT_EQ(testsupport::textCrowding(*screen->tableRoutes), std::vector<std::string>{});
        }
    }
}

TEST_F(TabletRowsTest, FilterStartsAtTwoLettersAndMatchesCodesNamesAndNumbersInAnyCase)
{
    openMorning();
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // The cases run in turn on one screen, each text replacing the last. "44" is found inside
    // 2K440, so a match need not be at the start, and the empty text after "zz" shows that an
    // empty result can be undone.
    const Case cases[] = {
        {"b", {"7N100", "4F210", "9T330", "2K440"}}, // one letter: all
        {"bg", {"7N100"}},                          // airport code
        {"TRONDHEIM", {"4F210"}},                   // airport name
        {"9t", {"9T330"}},                          // airline code and number
        {"kvitsand", {"2K440"}},                    // airline name
        {"0", {"7N100", "4F210", "9T330", "2K440"}},
        {"44", {"2K440"}},
        {"zz", {}},
        {"", {"7N100", "4F210", "9T330", "2K440"}},
    };
    for (const auto& c : cases) {
        screen->searchBar(screen->searchBarView.get(), c.text);
        EXPECT_EQ(rows(), c.rows) << c.text;
        EXPECT_EQ(screen->tableRoutes->numberOfRowsInSection(0), int(c.rows.size())) << c.text;
    }

    // Typed into the bar in search mode; a new day keeps filtering with the same text.
    screen->searchButtonAction();
    // The search bar takes the keyboard only when the slide has ended, so typing has to wait for
    // it.
    later(0.5);
    ASSERT_TRUE(driver->type("ams"));
    EXPECT_EQ(screen->filterString(), "ams");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"9T330"}));
    // The text survives the change of direction: the arrivals come from OSL and ARN, neither
    // matches "ams", and the list is empty.
    choose(screen->switchArivals(), 1);
    EXPECT_TRUE(rows().empty());
}

TEST_F(TabletRowsTest, TapsOnFinishedOrTrackedFlightsOnlyTell)
{
    openMorning();
    struct Case {
        int row;
        const char* message;
        int tag;
        std::vector<std::string> buttons;
    };
    // Tracks 9T330 before any tap, so row 2 gives the "already in My flights" message although the
    // flight is also cancelled.
    StorageManager::sharedStorageManager().setMyFlight(*screen->filteredData()[2]);
    const Case cases[] = {
        {0, "This flight has departed.", -1, {"Close"}},
        {2, "This flight is already in My flights.", 0, {"OK"}},
        {1, "Add to My flights", 1, {"No", "Yes"}},
    };
    for (const auto& c : cases) {
        tapRow(c.row);
        EXPECT_EQ(alertMessage(), c.message);
        ASSERT_TRUE(ui::AlertView::visibleAlert());
        EXPECT_EQ(ui::AlertView::visibleAlert()->tag(), c.tag);
        EXPECT_EQ(alertButtons(), c.buttons);
        // The first button is the one that changes nothing: "Close", "OK" or, for the question on
        // row 1, "No". The check after the loop relies on that.
        ASSERT_TRUE(driver->tapText(c.buttons.front()));
        EXPECT_FALSE(screen->tableRoutes->indexPathForSelectedRow()) << "every reply deselects the row";
    }
    EXPECT_FALSE(StorageManager::sharedStorageManager().hasInMyFlights("4F210", "20261216", true)) << "no adds nothing";

    // The alert opened here is left unanswered; the fixture's destructor dismisses it.
    choose(screen->switchArivals(), 1);
    tapRow(1);
    EXPECT_EQ(alertMessage(), "This flight has arrived.");
}

TEST_F(TabletRowsTest, YesTracksTheTappedFlightFoundAgainAfterANewWindowAndMarksItsRow)
{
    openMorning();
    EXPECT_FALSE(cell(1)->my());
    EXPECT_EQ(cell(1)->viewMyFlight->image(), ui::Image::imageNamed("IconFlightUnmarked"));
    tapRow(1); // 4F210
    // While the question is open a window drops the first row: row 1 is now 9T330.
    serve(homeTime(16, 12), {at("4F210", "D", 11, 0, "TRD"), at("9T330", "D", 12, 5, "AMS")});
    // More than the 60 seconds within which a reload would read the stored day instead of the new
    // feed.
    later(61);
    screen->refreshRoutes();
    settle();
    ASSERT_EQ(shownRows(), (std::vector<std::string>{"4F210", "9T330"}));

    // The question was asked about row 1, which now holds 9T330. Going by the row number would
    // track the wrong flight, so both flights are checked.
    ASSERT_TRUE(driver->tapText("Yes"));
    auto& storage = StorageManager::sharedStorageManager();
    EXPECT_TRUE(storage.hasInMyFlights("4F210", "20261216", true));
    EXPECT_FALSE(storage.hasInMyFlights("9T330", "20261216", true));
    EXPECT_TRUE(cell(0)->my());
    EXPECT_EQ(cell(0)->viewMyFlight->image(), ui::Image::imageNamed("IconFlightMarked"));
    EXPECT_FALSE(cell(1)->my());

    // A flight gone from the day by the answer is not added.
    tapRow(1);
    serve(homeTime(16, 12), {at("4F210", "D", 11, 0, "TRD")});
    later(61);
    screen->refreshRoutes();
    settle();
    ASSERT_TRUE(driver->tapText("Yes"));
    EXPECT_FALSE(storage.hasInMyFlights("9T330", "20261216", true));
}

TEST_F(TabletRowsTest, SearchModeSlidesInAndOutOnceEach)
{
    openMorning();
    auto& routes = *screen->viewRoutes;
    // A copy of the starting frame, while routes is a reference and follows the board as it moves.
    const ui::Rect board = routes.frame();
    const double panelBottom = screen->viewMyFlightPanel->frame().maxY();
    ASSERT_EQ(board.y(), panelBottom - 2);

    ASSERT_TRUE(driver->tap(*screen->searchButton));
    EXPECT_TRUE(screen->searching());
    EXPECT_TRUE(ui::Animation::isAnimating(routes));
    // Stops inside the slide. With the 0.2 s below, 0.35 s pass in all, by which time the board
    // must be at 60 despite the second call.
    later(0.15);
    screen->searchButtonAction(); // a second tap: no new animation from where it is
    const double halfWay = routes.frame().y();
    later(0.2);
    EXPECT_EQ(routes.frame().y(), 60);
    EXPECT_LT(halfWay, board.y());
    EXPECT_GT(halfWay, 60);
    EXPECT_EQ(screen->searchBarView->frame().origin, (ui::Point{0, 94}));
    EXPECT_EQ(screen->viewHeaderDepartures->frame().y(), 138);
    EXPECT_EQ(screen->tableRoutes->frame().y(), 168);
    EXPECT_EQ(screen->cancelSearchButton->alpha(), 1);
    EXPECT_EQ(screen->searchButton->alpha(), 0);

    // The bar took the keyboard when the slide ended; the board shrinks above it.
    ASSERT_TRUE(screen->searchBarView->searchField()->isFirstResponder());
    later(0.5);
    // The board's top stays at 60 and its height is what remains of the 1024 points above the
    // keyboard.
    EXPECT_EQ(routes.frame(), (ui::Rect{0, 60, 768, 1024 - 60 - ui::Keyboard::frame().height()}));
    EXPECT_EQ(screen->tableRoutes->frame().maxY(), routes.frame().height()) << "the table follows the board";

    screen->searchBar(screen->searchBarView.get(), "trd");
    ASSERT_EQ(rows(), (std::vector<std::string>{"4F210"}));

    ASSERT_TRUE(driver->tap(*screen->cancelSearchButton));
    EXPECT_FALSE(screen->searching());
    EXPECT_FALSE(screen->searchBarView->searchField()->isFirstResponder());
    EXPECT_EQ(screen->searchBarView->text(), "");
    // All four rows are back as soon as the text is cleared, before the board has moved down.
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(routes.frame().y(), 60) << "the slide down starts at the top";
    screen->cancelSearchButtonAction(); // not searching any more: nothing
    later(0.5);
    EXPECT_EQ(routes.frame(), (ui::Rect{0, panelBottom, 768, 1024 - panelBottom}));
    // 768 is the window's width, so the bar rests just beyond the right edge.
    EXPECT_EQ(screen->searchBarView->frame().x(), 768);
    EXPECT_EQ(screen->viewHeaderArrivals->frame().y(), 138);
    EXPECT_EQ(screen->tableRoutes->frame().maxY(), routes.frame().height());
    EXPECT_EQ(screen->searchButton->alpha(), 1);
    EXPECT_FALSE(ui::Animation::isAnimating(routes));
}
