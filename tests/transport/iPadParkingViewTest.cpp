// The tablet parking pane against the stand-in with a real store: the "Omraade" rows onto the nine
// rows (P11 neither shown nor kept), a calculator run of nine requests with its notices, the kept
// prices after a failure or offline, the date popover on its fields, the info popover and booking
// link, and a reload while requests are out, whose replaced clients are kept until they answer.

#include "core/QXAPopOverController.h"
#include "core/StorageManager.h"
#include "info/iPadMessageViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "standin/ParkingService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/ParkingViewController.h"
#include "transport/ProxyService.h"
#include "transport/SoapRequest.h"
#include "transport/iPadParkingView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <regex>
#include <set>

namespace {

using standin::ParkingService;

// Monday 14 December 2026, 10:30 in Oslo.
const foundation::Date MondayMorning = foundation::Date::fromTimeIntervalSince1970(1797240600);

// One row of the price list. With no area the "Omraade" field is left out altogether, not sent
// empty. Only the hour price varies; the other four are fixed, which is why the tests can expect
// 1600 for three weeks in any row filled from here.
ProxyRow priceRow(std::optional<std::string> area, std::string hour)
{
    ProxyRow row;
    if (area)
        row.emplace_back("Omraade", *area);
    row.insert(row.end(), {{"En_time", hour}, {"Per_dogn", "150"}, {"En_uke", "700"}, {"To_uker", "1200"},
                           {"Tre_uker", "1600"}});
    return row;
}

// A calculator reply as the client reads it: one single-field row per field.
std::vector<ProxyRow> calculatorReply(std::string house, std::string sum)
{
    return {{{"Facility_No", "0007001"}}, {{"P-Hus_No", std::move(house)}}, {{"SumPris", std::move(sum)}}};
}

// Finds the first element of that name, with or without a namespace prefix, and returns its text:
// a body with <a:P-Hus_No>1110</a:P-Hus_No> gives "1110". The result is "" when there is none or
// when it holds child elements. The name goes into the pattern as it is, so it must not contain
// characters with a meaning in a regular expression.
std::string element(const std::string& body, const std::string& name)
{
    std::smatch match;
    if (std::regex_search(body, match, std::regex("<(?:\\w+:)?" + name + ">([^<]*)<")))
        return match[1];
    return {};
}

// Runs the pane in a bare root controller and counts its two notices. make() leaves the first
// request out, load() lets the loop run, and waitForIdle() waits for the open requests to end. A
// test picks among them by whether it wants to see the state before or after the replies.
class iPadParkingViewTest : public testsupport::ScreenTest {
protected:
    iPadParkingViewTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        foundation::RunLoop::main();
    }

    void SetUp() override
    {
        auto& bundle = foundation::Bundle::main();
        savedInfo = bundle.infoDictionary();
        // The old dictionary is kept before this replaces it, so that TearDown can put it back. If
        // the file cannot be read, the current one stays.
        if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"))
            bundle.setInfoDictionaryForTesting(std::move(*info));
        uitest::pinFonts();
        foundation::Reachability::setForcedOffline(false);
        // Prices kept by an earlier test would otherwise show up in rows that are expected to read
        // "-".
        StorageManager::sharedStorageManager().clearParkingZones();
        root = std::make_shared<ui::ViewController>();
        show(root, Wait::None);
        auto& center = foundation::NotificationCenter::defaultCenter();
        // Both observers are in place before a test makes a pane, so the notices of its very first
        // request are counted too.
        startedToken = center.addObserver(iPadParkingView::RequestsStartedNotification, nullptr,
                                          [this](const foundation::Notification&) { ++started; });
        loadedToken = center.addObserver(iPadParkingView::RequestsLoadedNotification, nullptr,
                                         [this](const foundation::Notification&) {
                                             ++loaded;
                                             // Records how many requests were open at the moment
                                             // of the notice, which lets a test tell whether it
                                             // came after the last reply. It is -1 while the
                                             // fixture holds no pane.
                                             loadedAtCount.push_back(pane ? pane->activeRequestsCount() : -1);
                                         });
    }
    void TearDown() override
    {
        // The pane goes while the window and the loop are still there; the base class tears down
        // after that, and the settings that outlive the test are put back last.
        leave();
        ScreenTest::TearDown();
        foundation::Reachability::setForcedOffline(false);
        StorageManager::sharedStorageManager().clearParkingZones();
        foundation::Bundle::main().setInfoDictionaryForTesting(savedInfo);
    }

    // On the screen, with no turn of the loop yet: the price list request is still out.
    std::shared_ptr<iPadParkingView> make()
    {
        pane = iPadParkingView::loadFromNib();
        EXPECT_TRUE(pane);
        // A function that returns a value cannot use ASSERT, so a failed load is only noted here,
        // and the null result goes to the caller to stop on.
        if (pane)
            root->view()->addSubview(pane);
        return pane;
    }
    // Running the loop dry need not mean that the price list has arrived, so tests that need the
    // prices call waitForIdle() after this.
    std::shared_ptr<iPadParkingView> load()
    {
        make();
        driver.runUntilIdle();
        return pane;
    }
    // May be called more than once: tests use it between two loads, and TearDown calls it again.
    // Without a pane it only runs the loop.
    void leave()
    {
        if (pane)
            pane->removeFromSuperview();
        pane.reset();
        driver.runUntilIdle();
    }
    // Lets a test count from this point on, leaving out the notices of the load before.
    void resetNotices()
    {
        started = loaded = 0;
        loadedAtCount.clear();
    }
    // Animations follow the manual clock, so it has to be moved before the loop runs; otherwise a
    // popover would stay halfway through opening or closing.
    void settle(double seconds = 1)
    {
        clock.advance(seconds);
        driver.runUntilIdle();
    }
    // Turns of the loop (real waiting for the network, the clock moved for animations) until done.
    bool waitFor(const std::function<bool()>& done, int turns = 600)
    {
        return driver.runTurns(done, turns);
    }
    // Needs a pane. It is true at once when nothing is open and false when the count has not
    // reached 0 after the allowed turns, so callers assert on it.
    bool waitForIdle()
    {
        return waitFor([this] { return pane->activeRequestsCount() == 0; });
    }
    std::vector<std::string> column(const char* key) const
    {
        std::vector<std::string> values;
        for (const auto& row : pane->arrayData())
            values.push_back(row.at(key));
        return values;
    }
    std::vector<std::string> calculatorPrices() const
    {
        std::vector<std::string> values;
        for (const auto& row : pane->pricesForTableMutableArray())
            values.push_back(row.at("price"));
        return values;
    }
    // A set, because the order of the stored records does not matter; it would not show a zone
    // stored twice. No stored details give an empty set.
    std::set<std::string> storedZones() const
    {
        std::set<std::string> zones;
        for (const auto& record : StorageManager::sharedStorageManager().getParkingZonesDetails().value_or(
                 std::vector<store::ObjectRef>{}))
            zones.insert(record->value("pZoneName").stringValue());
        return zones;
    }
    // Scrolls one page width to the right, which brings the calculator's fields and button to
    // where a tap can reach them.
    void showCalculatorPage()
    {
        auto& pages = *pane->parkingSubScreensScrollView;
        pages.setContentOffset({pages.bounds().size.width, 0});
        driver.runUntilIdle();
    }
    ParkingService& parking() { return standin.server().service<ParkingService>(); }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{MondayMorning};
    foundation::Value savedInfo;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<iPadParkingView> pane;
    foundation::ObserverTokenRef startedToken, loadedToken;
    int started = 0, loaded = 0;
    std::vector<int> loadedAtCount;
};

// A whole column without prices, one "-" for each of the nine rows.
const std::vector<std::string> Dashes(9, "-");

} // namespace

TEST_F(iPadParkingViewTest, LoadsWithNineRowsTextsAndOnePriceListRequest)
{
    // Uses make() and not load(), so that the request count and the unpriced rows can be read
    // before the answer comes.
    ASSERT_TRUE(make());
    EXPECT_EQ(pane->activeRequestsCount(), 1);
    EXPECT_TRUE(pane->isRequireToUpdate());
    // The zones skip from P7 to P10, so a row's index is not always its zone number: P10 sits in
    // row 8.
    EXPECT_EQ(column("zone"), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P10"}));
    EXPECT_EQ(column("hour"), Dashes);
    EXPECT_EQ(pane->arrayData()[0].at("type"), "-");
    EXPECT_EQ(pane->arrayData()[1].at("access"), "500 m walk to the terminal");
    EXPECT_EQ(pane->arrayData()[8].at("type"), "Garage");
    EXPECT_EQ(pane->arrayData()[8].at("access"), "50 m walk to the terminal");
    EXPECT_EQ(pane->pricesForTableMutableArray().size(), 9u);
    EXPECT_EQ(pane->rowForZone("P10"), 8);
    EXPECT_EQ(pane->rowForZone("P11"), -1);

    // The two headers, the remark's bold parts, the dates in the airport's time.
    EXPECT_EQ(static_cast<ui::Label*>(pane->viewHeader->viewWithTag(4))->text(), "Per hour");
    EXPECT_EQ(static_cast<ui::Label*>(pane->viewHeader->viewWithTag(8))->text(), "3 weeks");
    EXPECT_EQ(static_cast<ui::Label*>(pane->parkingPricesHeaderView->viewWithTag(4))->text(), "Price");
    ASSERT_TRUE(pane->labelRemark->attributedText());
    const auto& remark = *pane->labelRemark->attributedText();
    const auto bold = remark.string().find("free shuttle bus");
    ASSERT_NE(bold, std::string::npos);
    EXPECT_EQ(remark.attributesAtIndex(bold).font->fontName(), "HelveticaNeue-Bold");
    // Two characters before the phrase lies outside the bold part, which shows that the bold
    // starts at the phrase and does not cover the whole remark.
    EXPECT_EQ(remark.attributesAtIndex(bold - 2).font->fontName(), "HelveticaNeue");
    // The clock stands at 14 December, 10:30, so the stay starts at the same time on the next day
    // and ends one hour later.
    EXPECT_EQ(pane->fromDateAndTimeTextField->text(), "15.12.2026, 10:30");
    EXPECT_EQ(pane->tillDateAndTimeTextField->text(), "15.12.2026, 11:30");

    // The two pages: the calculator one page to the right, the dot following the scroll.
    const double width = pane->parkingSubScreensScrollView->bounds().size.width;
    EXPECT_EQ(pane->parkingSubScreensScrollView->contentSize().width, 2 * width);
    EXPECT_EQ(pane->parkingCalculatorView->frame().origin.x, width);
    showCalculatorPage();
    EXPECT_EQ(pane->parkingPageControl->currentPage(), 1);

    ASSERT_TRUE(waitForIdle());
    // The flag drops once the list has arrived; after a failed request it stays set, as the tests
    // below check.
    EXPECT_FALSE(pane->isRequireToUpdate());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(std::ranges::count(column("hour"), "-"), 0);
}

TEST_F(iPadParkingViewTest, AreaTextsFillTheirRowsAndP11IsNeitherShownNorKept)
{
    // With no kept prices and a failing list every price stays "-".
    parking().setReply(ParkingService::PriceList, ParkingService::Reply::Fault);
    load();
    ASSERT_TRUE(waitForIdle());
    ASSERT_EQ(column("hour"), Dashes);
    ASSERT_TRUE(pane->isRequireToUpdate());

    // P1 and P10 are both here because one is the beginning of the other: "P10 x" must fill row 8
    // and leave row 1 alone, and "P1 x" the reverse.
    struct Case {
        std::optional<std::string> area;
        int row; // -1: no row changes
    } cases[] = {
        {"P10 x", 8},
        {"P1 x", 1},
        {"P11 x", -1},
        {"Korttid", 0}, // no pattern: P0
        {std::nullopt, -1}, // no area at all: skipped
    };
    int price = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.value_or("<none>"));
        // A copy of all rows, so that the loop below can show that the rows not meant by the case
        // kept every value.
        const auto before = pane->arrayData();
        // A new price for each case, 11 for the first and 15 for the last, so a value left from an
        // earlier case cannot pass for the new one.
        const std::string hour = std::to_string(++price);
        pane->authorizedWithData({priceRow(c.area, hour)});
        for (std::size_t row = 0; row < before.size(); ++row) {
            if (int(row) == c.row) {
                EXPECT_EQ(pane->arrayData()[row].at("hour"), hour + ",-");
                EXPECT_EQ(pane->arrayData()[row].at("week3"), "1600,-");
            } else {
                EXPECT_EQ(pane->arrayData()[row], before[row]) << row;
            }
        }
    }
    // P10, P1 and the text without a pattern were kept. The P11 row and the row with no area left
    // nothing in the store.
    EXPECT_EQ(storedZones(), (std::set<std::string>{"P0", "P1", "P10"}));
    EXPECT_FALSE(pane->isRequireToUpdate());

    // A missing price reads "-"; an empty list keeps what is shown and still counts as ended.
    ProxyRow noDay = priceRow("P1 x", "20");
    std::erase_if(noDay, [](const auto& field) { return field.first == "Per_dogn"; });
    // Row 1 had a day price from the "P1 x" case, so this also shows that a field left out
    // overwrites the old value and does not keep it.
    pane->authorizedWithData({noDay});
    EXPECT_EQ(pane->arrayData()[1].at("day"), "-");
    const auto before = pane->arrayData();
    // Set by hand, as no request is really out; the drop to 0 then shows that an empty list counts
    // as an answer.
    pane->setActiveRequestsCount(1);
    pane->authorizedWithData({});
    EXPECT_EQ(pane->arrayData(), before);
    EXPECT_EQ(pane->activeRequestsCount(), 0);
    // Never below 0.
    pane->authorizedWithData({});
    EXPECT_EQ(pane->activeRequestsCount(), 0);
}

TEST_F(iPadParkingViewTest, ACalculatorRunSendsNineRequestsAndReportsLoadedOnceAfterTheLast)
{
    load();
    ASSERT_TRUE(waitForIdle());
    // The load has already posted a notice and sent a request of its own. Both are cleared here,
    // so that the numbers below belong to the calculator run.
    resetNotices();
    standin.server().requestLog().clear();
    // Called directly, so that no reply can come in before the count is read.
    pane->generatePrices();
    EXPECT_EQ(pane->activeRequestsCount(), 9);
    EXPECT_EQ(started, 9);
    // Starting a run puts all the calculator prices back to "-" until the replies fill them in.
    EXPECT_EQ(calculatorPrices(), Dashes);
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(loaded, 1);
    // The notice found the count at 0, so it was posted after the last reply had been taken off.
    EXPECT_EQ(loadedAtCount, std::vector<int>{0});

    std::vector<std::string> houses;
    // A house asked for only without an Authorization header would be left out here and be missing
    // from the nine expected below.
    for (const auto& request : standin.server().requestLog().forPath(ParkingService::Path))
        if (request.param("webService") == ParkingService::Calculator && request.header("Authorization"))
            houses.push_back(element(request.body, "P-Hus_No"));
    // The requests may arrive in any order, so the houses are sorted before they are compared.
    std::ranges::sort(houses);
    EXPECT_EQ(houses, (std::vector<std::string>{"1100", "1101", "1102", "1103", "1104", "1105", "1106", "1107",
                                                "1110"}));
    std::vector<std::string> expected;
    // 3600 seconds is the one-hour stay the date fields start with. RowZones gives the zones in
    // the order of the rows, so the prices line up with the column.
    for (std::size_t zone : iPadParkingView::RowZones)
        expected.push_back(std::to_string(ParkingService::priceOfStay(int(zone), 3600)) + ",-");
    EXPECT_EQ(calculatorPrices(), expected);

    // Replies by house: 1110 prices the P10 row; houses without a row change nothing.
    struct Case {
        // The last two digits are the zone: 1110 is P10 in row 8 and 1100 is P0 in row 0, while
        // 1111 and 1108 belong to zones that have no row. The price 4321.50 loses its decimals and
        // reads "4321,-"; rounding up would give 4322.
        const char* house;
        int row;
    } cases[] = {{"1110", 8}, {"1100", 0}, {"1111", -1}, {"1108", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.house);
        const auto before = calculatorPrices();
        pane->authorizedWithData(calculatorReply(c.house, "4321.50"));
        auto after = before;
        if (c.row >= 0)
            after[std::size_t(c.row)] = "4321,-";
        EXPECT_EQ(calculatorPrices(), after);
    }
}

TEST_F(iPadParkingViewTest, AFailureShowsTheKeptPricesInTheRowsTheFreshListFilled)
{
    // Each case first loads with a working service, which fills the store, then leaves and loads
    // again with the failure on. The second pane has to show the rows of the first.
    struct Case {
        const char* name;
        std::function<void(ParkingService&)> fail;
    } cases[] = {
        {"fault", [](ParkingService& parking) { parking.setReply(ParkingService::PriceList, ParkingService::Reply::Fault); }},
        {"offline at load", [](ParkingService&) { foundation::Reachability::setForcedOffline(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StorageManager::sharedStorageManager().clearParkingZones();
        parking().reset();
        foundation::Reachability::setForcedOffline(false);
        load();
        ASSERT_TRUE(waitForIdle());
        const auto fresh = pane->arrayData();
        ASSERT_EQ(std::ranges::count(column("hour"), "-"), 0);
        EXPECT_EQ(storedZones().count("P11"), 0u);
        leave();

        c.fail(parking());
        resetNotices();
        // The request is sent either way; its failure comes on a later turn.
        ASSERT_TRUE(make());
        EXPECT_EQ(pane->activeRequestsCount(), 1);
        ASSERT_TRUE(waitForIdle());
        EXPECT_EQ(pane->arrayData(), fresh);
        // Kept prices fill the rows but do not count as an update, so the pane still asks for a
        // new list.
        EXPECT_TRUE(pane->isRequireToUpdate());
        // A failed request ends the loading like a good one, with a single notice.
        EXPECT_EQ(loaded, 1);
        leave();
    }
}

TEST_F(iPadParkingViewTest, TheDatePopoverFollowsItsFieldsAndLetsThemAndTheButtonBeTouched)
{
    load();
    ASSERT_TRUE(waitForIdle());
    showCalculatorPage();
    auto& picker = *pane->parkingCalculatorDatePicker;
    auto& from = *pane->fromDateAndTimeTextField;
    auto& till = *pane->tillDateAndTimeTextField;

    ASSERT_TRUE(driver.tap(from));
    settle();
    // The tap opens the popover in place of text entry, so the field must not be left in editing.
    EXPECT_FALSE(from.isEditing());
    ASSERT_TRUE(pane->datePopover());
    EXPECT_TRUE(pane->datePopover()->isPopoverVisible());
    EXPECT_EQ(pane->datePopover()->popoverArrowDirection(), unsigned(ui::PopoverArrowDirectionDown));
    // The picker's tag names the field it is working for and goes back to 0 when the popover
    // closes, so it tells which date a change belongs to.
    EXPECT_EQ(picker.tag(), iPadParkingView::FromFieldTag);
    EXPECT_EQ(picker.date(), pane->fromDateAndTimeDate);

    // The same field again hides it; the till field moves it there, on the till date.
    ASSERT_TRUE(driver.tap(from));
    settle();
    EXPECT_EQ(picker.tag(), 0);
    EXPECT_FALSE(pane->datePopover()->isPopoverVisible());
    ASSERT_TRUE(driver.tap(from));
    settle();
    const auto* popover = pane->datePopover();
    const double fromX = popover->popoverView()->frame().origin.x;
    ASSERT_TRUE(driver.tap(till));
    settle();
    // The popover is moved and not made anew: the pointer taken before is still the pane's
    // popover.
    EXPECT_EQ(pane->datePopover(), popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(picker.tag(), iPadParkingView::TillFieldTag);
    EXPECT_EQ(picker.date(), pane->tillDateAndTimeDate);
    const ui::Rect tillInWindow = till.convertRect(till.bounds(), nullptr);
    // With the arrow pointing down, the popover stands above the field and its bottom edge meets
    // the field's top. The field is converted to window coordinates for this, since the popover's
    // frame is compared there.
    EXPECT_EQ(popover->popoverView()->frame().maxY(), tillInWindow.minY());
    EXPECT_EQ(popover->popoverView()->frame().origin.x, fromX); // both fields share their left edge

    // A picked date changes only the till field.
    picker.setDate(pane->tillDateAndTimeDate.addingTimeInterval(2 * 3600));
    // The event is sent here because the test sets the date in code, with no touch on the picker.
    // Two hours after 11:30 gives the 13:30 expected below.
    picker.sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(till.text(), "15.12.2026, 13:30");
    EXPECT_EQ(from.text(), "15.12.2026, 10:30");

    // The calculator button works through the popover and hides it.
    ASSERT_TRUE(driver.tap(*pane->generatePricesButton));
    settle();
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(picker.tag(), 0);
    ASSERT_TRUE(waitForIdle());
    // The tap reached the button under the open popover and started a run: all the prices are
    // filled in.
    EXPECT_EQ(std::ranges::count(calculatorPrices(), "-"), 0);

    // A touch elsewhere closes it; it is kept for the next field.
    ASSERT_TRUE(driver.tap(till));
    settle();
    driver.tap(ui::Point{700, 1000});
    settle();
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(picker.tag(), 0);
    EXPECT_EQ(pane->datePopover(), popover);
    ASSERT_TRUE(waitForIdle());
}

TEST_F(iPadParkingViewTest, TheInfoButtonShowsTheParkingMessageAndTheBookingButtonTheBookingSite)
{
    load();
    ASSERT_TRUE(driver.tap(*pane->buttonInfo));
    settle();
    ASSERT_TRUE(pane->infoPopover());
    EXPECT_TRUE(pane->infoPopover()->isPopoverVisible());
    EXPECT_EQ(pane->infoPopover()->popoverArrowDirection(), unsigned(ui::PopoverArrowDirectionRight));
    // The cast gives null if the popover holds another kind of controller, and the next line stops
    // the test before it is used.
    auto* message = dynamic_cast<iPadMessageViewController*>(pane->infoPopover()->contentViewController().get());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->mType(), "parking");
    EXPECT_EQ(message->mClickButton->frame(), iPadParkingView::InfoLinkFrame);
    driver.tap(ui::Point{20, 1000});
    settle();
    // Unlike the date popover, which is kept for the next field, this one is let go when it
    // closes.
    EXPECT_FALSE(pane->infoPopover());

    ASSERT_TRUE(driver.tap(*pane->onlineBookingButton));
    // Stops the test when no address was opened, because back() on an empty list is undefined.
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), ParkingViewController::onlineBookingURL());
    ASSERT_TRUE(waitForIdle());
}

TEST_F(iPadParkingViewTest, AReloadWithRequestsOutKeepsTheReplacedClientsUntilTheyAnswer)
{
    // No turn of the loop between the calls: every request is still out when the next call comes.
    ASSERT_TRUE(make());
    pane->generatePrices();
    // One request for the price list and nine for the calculator run.
    ASSERT_EQ(pane->activeRequestsCount(), 10);
    resetNotices();

    // As the hub does before it shows the pane: new clients, the old ones' ten requests still out.
    pane->reloadParkingInfoFromSOAP();
    // The ten old requests plus the new price list request. Reloading neither cancels the old ones
    // nor takes them off the count.
    EXPECT_EQ(pane->activeRequestsCount(), 11);
    // The price list client and the calculator client, both replaced while their requests were
    // still out.
    EXPECT_EQ(pane->retiredClientCount(), 2u);
    EXPECT_EQ(loaded, 0);

    ASSERT_TRUE(waitForIdle());
    // All eleven answers, from old and new clients together, give one notice at the end.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(loadedAtCount, std::vector<int>{0});
    EXPECT_EQ(pane->retiredClientCount(), 0u);
    // No calculator run was started on the new client, so these prices came in through the
    // replaced one.
    EXPECT_EQ(std::ranges::count(calculatorPrices(), "-"), 0);
    EXPECT_EQ(std::ranges::count(column("hour"), "-"), 0);

    // A run on the new client drops the old run's requests still out, off the count.
    pane->generatePrices();
    pane->reloadParkingInfoFromSOAP();
    pane->generatePrices();
    // The first run makes 9, the reload adds a price list request for 10, and the second run drops
    // the old nine and sends nine new ones: 10 again.
    EXPECT_EQ(pane->activeRequestsCount(), 10);
    // With its requests dropped the old calculator client has nothing left to wait for, so it is
    // not kept.
    EXPECT_EQ(pane->retiredClientCount(), 0u);
    resetNotices();
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(loaded, 1);
}

TEST_F(iPadParkingViewTest, AServiceCountsItsOpenRequests)
{
    // Counts a result and a failure alike, since this test asks only whether a request ended, not
    // how. It is declared before the service, which holds a pointer to it, and so is destroyed
    // after it.
    struct Silent : ProxyDelegate {
        int outcomes = 0;
        void authorizedWithData(const std::vector<ProxyRow>&) override { ++outcomes; }
        void failedWithReason(const std::string&) override { ++outcomes; }
        void disconnected() override {}
    } delegate;
    // Slows the replies down so that all three requests are still open when they are counted.
    standin.server().faults().set(ParkingService::Path, {.delayMs = 200});
    ProxyService service(ProxyService::calculatorURL(), ProxyService::CalculatorNamespace, ProxyService::userName(),
                         ProxyService::password(), &delegate);
    EXPECT_EQ(service.openRequestCount(), 0u);
    // Only the first request is kept, to cancel it. The other two stay open although their return
    // values are dropped, as the count of 3 shows.
    auto first = service.authorizeWithQualification("0007001", "1100", MondayMorning, MondayMorning, "ServicePrice");
    service.authorizeWithQualification("0007001", "1101", MondayMorning, MondayMorning, "ServicePrice");
    service.authorizeWithQualification("0007001", "1102", MondayMorning, MondayMorning, "ServicePrice");
    EXPECT_EQ(service.openRequestCount(), 3u);
    first->cancel();
    EXPECT_EQ(service.openRequestCount(), 2u);
    // Two outcomes are waited for, not three: the cancelled request left the count at once and is
    // not expected to report to the delegate.
    ASSERT_TRUE(waitFor([&] { return delegate.outcomes == 2; }));
    EXPECT_EQ(service.openRequestCount(), 0u);
}

TEST_F(iPadParkingViewTest, PicturesOfThePriceTableAndTheCalculatorAfterARun)
{
    // On the hub's dark ground, with the kept prices and a run's prices.
    root->view()->setBackgroundColor(ui::Color::rgb255(33, 33, 33));
    load();
    ASSERT_TRUE(waitForIdle());
    // The calculator page is brought into view before the run, so the picture shows its prices.
    showCalculatorPage();
    pane->generatePrices();
    ASSERT_TRUE(waitForIdle());
    ASSERT_TRUE(driver.tap(*pane->fromDateAndTimeTextField));
    // Lets the popover finish opening. The clock is set by hand, so the dates in the picture are
    // the same on each run.
    settle();
    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("transport", "ipad-parking-calculator")));
}
