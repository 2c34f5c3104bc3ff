// The tablet travel view's rows and stop field: a cell's texts and buttons, what its buttons tell
// the view, a row's notice alert (the leads alone) and transfer page (presented by the hub's page),
// the column headings, and the stop field handing its text to the drop-down.

#include "iPadTrafficViewTestSupport.h"

#include "info/iPadWebViewController.h"
#include "platform/ui/AlertView.h"

namespace {

using ipadtraffictest::home;
using ipadtraffictest::iPadTrafficViewTest;
using ipadtraffictest::OsloS;

// Stands in for the travel view as the cells' delegate and keeps every report in order, so a whole
// series of presses can be compared with one expected list.
struct Taps : iPadTrafficCellDelegate {
    void trafficCellWithIndex(int index, bool fromQXA, bool clicked) override { seen.push_back({index, fromQXA, clicked}); }
    struct Tap {
        int index;
        bool fromQXA, clicked;
        // The defaulted comparison is what lets EXPECT_EQ compare whole vectors of taps.
        bool operator==(const Tap&) const = default;
    };
    std::vector<Tap> seen;
};

TEST_F(iPadTrafficViewTest, ACellShowsTimesKindTravelTimeAndTheButtonsItHas)
{
    // Only L2 has a notice. A cell shows its alert button when one of its comma-separated line
    // names is found here, so "L1,L2" shows it, while "FX", "L1" and a missing value do not.
    const TravelProposalList::DeviationTexts notices{{"L2", "Late"}};
    struct Case {
        bool train;
        // The number is read together with the train flag: 4 gives "Airport train" on a train cell
        // and "Local bus" on a bus cell.
        long transportation;
        foundation::Date departure, arrival;
        // Kept as text: "0" hides the transfer button and "1" shows it.
        const char* transfer;
        std::optional<std::string> lineNames;
        // Departure, kind, travel time, arrival. The time is worked out from full dates: 23:50 to
        // 00:10 the next day is 00:20, and 08:00 to 09:30 the next day is 25:30, so hours run on
        // past 24.
        std::vector<std::string> texts;
        bool transferShown, alertShown;
    } cases[] = {
        {true, 4, home(2026, 12, 17, 10, 5), home(2026, 12, 17, 11, 47), "0", "FX",
         {"10:05", "Airport train", "01:42", "11:47"}, false, false},
        {true, 6, home(2026, 12, 17, 23, 50), home(2026, 12, 18, 0, 10), "1", "L1,L2",
         {"23:50", "Regional train", "00:20", "00:10"}, true, true},
        {false, 1, home(2026, 12, 17, 9, 0), home(2026, 12, 17, 9, 0), "0", "L2",
         {"09:00", "Airport bus", "00:00", "09:00"}, false, true},
        {false, 2, home(2026, 12, 17, 8, 0), home(2026, 12, 18, 9, 30), "1", std::nullopt,
         {"08:00", "Local bus", "25:30", "09:30"}, true, false},
        {false, 4, home(2026, 12, 17, 8, 0), home(2026, 12, 17, 8, 9), "0", "L1",
         {"08:00", "Local bus", "00:09", "08:09"}, false, false},
    };
    Taps taps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.at(0));
        auto cell = iPadTrafficCell::loadFromNib();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "trafficCellIdentifier");
        // The flag is set before the data, since the kind's name depends on it.
        cell->train = c.train;
        cell->delegate = &taps;
        TravelRecord record{c.departure, c.arrival, c.transportation, c.lineNames, c.transfer, std::nullopt};
        cell->setCellData(record, notices);
        EXPECT_EQ((std::vector<std::string>{cell->labelDeparture->text(), cell->labelName->text(),
                                            cell->labelRemarks->text(), cell->labelArrival->text()}),
                  c.texts);
        EXPECT_EQ(cell->buttonTransfer->isHidden(), !c.transferShown);
        EXPECT_EQ(cell->buttonAlert->isHidden(), !c.alertShown);
    }

    auto cell = iPadTrafficCell::loadFromNib();
    cell->delegate = &taps;
    // The tag is the row index that the cell reports, so 7 has to come back in both taps.
    cell->setTag(7);
    cell->fromQXA = true;
    taps.seen.clear();
    cell->buttonAlert->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    cell->fromQXA = false;
    cell->buttonTransfer->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // The last value tells the buttons apart: true from the alert button, false from the transfer
    // button. The middle one repeats the cell's fromQXA at the time of the press.
    EXPECT_EQ(taps.seen, (std::vector<Taps::Tap>{{7, true, true}, {7, false, false}}));
}

// Two given trips: R10 then FX after a walk (a change and a notice), and FX alone.
const char* GivenTrips = R"({"TravelProposals":[
  {"DepartureTime":"2026-12-17T10:20:00","ArrivalTime":"2026-12-17T10:50:00",
   "Stages":[{"Transportation":6,"LineName":"R10","Deviations":[{"ID":4711}]},{"Transportation":4,"LineName":"FX","Deviations":[]}]},
  {"DepartureTime":"2026-12-17T10:30:00","ArrivalTime":"2026-12-17T10:50:00",
   "Stages":[{"Transportation":4,"LineName":"FX","Deviations":[]}]}]})";

TEST_F(iPadTrafficViewTest, ARowsAlertShowsTheLeadsAndItsTransferPageOpensFromTheHubsPage)
{
    // The answer is in place before the view is shown and its search begins.
    travel().setReply(standin::TravelService::Endpoint::Travels, standin::TravelService::Reply::Body, GivenTrips);
    saveStop("train", OsloS, "Oslo S");
    auto& shown = show(true);
    ASSERT_TRUE(waitForTrips());
    ASSERT_EQ(table(false).numberOfRowsInSection(0), 2);

    auto row = cell(false, 0);
    ASSERT_FALSE(row->buttonAlert->isHidden());
    ASSERT_FALSE(row->buttonTransfer->isHidden());
    EXPECT_TRUE(cell(false, 1)->buttonAlert->isHidden());
    // The row takes its kind from the first stage, 6, although a stage of kind 4 follows. Its
    // travel time covers the whole trip: 10:20 to 10:50 is 00:30.
    EXPECT_EQ(rowTexts(false, 0), (std::vector<std::string>{"10:20", "Regional train", "00:30", "10:50"}));

    ASSERT_TRUE(driver.tap(*row->buttonAlert));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Deviations");
    EXPECT_EQ(alert->message(), "Regional trains may be up to 15 minutes late.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    // The alert is taken away before the next tap, and the check at the end needs none to be left.
    alert->dismissWithClickedButtonIndex(0, false);
    driver.runUntilIdle();

    ASSERT_TRUE(driver.tap(*row->buttonTransfer));
    // The page is looked for on the hub, because the travel view is no controller and has the hub
    // present it.
    auto* page = dynamic_cast<iPadWebViewController*>(hub->presentedViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->requestedTitle(), "Journey planner");
    // The address carries the row's own departure as day, month, year and time: 171220261020 is 17
    // December 2026 at 10:20.
    EXPECT_EQ(page->requestedUrl(),
              standin.url("/transit/") + "Mellom/Fra/(2350350)Zarvik Lufthavn [alle tog] (Brattmo)/til/(" + OsloS +
                  ")Oslo%20S (Oslo)/etter/171220261020?aso=|transport=4,6");
    hub->dismissViewController(false);
    driver.runUntilIdle();

    // A row the list no longer has does nothing.
    shown.trafficCellWithIndex(2, true, true);
    // The list has rows 0 and 1, so 2 is the first index past its end and -1 lies before its
    // start. The last argument sends one call the alert's way and the other the transfer page's
    // way.
    shown.trafficCellWithIndex(-1, false, false);
    EXPECT_FALSE(ui::AlertView::visibleAlert());
    EXPECT_FALSE(hub->presentedViewController());
}

TEST_F(iPadTrafficViewTest, TheHeadingsFollowTheTypeAndCentreOverTheirTables)
{
    auto& shown = load();
    // The same loaded view is switched from trains to buses, so the second round also shows that
    // nothing of the first type stays behind.
    for (bool trains : {true, false}) {
        SCOPED_TRACE(trains ? "trains" : "buses");
        shown.setTrains(trains);
        for (ui::View* header : {shown.viewHeaderToQXA.get(), shown.viewHeaderFromQXA.get()}) {
            // The cast is unchecked, so each tag asked for must belong to a label in the header.
            auto text = [header](int tag) { return static_cast<ui::Label*>(header->viewWithTag(tag))->text(); };
            EXPECT_EQ(text(iPadTrafficView::HeaderDepTag), "Dep.");
            EXPECT_EQ(text(trains ? iPadTrafficView::HeaderTrainTag : iPadTrafficView::HeaderBusTag), trains ? "Train" : "Bus");
            EXPECT_EQ(text(iPadTrafficView::HeaderArrivalTag), "Arr.");
            EXPECT_EQ(header->viewWithTag(iPadTrafficView::HeaderTrainTag)->isHidden(), !trains);
            EXPECT_EQ(header->viewWithTag(iPadTrafficView::HeaderBusTag)->isHidden(), trains);
        }
        EXPECT_EQ(shown.labelTrafficTo->text() + " " + shown.labelTo->text() + " " + shown.labelToQXA->text(),
                  trains ? "Train to QXA" : "Bus to QXA");
        EXPECT_EQ(shown.labelTrafficFrom->text() + " " + shown.labelFrom->text() + " " + shown.labelFromQXA->text(),
                  trains ? "Train from QXA" : "Bus from QXA");
        // The heading over the left half, five points between the words.
        const double width = shown.labelTrafficTo->frame().width() + shown.labelTo->frame().width() +
                             shown.labelToQXA->frame().width();
        // The 10 is two gaps of five, and 384 is the width of the left half. Words 174 points wide
        // in all would start at (384 - 184) / 2 = 100.
        EXPECT_DOUBLE_EQ(shown.labelTrafficTo->frame().minX(), (384 - (width + 10)) / 2);
        EXPECT_DOUBLE_EQ(shown.labelTo->frame().minX(), shown.labelTrafficTo->frame().maxX() + 5);
        EXPECT_DOUBLE_EQ(shown.labelToQXA->frame().minX(), shown.labelTo->frame().maxX() + 5);
        EXPECT_GT(shown.labelTrafficFrom->frame().minX(), 384);
        EXPECT_EQ(shown.viewBusPrices->isHidden(), trains);
        // The bus prices come and go with the type, but the lower edge of the routes stays where
        // it is.
        EXPECT_EQ(shown.viewRoutes->frame().maxY(), iPadTrafficView::RoutesBottom);
    }
}

TEST_F(iPadTrafficViewTest, TheStopFieldHandsThreeLettersOrMoreToTheDropDown)
{
    // The limit counts letters, not bytes: "Ås" takes three bytes in UTF-8 and must still not open
    // the drop-down, while "Åsk" does.
    struct Case {
        const char* text;
        bool returned; // the return key rather than an edit
        bool dropped;
        const char* handed;
    } cases[] = {
        {"Li", false, false, ""},
        {"Lil", false, true, "Lil"},
        {"Ås", false, false, ""}, // two letters in three bytes
        {"Åsk", false, true, "Åsk"},
        {"Li", true, false, ""},
        {"Lil", true, true, "Lil"},
    };
    auto& shown = load();
    // Set to buses so that the last check can tell that the drop-down was given the view's type.
    shown.setTrains(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.returned ? " + return" : ""));
        shown.showIndicator(false, true);
        // Each round starts with the drop-down closed and the routes shown. Otherwise "Ås" would
        // find the list still open from "Lil" before it.
        shown.viewAutocomplete->setHidden(true);
        shown.viewRoutes->setHidden(false);
        shown.viewAutocomplete->setStringSearch(std::string());
        shown.fieldSearch->setText(c.text);
        // The return key follows the same three-letter rule as an edit, and the method answers
        // true whether or not the drop-down opens.
        if (c.returned)
            EXPECT_TRUE(shown.textFieldShouldReturn(shown.fieldSearch.get()));
        else
            shown.searchFieldValueChanged(*shown.fieldSearch);
        EXPECT_EQ(shown.viewAutocomplete->isHidden(), !c.dropped);
        // The drop-down takes the place of the routes, so exactly one of the two is visible after
        // each case.
        EXPECT_EQ(shown.viewRoutes->isHidden(), c.dropped);
        EXPECT_EQ(shown.viewAutocomplete->stringSearch(), c.handed);
        if (c.dropped) {
            EXPECT_FALSE(shown.viewAutocomplete->train()) << "a bus stop search";
        }
    }
}

} // namespace
