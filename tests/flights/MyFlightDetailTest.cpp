#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightDetailController.h"

#include "core/MenuItemContainer.h"
#include "core/StorageManager.h"
#include "info/WeatherManager.h"
#include "map/MapNavigationAreaSelectorItem.h"
#include "map/MapNavigationController.h"
#include "map/MapViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "standin/AgencyInfoService.h"
#include "standin/QueueTimeService.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

namespace {

using trackedtest::homeTime;

// Stands for the home screen: counts the requests to close its child.
struct HomeStandIn : MenuItemContainer {
    int closes = 0;
    // Only counts and leaves the pager where it is, so that the test can go on looking at it and
    // notice a second request.
    void dismissController() override { ++closes; }
    void handleGesture(ui::PanGestureRecognizer&) override {}
};

class MyFlightDetailTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    MyFlightDetailTest()
    {
        // Keeps the hint bubble out of the way; the bubble's own test takes this key out again.
        foundation::UserDefaults::standard().setObject(MyFlightDetailContainer::BubbleInfoHiddenKey, true);
        // The store lives as long as the process: each case starts and ends without tracked flights.
        forgetTrackedFlights();
    }
    ~MyFlightDetailTest() override
    {
        // The map test's maker captures its local variables by reference, so it must not stay
        // installed after that test.
        MyFlightDetailController::setMapControllerMaker(nullptr);
        // The pager leaves the screen before the wait, because a pager on screen would go on
        // asking for queue times.
        window->setRootViewController(nullptr);
        // Replies still on their way (queue times, destinations) land before the process ends, so
        // no request is left holding itself.
        EXPECT_TRUE(testsupport::waitUntilIdle());
        forgetTrackedFlights();
    }

    void forgetTrackedFlights()
    {
        // Walks over a list of its own, so deleting from the store does not disturb the loop.
        for (const auto& left : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            storage.managedObjectContext().deleteObject(left);
        storage.saveContext();
    }

    StorageManager& storage = StorageManager::sharedStorageManager();

    // A tracked departure (or arrival) to `airport`, `hoursAhead` from now.
    MyFlightRef flight(const std::string& number, double hoursAhead, bool departure = true, std::string airport = "CPH")
    {
        MyFlightRef tracked = trackedtest::track(number, clock.now().addingTimeInterval(hoursAhead * 3600), departure);
        EXPECT_TRUE(tracked);
        // Set after tracking, then saved, so that pages find the full record. Only departures get
        // a gate, and the row, map and share tests count on its being B7.
        tracked->setAirport(std::move(airport));
        tracked->setGate(departure ? "B7" : "");
        storage.saveContext();
        return tracked;
    }

    std::shared_ptr<MyFlightDetailContainer> open(std::vector<MyFlightRef> flights, int start)
    {
        auto pager = std::make_shared<MyFlightDetailContainer>(std::move(flights), start);
        show(pager, Wait::None);
        // The first frames and rows are ready only after the loop has run, so tests can read them
        // as soon as this returns.
        settle();
        return pager;
    }

    void settle()
    {
        // The loop goes first, as the work it does can call for a new layout.
        driver.runUntilIdle();
        window->layoutIfNeeded();
    }

    static std::string number(const std::shared_ptr<MyFlightDetailController>& page)
    {
        // A page without a flight gives "-", so a wrong ring shows up as a readable difference.
        return page->myFlight() ? page->myFlight()->flight_id() : "-";
    }
    static std::vector<std::string> ring(const MyFlightDetailContainer& pager)
    {
        return {number(pager.prevDetailController()), number(pager.curDetailController()), number(pager.nextDetailController())};
    }
    static void swipe(MyFlightDetailContainer& pager, int page)
    {
        // The scroll view holds three pages side by side: 0 is the previous flight, 1 the current
        // and 2 the next. Only the end of a swipe is imitated, by setting the offset and telling
        // the pager that scrolling has stopped.
        pager.scrollView->setContentOffset({page * pager.scrollView->bounds().size.width, 0});
        pager.scrollViewDidEndDecelerating(*pager.scrollView);
    }
    // The cells from top to bottom, as plain pointers for comparing with the page's own cells.
    // They stay the page's property, so fetch them again after a change of rows.
    static std::vector<ui::TableViewCell*> rows(const MyFlightDetailController& page)
    {
        std::vector<ui::TableViewCell*> cells;
        for (const auto& cell : page.cellsCofiguration())
            cells.push_back(cell.get());
        return cells;
    }
};

TEST_F(MyFlightDetailTest, TheRingTurnsBothWaysAndWraps)
{
    auto a = flight("SK1", 1), b = flight("SK2", 2), c = flight("SK3", 3);
    auto pager = open({a, b, c}, 1);
    EXPECT_EQ(ring(*pager), (std::vector<std::string>{"SK1", "SK2", "SK3"}));
    EXPECT_EQ(pager->titleLabel()->text(), "My flight (3)");
    EXPECT_FALSE(pager->pageControl->isHidden());

    swipe(*pager, 2);
    // SK3 is the last in the list, so the flight after it is the first again.
    EXPECT_EQ(ring(*pager), (std::vector<std::string>{"SK2", "SK3", "SK1"}));
    // After a turn the pager scrolls back to the middle, one page width of 320, so there is always
    // a page to swipe to on either side.
    EXPECT_EQ(pager->scrollView->contentOffset().x, 320);
    EXPECT_EQ(pager->curDetailController()->view()->frame().origin.x, 320);

    swipe(*pager, 2);
    EXPECT_EQ(ring(*pager), (std::vector<std::string>{"SK3", "SK1", "SK2"}));
    EXPECT_EQ(pager->pageControl->currentPage(), 0);
    // Going back from index 0 wraps to index 2, the last flight.
    swipe(*pager, 0);
    EXPECT_EQ(ring(*pager), (std::vector<std::string>{"SK2", "SK3", "SK1"}));
    EXPECT_EQ(pager->currentIndex(), 2);
}

TEST_F(MyFlightDetailTest, TwoFlightsShowTheOtherOnBothSidesAndOneFlightDoesNotScroll)
{
    auto a = flight("SK1", 1), b = flight("SK2", 2);
    auto pager = open({a, b}, 0);
    // From index 0 of two, one step back and one step on both lead to index 1, so SK2 needs a page
    // on each side. The page control still counts flights, not pages.
    EXPECT_EQ(ring(*pager), (std::vector<std::string>{"SK2", "SK1", "SK2"}));
    EXPECT_EQ(pager->pageControl->numberOfPages(), 2);

    auto single = open({a}, 0);
    EXPECT_TRUE(single->pageControl->isHidden());
    EXPECT_FALSE(single->scrollView->isScrollEnabled());
    EXPECT_EQ(number(single->curDetailController()), "SK1");
    EXPECT_EQ(single->titleLabel()->text(), "My flight (1)");
}

TEST_F(MyFlightDetailTest, SavesRefreshTheChangedPageAndDeletionsRebuildTheRing)
{
    auto a = flight("SK1", 1), b = flight("SK2", 2), c = flight("SK3", 3);
    auto pager = open({a, b, c}, 2);
    // Current is index 2, so the next page wraps to index 0. A change to SK1 is thus made on a
    // page that is off screen.
    auto next = pager->nextDetailController(); // shows SK1
    EXPECT_EQ(next->remarkLabel->text(), "");

    a->setStatus("D");
    // The page learns of the change through the save.
    storage.saveContext();
    EXPECT_NE(next->remarkLabel->text().find("Departed"), std::string::npos);
    // The page on screen shows SK3 and must not pick up the other flight's remark.
    EXPECT_EQ(pager->curDetailController()->remarkLabel->text(), "");

    storage.removeMyFlight(c); // the flight on screen, at the last index
    settle();
    EXPECT_EQ(pager->myFlightsArray().size(), 2u);
    // Index 2 no longer exists in a list of two, so the pager starts again at the first flight.
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_EQ(number(pager->curDetailController()), "SK1");
    EXPECT_EQ(pager->titleLabel()->text(), "My flight (2)");
}

TEST_F(MyFlightDetailTest, DeletingTheLastFlightOfAHomePagerClosesItOnce)
{
    auto only = flight("SK1", 1);
    HomeStandIn home;
    // Built here and not by open(), because the link to the home screen has to be set before the
    // pager is shown.
    auto pager = std::make_shared<MyFlightDetailContainer>(std::vector<MyFlightRef>{only}, 0);
    pager->setPresentedFromHome(true);
    pager->setMenuViewController(&home);
    show(pager, Wait::None);
    settle();

    // Goes the user's way: the sheet, its delete entry, then the question that must be confirmed
    // before the flight goes.
    pager->shareButtonAction();
    ASSERT_TRUE(driver.tapText("Delete flight"));
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->message(), "Stop following this flight?");
    ASSERT_TRUE(driver.tapText("OK"));
    settle();
    // A further layout with the list already empty must not ask the home screen to close a second
    // time.
    pager->view()->setNeedsLayout();
    settle();

    EXPECT_TRUE(pager->myFlightsArray().empty());
    EXPECT_FALSE(pager->noMyFlightsLabel->isHidden());
    EXPECT_TRUE(pager->scrollView->isHidden());
    EXPECT_EQ(home.closes, 1);
    // The number in brackets is left out when there are no flights.
    EXPECT_EQ(pager->titleLabel()->text(), "My flight");
    EXPECT_FALSE(storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}).size());
}

TEST_F(MyFlightDetailTest, TheBubbleGoesAtTheFirstTouchForGood)
{
    // Undoes the fixture's setting, as on a first visit.
    foundation::UserDefaults::standard().removeObjectForKey(MyFlightDetailContainer::BubbleInfoHiddenKey);
    auto pager = open({flight("SK1", 1)}, 0);
    EXPECT_FALSE(pager->bubbleView->isHidden());
    // The touch lands beside the bubble on purpose: it need not hit the bubble to send it away.
    driver.tap(*pager->noMyFlightsLabel->superview());
    // Time for the bubble to disappear.
    driver.advance(1);
    EXPECT_TRUE(pager->bubbleView->isHidden());
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(MyFlightDetailContainer::BubbleInfoHiddenKey));

    auto later = open({flight("SK2", 2)}, 0);
    // A new pager reads the stored key, so the bubble does not come back with another flight.
    EXPECT_TRUE(later->bubbleView->isHidden());
}

// --- The page ------------------------------------------------------------------------------------

TEST_F(MyFlightDetailTest, RowsFollowTheFlight)
{
    struct Case {
        const char* name;
        double hoursAhead;
        const char* status;
        const char* gateStatus;
        bool remarks;
        const char* gate;
        ui::TextAlignment remarkAlignment;
    };
    // An hour ahead the gate is shown, three hours ahead it is still held back although B7 is
    // stored. The remark moves to the left only when it shares its row with a gate status; alone
    // it stays centred.
    const Case cases[] = {
        {"gate too early", 3, "", "", false, "", ui::TextAlignment::Center},
        {"gate shown", 1, "", "", false, "Gate: B7", ui::TextAlignment::Center},
        {"both remarks", 1, "E", "B", true, "Gate: B7", ui::TextAlignment::Left},
        {"gate status only", 1, "", "B", true, "Gate: B7", ui::TextAlignment::Center},
    };
    auto pager = open({flight("SK1", 1)}, 0);
    auto page = pager->curDetailController();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers SK90 to SK93 give each case a flight of its own.
        auto tracked = flight("SK9" + std::to_string(n++), c.hoursAhead);
        tracked->setStatus(c.status);
        tracked->setGate_status(c.gateStatus);
        // One page serves all cases in turn, so rows and texts left over from the case before
        // would be noticed.
        page->setMyFlight(tracked);
        auto cells = rows(*page);
        ASSERT_GE(cells.size(), 2u);
        // The remarks row, when there is one, comes first; the check also fails if it is there
        // without being expected.
        EXPECT_EQ(cells.front() == page->remarksCell.get(), c.remarks);
        EXPECT_EQ(page->gateLabel->text(), c.gate);
        if (c.remarks) {
            EXPECT_EQ(page->remarkLabel->textAlignment(), c.remarkAlignment);
            EXPECT_EQ(page->gateStatusLabel->text(), "BOARDING");
        }
        // The cover is a darker grey, 20 in place of 32, when remarks are shown.
        EXPECT_EQ(page->coverContainerView->backgroundColor(), ui::Color::rgb255(c.remarks ? 20 : 32, c.remarks ? 20 : 32, c.remarks ? 20 : 32));
        EXPECT_EQ(page->timeLabel->text(), Utils::timeFormatter().string(*tracked->schedule_time()));
    }

    // A future flight: no rows, the notice, its number and date on the cover.
    auto future = trackedtest::track("SK77", clock.now().addingTimeInterval(10 * 86400), false);
    page->setMyFlight(future);
    EXPECT_EQ(page->tableView->numberOfSections(), 0);
    // The notice sits inside the table view, in the room left by the missing rows.
    EXPECT_EQ(page->futureFlightView->superview(), page->tableView.get());
    EXPECT_EQ(page->futureFlightLabel->text(), foundation::localizedString("myFlightDetail.future.arrival"));
    EXPECT_EQ(page->airportNameLabel->text(), "SK77\n" + Utils::dateFriendlyFormatter().string(clock.now().addingTimeInterval(10 * 86400)));
}

TEST_F(MyFlightDetailTest, LateWeatherInsertsItsRowBeforeTheReference)
{
    auto tracked = flight("SK1", 1, true, "OSL");
    tracked->setReference("ABC123");
    storage.saveContext();
    // With weather already cached the row would be there from the start, and the late insertion
    // would not be tested.
    ASSERT_FALSE(WeatherManager::weatherItemForAirport("OSL"));
    auto pager = open({tracked}, 0);
    auto page = pager->curDetailController();
    // Until the reply comes, the reference is the last row.
    EXPECT_EQ(rows(*page).back(), page->referenceCell.get());

    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->weatherItem() != nullptr; }));
    settle();
    auto cells = rows(*page);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[2], page->weatherCell.get());
    EXPECT_EQ(cells[3], page->referenceCell.get());
    // The table must have been told about the new row as well; the page's own list of cells is not
    // enough.
    EXPECT_EQ(page->tableView->numberOfRowsInSection(0), 4);
    EXPECT_EQ(page->temperatureLabel->text(),
              Utils::temperatureNumberFormatter().string(*page->weatherItem()->temperatureNumber()) + "°C");
    EXPECT_EQ(page->referenceLabel->text(), "ABC123");
    // The button for adding a reference gives way to the reference itself.
    EXPECT_TRUE(page->addReferenceButton->isHidden());
}

TEST_F(MyFlightDetailTest, RowTitlesFitBesideWhatTheRowsShowInBothLanguages)
{
    // Whole in their frames, at a readable size, and clear of the weather picture and queue time,
    // with either language's titles (set as the page sets them; the process keeps its language).
    auto fits = [](ui::Label& title, const std::string& text, double rightEdge) {
        title.setText(text);
        // Measured in the font the label really draws with, since it may shrink a long title. The
        // next check limits how small that may get.
        const ui::Font font = title.displayedFont();
        const double width = ui::TextMeasure::lineWidth(text, font);
        EXPECT_LE(width, title.frame().size.width) << text;
        EXPECT_GE(font.pointSize(), MyFlightDetailController::SmallestTitleSize) << text;
        // Compares places from two frames, so the title and its neighbour must lie in the same
        // parent view.
        EXPECT_LE(title.frame().origin.x + width, rightEdge) << text;
    };
    for (bool departure : {true, false}) {
        SCOPED_TRACE(departure ? "departure" : "arrival");
        auto pager = open({flight(departure ? "SK1" : "SK2", 1, departure, "LHR")}, 0);
        auto page = pager->curDetailController();
        // Both neighbours need their final content first: the picture's row comes with the
        // weather, and the width of the queue time depends on its text.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] {
            return page->weatherItem() && page->waitingTimeLabel->text() == "4 min";
        }));
        settle();
        const ui::Label& time = *page->waitingTimeLabel;
        // The time is set against the right edge of its label, so its text starts at that edge
        // minus its width. With an edge at 300 and a text 40 wide, the title would have to end by
        // 260.
        const double timeText = time.frame().maxX() - ui::TextMeasure::lineWidth(time.text(), time.font());
        for (const char* language : {"en", "nb"}) {
            const auto& table = foundation::LocalizedStrings::table(language);
            const std::string* weather = table.find(departure ? "myFlightDetail.weather.departure"
                                                               : "myFlightDetail.weather.arrival");
            const std::string* queue = table.find("myFlightDetail.wait.time");
            // A missing key gives a null pointer, so this stops the test before the texts are
            // used.
            ASSERT_TRUE(weather && queue) << language;
            fits(*page->weatherTitleLabel, *weather, page->weatherImageView->frame().origin.x);
            fits(*page->waitingTimeTitleLabel, *queue, timeText);
        }
    }
}

TEST_F(MyFlightDetailTest, AWeatherReplyWithoutATemperatureLeavesTheLabelEmpty)
{
    auto& agency = standin.server().service<standin::AgencyInfoService>();
    // A temperature that is null and one that is left out are separate cases for the parser.
    const std::pair<const char*, const char*> replies[] = {
        {"SK1", R"({"ok":true,"weather":{"temperature":null,"symbol":"x"}})"},
        {"SK2", R"({"ok":true,"weather":{"symbol":"x"}})"},
    };
    for (const auto& [number, reply] : replies) {
        SCOPED_TRACE(reply);
        WeatherManager::sharedWeatherManager()._applicationWillEnterForeground(); // nothing cached
        // Both rounds ask for the same airport, so the reply has to be in place before the page
        // opens and asks for it.
        agency.setReply(standin::AgencyInfoService::Kind::Weather, "TOS", reply);
        auto pager = open({flight(number, 1, true, "TOS")}, 0);
        auto page = pager->curDetailController();
        // The item exists even though its temperature does not, so the row is shown.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->weatherItem() != nullptr; }));
        settle();
        ASSERT_EQ(rows(*page).back(), page->weatherCell.get());
        // An absent temperature must not turn into a zero.
        EXPECT_EQ(page->temperatureLabel->text(), "");
    }
}

TEST_F(MyFlightDetailTest, QueueTimeIsAskedEvery120SecondsWhileThePagerIsShown)
{
    auto& queue = standin.server().service<standin::QueueTimeService>();
    auto asked = [&] { return standin.server().requestLog().forPath(standin::QueueTimeService::Path).size(); };
    // A single flight still fills all three pages of the ring.
    auto pager = open({flight("SK1", 1)}, 0);
    auto page = pager->curDetailController();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->waitingTimeLabel->text() == "4 min"; }));
    // Once for each of the ring's three pages, each time a challenge and the answer with the login;
    // the other pages' exchanges may still be under way when this page shows its time.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return asked() >= 6; }));
    driver.runUntilIdle();
    const auto first = asked();
    EXPECT_EQ(first, 6u);

    // Changed between two passes, so that the "-" on the label can only come from the second one.
    queue.setReply(R"({"available":false})");
    // One second short of the interval nothing may be asked; the next second completes the 120.
    driver.advance(119);
    EXPECT_EQ(asked(), first);
    driver.advance(1);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->waitingTimeLabel->text() == "-"; }));
    // Not an exact number, since the other pages may still be exchanging requests when this page
    // changes.
    EXPECT_GT(asked(), first);
    const auto second = asked();

    window->setRootViewController(nullptr); // the pager leaves the screen
    driver.advance(240);
    driver.runUntilIdle();
    // Two passes make at most 12 requests. The 240 s off screen would have room for two more
    // passes, which would go beyond that.
    EXPECT_LE(asked(), 2 * first); // only replies already under way, no new pass
    EXPECT_GE(asked(), second);
}

TEST_F(MyFlightDetailTest, TheQueueRowSaysNoTimeUntilTheFirstAnswer)
{
    // Holds the answer back long enough for the text before it to be read.
    standin.server().faults().set(standin::QueueTimeService::Path, {.delayMs = 400});
    auto pager = open({flight("SK1", 1)}, 0);
    auto page = pager->curDetailController();
    EXPECT_EQ(page->waitingTimeLabel->text(), foundation::localizedString("home.wait.time.no.data"));
    EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->waitingTimeLabel->text() == "4 min"; }));
    standin.server().faults().clear(standin::QueueTimeService::Path);
}

TEST_F(MyFlightDetailTest, ASlowOldCoverNeverCoversTheNewOne)
{
    auto& agency = standin.server().service<standin::AgencyInfoService>();
    // The two pictures have different paths, so the delay can be set for the old one alone.
    const std::string slow = standin.url("/pictures/small.png?cover=old");
    const std::string fast = standin.url("/pictures/small.jpg?cover=new");
    auto reply = [](const std::string& url) {
        return R"({"ok":true,"destination":{"images":{"main_phone":")" + url + R"("},"city":{"name_en":"Town"}}})";
    };
    agency.setReply(standin::AgencyInfoService::Kind::Destination, "AAA", reply(slow));
    agency.setReply(standin::AgencyInfoService::Kind::Destination, "BBB", reply(fast));
    standin::Fault delay;
    delay.delayMs = 400;
    standin.server().faults().set("/pictures/small.png", delay);

    auto pager = open({flight("SK1", 1, true, "AAA")}, 0);
    auto page = pager->curDetailController();
    // The page must have taken the old address before its flight changes; otherwise there would be
    // no late picture to ward off.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->coverImageUrl() == slow; })) << page->coverImageUrl();
    page->setMyFlight(flight("SK2", 1, true, "BBB"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return page->coverImageUrl() == fast; }));
    // Both pictures must have arrived, the slow one included. Checking earlier could pass before
    // the old picture had its chance to replace the new one.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] {
        return ui::ImageDownloadService::shared().cachedImageExists(slow) && ui::ImageDownloadService::shared().cachedImageExists(fast);
    }));
    driver.advance(1);
    ASSERT_TRUE(page->coverImageView->image());
    // The width tells the two pictures apart.
    EXPECT_EQ(page->coverImageView->image()->size().width, 40); // the JPEG of the new destination
    EXPECT_EQ(page->airportNameLabel->text(), "Town\nQXA - BBB");
}

// --- Actions -------------------------------------------------------------------------------------

TEST_F(MyFlightDetailTest, TheSheetOffersWhatTheFlightAllows)
{
    auto pager = open({flight("SK1", 1)}, 0);
    auto page = pager->curDetailController();
    auto entries = [&] {
        std::vector<std::string> titles;
        // Without an open sheet the list stays empty and the comparison fails with the expected
        // titles.
        if (auto* sheet = driver.find<ui::ActionSheet>())
            for (int i = 0; i < sheet->numberOfButtons(); ++i)
                titles.push_back(sheet->buttonTitleAtIndex(i));
        return titles;
    };
    page->shareMyFlight();
    // No text-message service here: the sheet leaves the text-message entry out.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Add reference number", "Show gate on map", "Delete flight", "Cancel"}));
    // Closes the first sheet, so that the search finds the second.
    driver.tapText("Cancel");

    page->setMyFlight(trackedtest::track("SK77", clock.now().addingTimeInterval(10 * 86400)));
    page->shareMyFlight();
    // A future flight has no gate to show, so the map entry is gone.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Add reference number", "Delete flight", "Cancel"}));
}

TEST_F(MyFlightDetailTest, AnEmptyReferenceRemovesIt)
{
    auto tracked = flight("SK1", 1);
    tracked->setReference("OLD1");
    storage.saveContext();
    auto pager = open({tracked}, 0);
    auto page = pager->curDetailController();
    page->addReference();
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    // The dialog starts with the stored reference, so clearing the field is a deliberate act.
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "OLD1");
    alert->textFieldAtIndex(0)->setText("");
    ASSERT_TRUE(driver.tapText("Save"));
    settle();
    // The text is read only when the record has the field.
    EXPECT_FALSE(tracked->has("reference") && !tracked->reference().empty());
    // The stored value is null and not an empty string.
    EXPECT_TRUE(tracked->value("reference").isNull());
    EXPECT_FALSE(page->addReferenceButton->isHidden());
    EXPECT_NE(rows(*page).back(), page->referenceCell.get());
}

TEST_F(MyFlightDetailTest, TheMapOpensOnTheGateOrTheArrivalArea)
{
    std::shared_ptr<MapViewController> screen;
    // Takes the place of the real maker and hands over a map screen at once, keeping a reference
    // so the test can look inside.
    MyFlightDetailController::setMapControllerMaker([&](MapInitiator::Completion completion) {
        screen = std::make_shared<MapViewController>("MapViewController");
        completion(std::make_shared<MapNavigationController>(screen), std::nullopt);
    });
    struct Case {
        bool departure;
        const char* gate;
        std::optional<std::string> selected;
        int mapType;
    };
    // A departure with a gate opens on that gate. Without one nothing is selected, and only the
    // direction decides the map type: 0 for a departure, 1 for an arrival.
    const Case cases[] = {{true, "B7", "B7", 0}, {true, "", std::nullopt, 0}, {false, "", std::nullopt, 1}};
    int n = 0;
    for (const Case& c : cases) {
        auto tracked = flight("SK" + std::to_string(++n), 1, c.departure);
        // Replaces the gate that flight() has set for departures.
        tracked->setGate(c.gate);
        auto pager = open({tracked}, 0);
        pager->curDetailController()->showMap();
        driver.advance(1);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->selectedGate(), c.selected);
        ASSERT_TRUE(screen->areaSelectorItem) << "the map screen has loaded";
        EXPECT_EQ(screen->areaSelectorItem->mapType(), c.mapType);
        // Let go, so that the assertion in the next round cannot be met by the map of this one.
        screen.reset();
        window->setRootViewController(nullptr);
    }
}

TEST_F(MyFlightDetailTest, TheSharedTextReadsLineByLine)
{
    auto departure = flight("SK1", 1);
    auto arrival = flight("SK2", 1, false);
    // Null in place of the empty text set by flight(): neither may produce a gate line.
    arrival->setValue("gate", nullptr);
    auto future = trackedtest::track("SK77", clock.now().addingTimeInterval(10 * 86400));
    auto at = [](const MyFlightRef& f) { return Utils::dateFriendlyFormatter().string(*f->schedule_time()); };
    auto time = [](const MyFlightRef& f) { return Utils::timeFormatter().string(*f->schedule_time()); };
    const std::string airline = departure->formatedAirline().value_or("");
    struct Case {
        MyFlightRef flight;
        std::string text;
    };
    // The endings differ. The departure closes with its gate and no line break, the arrival ends
    // after its time with a line break, and the future flight has neither airline nor time, which
    // leaves a blank before the number and one after the date.
    const Case cases[] = {
        {departure, "My flight:\n" + airline + " SK1\nQXA Airport - " + departure->formatedAirport() + "\nDeparture: " + at(departure)
                        + " " + time(departure) + "\nGate: B7"},
        {arrival, "My flight:\n" + arrival->formatedAirline().value_or("") + " SK2\n" + arrival->formatedAirport()
                      + " - QXA Airport\nArrival: " + at(arrival) + " " + time(arrival) + "\n"},
        {future, "My flight:\n SK77\nQXA Airport - Future flight\nDeparture: " + at(future) + " \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyFlightDetailController::shareText(*c.flight), c.text);

    trackedtest::LogCapture log;
    MyFlightDetailController::share(MyFlightDetailController::ShareTypeDetail, departure, nullptr);
    EXPECT_TRUE(log.contains("shareType == ShareTypeNone || myFlight == nil, shareType = 2"));
}

} // namespace
