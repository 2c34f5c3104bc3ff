// The phone list of shops or restaurants against the stand-in: the tabs and the allowances button
// across the first and a later load of a run and every way the screen's request ends (locked only
// while it runs, also when a page covers the list mid-load), the stored list kept by every fault,
// the case-blind order, what rows open, and the restaurants' screen without the allowances.

#include "ShopListTestSupport.h"

#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/QuotasViewController.h"
#include "shopping/ShopCategoryIcon.h"
#include "shopping/ShopDetailViewController.h"
#include "shopping/ShopViewController.h"
#include "tests/support/ScreenHarness.h"

#include <fstream>
#include <sstream>

namespace {

using shoplisttest::Outcome;

// Drives one shop or restaurant list at a time in a test window. The list support supplies stored
// records, shaped replies and the wait for a request's end, and the screen harness supplies the
// window and the driver. A test prepares the store, the ShopLoaded setting and the reply before it
// calls open, because opening already starts the request. The control checks then read the lock
// state of the tabs and the allowances button, and row lays the table out before it hands over a
// cell.
class ShopViewTest : public shoplisttest::ShopListTest, public testsupport::ScreenHarness {
protected:
    // Opens the screen as the home screen does; the view loads (and the request starts) at once.
    std::shared_ptr<ShopViewController> open(bool isShop)
    {
        auto screen = std::make_shared<ShopViewController>("ShopView", isShop);
        // Not waiting is what lets a test see the stored records, the spinner and the locked
        // controls before the reply has come in.
        show(screen, Wait::None);
        return screen;
    }
    static std::vector<TaggedButton*> controlsOf(const ShopViewController& screen)
    {
        // The tabs are found by their tags: 2 is the domestic area, which is selected at opening,
        // 3 is abroad (Utland) and 4 is arrival (Ankomst).
        return {screen.tab(2), screen.tab(3), screen.tab(4)};
    }
    static bool allEnabled(const ShopViewController& screen)
    {
        bool enabled = screen.mQuotasButton->isEnabled();
        // A missing tab makes the result false instead of crashing the test.
        for (auto* tab : controlsOf(screen))
            enabled = enabled && tab && tab->isEnabled();
        return enabled;
    }
    // Not the opposite of allEnabled: with some controls locked and some not, or with a tab
    // missing, both give false. A half-locked screen therefore fails whichever of the two a test
    // expects.
    static bool allDisabled(const ShopViewController& screen)
    {
        bool disabled = !screen.mQuotasButton->isEnabled();
        for (auto* tab : controlsOf(screen))
            disabled = disabled && tab && !tab->isEnabled();
        return disabled;
    }
    // The name label of a row on screen.
    std::shared_ptr<ui::TableViewCell> row(ShopViewController& screen, int index)
    {
        // Pending layout has to run first, so that the table has its rows when the cell is asked
        // for.
        driver.runUntilIdle();
        return screen.mTable->cellForRowAtIndexPath({0, index});
    }
};

// The expected order ignores case and puts Å before æ and Ø, unlike the Norwegian alphabet, where
// Å comes last. With case counted, "ærlig design" would not stand between the two capitals.
const std::vector<std::string> DomesticShops{"Avis og bok", "Kiosken", "Åpent Elektronikk", "ærlig design",
                                             "Øyeblikk Gaver"};

// Runs every listed outcome with the ShopLoaded setting at 0 and at 1, twelve passes in all. Each
// pass checks the screen twice: right after opening, and again once the load has reported its end.
TEST_F(ShopViewTest, ControlsAreLockedOnlyWhileTheFirstLoadRunsWhateverItsEnd)
{
    // Sent with "Zeta" before "alfa", so the list has to sort the reply itself, and without regard
    // to case, to show "alfa" first.
    const std::string fresh = listOf({{201, "Butikk", "Innland", "Zeta", "Bar"}, {202, "Butikk", "Innland", "alfa", "Bar"}});
    for (long shopLoaded : {0L, 1L}) {
        for (Outcome outcome : {Outcome::Offline, Outcome::Success, Outcome::Unreadable, Outcome::ServerError,
                                Outcome::RefusedLogin, Outcome::Dropped}) {
            SCOPED_TRACE(std::string(shoplisttest::name(outcome)) + ", ShopLoaded " + std::to_string(shopLoaded));
            // A successful pass leaves only the two fresh shops in the store, so the default ones
            // are put back before each pass.
            storeDefaultShops();
            Utils::setSettingsInt("ShopLoaded", shopLoaded);
            // Must come before open, which sends the request at once.
            shape(outcome, fresh);
            auto screen = open(true);

            // At once: the stored records of the domestic tab, sorted; locked only for a first load.
            EXPECT_EQ(names(screen->data()), DomesticShops);
            EXPECT_TRUE(screen->tab(2)->isSelected());
            // Offline is the one outcome without a request: no spinner, no lock, and the message
            // about the connection is there from the start.
            const bool loading = outcome != Outcome::Offline;
            EXPECT_EQ(screen->model().isLoading(), loading);
            EXPECT_EQ(!screen->mLoading->isHidden(), loading) << "the spinner runs with the request";
            // Both conditions are needed for the lock. With ShopLoaded at 1 the request still runs
            // and the spinner turns, but the user can go on using the stored list.
            if (loading && shopLoaded == 0)
                EXPECT_TRUE(allDisabled(*screen));
            else
                EXPECT_TRUE(allEnabled(*screen));
            EXPECT_EQ(screen->mNoInternet->isHidden(), loading);
            if (!loading) {
                EXPECT_EQ(screen->mNoInternet->text(), "No internet connection. The list may not be up to date.");
            }

            // The offline pass goes through this wait too, so a load that never starts must also
            // report its end.
            ASSERT_TRUE(waitForReport(screen->model()));
            EXPECT_TRUE(allEnabled(*screen)) << "every end unlocks";
            EXPECT_TRUE(screen->mLoading->isHidden());
            if (outcome == Outcome::Success) {
                EXPECT_EQ(names(screen->data()), (std::vector<std::string>{"alfa", "Zeta"}));
                // Two records, not the default ones plus two: a good reply replaces the stored
                // shops.
                EXPECT_EQ(storedShops(), 2u);
            } else {
                EXPECT_EQ(names(screen->data()), DomesticShops);
                EXPECT_EQ(storedShops(), std::size_t(standin::AirportListService::DefaultShopCount))
                    << "a fault leaves the stored list alone";
            }
            // Offline leaves the setting as it was, a failure writes 0 even over a 1, and any
            // other end writes 1. After a ServerError with ShopLoaded at 1 the setting is
            // therefore 0, and the next load locks the controls again like a first one.
            const long expectedLoaded = outcome == Outcome::Offline ? shopLoaded : shoplisttest::isFailure(outcome) ? 0 : 1;
            EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), expectedLoaded);
            // A failure keeps the old rows but says so in the label that also carries the offline
            // message; the wording tells the two apart.
            if (shoplisttest::isFailure(outcome)) {
                EXPECT_FALSE(screen->mNoInternet->isHidden());
                EXPECT_EQ(screen->mNoInternet->text(), "The list could not be updated. Please try again later.");
            } else if (outcome != Outcome::Offline) {
                EXPECT_TRUE(screen->mNoInternet->isHidden());
            }
            close();
            // The forced state outlasts the screen, so it is lifted here; otherwise the outcomes
            // after Offline would never send a request.
            foundation::Reachability::setForcedOffline(false);
        }
    }
}

// Covers the list while its first load is still waiting, once through the row and once through the
// row's information button. Both ways have to end the load, unlock the controls and leave the
// store as it was.
TEST_F(ShopViewTest, APageOpenedMidLoadCancelsTheRequestAndUnlocks)
{
    const std::string path = standin::AirportListService::path("shop", "en");
    // Were this reply let through, the list would hold the single shop "Ny", which the checks on
    // the count and the names would notice.
    lists().setReply("shop", listOf({{201, "Butikk", "Innland", "Ny", "Bar"}}));
    for (bool fromInfoButton : {false, true}) {
        SCOPED_TRACE(fromInfoButton ? "information button" : "row");
        storeDefaultShops();
        Utils::setSettingsInt("ShopLoaded", 0);
        // The delay of two seconds keeps the request open while the detail page is brought up.
        standin.server().faults().set(path, {.delayMs = 2000});
        auto screen = open(true);
        ASSERT_TRUE(screen->model().isLoading());
        // Shows that the controls really were locked, so that the later check for unlocked
        // controls proves a change.
        ASSERT_TRUE(allDisabled(*screen));

        // The detail of "Avis og bok" covers the list before the reply is in.
        auto cell = row(*screen, 0);
        ASSERT_TRUE(cell);
        if (fromInfoButton) {
            // Tag 5 is the information button inside the cell.
            ASSERT_TRUE(driver.tap(*cell->viewWithTag(5)));
        }
        else
            screen->didSelectRowAtIndexPath(*screen->mTable, {0, 0});
        driver.runUntilIdle();
        ASSERT_TRUE(dynamic_cast<ShopDetailViewController*>(screen->presentedViewController()));
        EXPECT_FALSE(screen->model().isLoading());
        EXPECT_TRUE(screen->mLoading->isHidden()) << "the spinner stops";
        EXPECT_TRUE(allEnabled(*screen));

        // Nothing reaches the screen or the store.
        settle();
        // The count, the names and the setting must all be untouched. ShopLoaded stays 0, so a
        // cancelled load does not count as a first load done, and the next opening locks again.
        EXPECT_EQ(storedShops(), std::size_t(standin::AirportListService::DefaultShopCount));
        EXPECT_EQ(names(screen->data()), DomesticShops);
        EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), 0);
        screen->dismissViewController(false);
        close();
        // The fault belongs to the path, not to the screen, so it would also delay later requests
        // for the list.
        standin.server().faults().clear(path);
    }
}

// Stores a reply directly and reads it back through the tabs, with no request that could replace
// the records.
TEST_F(ShopViewTest, TabsListTheirAreaInCaseBlindOrder)
{
    foundation::Reachability::setForcedOffline(true);
    // Eight shops abroad test the order, and one arrival shop tests the last tab. The restaurant
    // "Kafé" is also abroad but must not show among the shops. No record is domestic, which leaves
    // the first tab empty.
    ASSERT_TRUE(ShopRequest::storeReply(
        listOf({{1, "Butikk", "Utland", "b", "Bar"}, {2, "Butikk", "Utland", "Øl", "Bar"}, {3, "Butikk", "Utland", "A", "Bar"},
                {4, "Butikk", "Utland", "ærlig", "Bar"}, {5, "Butikk", "Utland", "Ærfugl", "Bar"},
                {6, "Butikk", "Utland", "åpen", "Bar"}, {7, "Butikk", "Utland", "Zebra", "Bar"},
                {8, "Butikk", "Utland", "øst", "Bar"}, {9, "Serveringssted", "Utland", "Kafé", "Bar"},
                {10, "Butikk", "Ankomst", "Ankomstbutikk", "Bar"}}),
        true, ShopRequest::entriesXPath(true)));
    auto screen = open(true);
    driver.runUntilIdle();
    EXPECT_TRUE(screen->data().empty());
    // An empty tab while offline keeps the connection message; "No products found" is for an area
    // found empty after a load.
    EXPECT_EQ(screen->mNoInternet->text(), "No internet connection. The list may not be up to date.");

    ASSERT_TRUE(driver.tap(*screen->tab(3)));
    EXPECT_TRUE(screen->tab(3)->isSelected());
    EXPECT_FALSE(screen->tab(2)->isSelected());
    // Upper and lower case mix freely: "b" comes before "Zebra", and "Ærfugl" before "ærlig"
    // because f comes before l.
    EXPECT_EQ(names(screen->data()),
              (std::vector<std::string>{"A", "b", "Zebra", "åpen", "Ærfugl", "ærlig", "Øl", "øst"}));
    ASSERT_TRUE(driver.tap(*screen->tab(4)));
    EXPECT_EQ(names(screen->data()), std::vector<std::string>{"Ankomstbutikk"});

    // The selected tab does nothing, not even reread the store.
    ASSERT_TRUE(ShopRequest::storeReply(listOf({}), true, ShopRequest::entriesXPath(true)));
    // The store has just been emptied, so a reread would clear the list; the old row staying
    // proves that the tap was ignored.
    ASSERT_TRUE(driver.tap(*screen->tab(4)));
    EXPECT_EQ(names(screen->data()), std::vector<std::string>{"Ankomstbutikk"});
}

TEST_F(ShopViewTest, RowsShowIconNameAndCategoryAndOpenTheirPage)
{
    foundation::Reachability::setForcedOffline(true);
    auto screen = open(true);
    ASSERT_TRUE(driver.tap(*screen->tab(3)));
    // International shops: Duft, Optikeren, Tid og Stein, Tollfri Nord.
    ASSERT_EQ(names(screen->data()), (std::vector<std::string>{"Duft", "Optikeren", "Tid og Stein", "Tollfri Nord"}));
    // One expected row each; the index is both the position in the sorted list and the marker its
    // information button must carry.
    struct Row {
        int index;
        const char* icon;
        const char* category;
    } rows[] = {{0, "shops_icon_perfume_cosmetics_iPhone.png", "Parfyme og kosmetikk"},
                {1, ShopCategoryIcon::GeneralIconName, "Optiker"}, // no icon of its own

                {2, "shops_icon_watches_jewerly_iPhone.png", "Klokker og smykker"},
                {3, "shops_icon_duty_free_iPhone.png", "duty free"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.category);
        auto cell = row(*screen, r.index);
        ASSERT_TRUE(cell);
        auto* icon = dynamic_cast<ui::ImageView*>(cell->viewWithTag(1));
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->isHidden());
        EXPECT_TRUE(cell->viewWithTag(2)->isHidden()) << "the restaurants' icon";
        EXPECT_EQ(icon->image(), ui::Image::imageNamed(r.icon));
        // Two missing pictures would compare equal in the check before, so the picture must also
        // exist.
        EXPECT_TRUE(icon->image());
        EXPECT_EQ(dynamic_cast<ui::Label*>(cell->viewWithTag(4))->text(), r.category);
        // The marker ties the button to its row, which is how a tap on the button can open the
        // same page as the row.
        EXPECT_EQ(dynamic_cast<TaggedButton*>(cell->viewWithTag(5))->marker(), r.index);
    }

    // The duty-free shop opens the catalogue's stores in a navigation controller, from the row and
    // from its information button; another shop its page.
    for (bool fromInfoButton : {false, true}) {
        // The cell is fetched anew on each pass, since the list has been covered and uncovered in
        // between.
        auto cell = row(*screen, 3);
        if (fromInfoButton) {
            ASSERT_TRUE(driver.tap(*cell->viewWithTag(5)));
        }
        else
            screen->didSelectRowAtIndexPath(*screen->mTable, {0, 3});
        driver.runUntilIdle();
        auto* navigation = dynamic_cast<ui::NavigationController*>(screen->presentedViewController());
        ASSERT_TRUE(navigation);
        EXPECT_TRUE(dynamic_cast<DutyFreeStoresViewController*>(navigation->viewControllers().front().get()));
        screen->dismissViewController(false);
        driver.runUntilIdle();
    }
    screen->didSelectRowAtIndexPath(*screen->mTable, {0, 2});
    driver.runUntilIdle();
    auto* detail = dynamic_cast<ShopDetailViewController*>(screen->presentedViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->mIsShop());
    ASSERT_TRUE(detail->mShop());
    // The id shows that row 2 opened its own record, "Tid og Stein", and not just some detail
    // page.
    EXPECT_EQ(detail->mShop()->id(), 110);
    screen->dismissViewController(false);
    driver.runUntilIdle();

    // The allowances, with the duty-free button.
    ASSERT_FALSE(screen->mQuotasButton->isHidden());
    ASSERT_FALSE(screen->rightDevidor->isHidden());
    ASSERT_TRUE(driver.tap(*screen->mQuotasButton));
    driver.runUntilIdle();
    auto* quotas = dynamic_cast<QuotasViewController*>(screen->presentedViewController());
    ASSERT_TRUE(quotas);
    // From here the allowances page offers the way to the duty-free shop; opened from the
    // catalogue it does not.
    EXPECT_TRUE(quotas->showDutyFreeButton());
    screen->dismissViewController(false);
    driver.runUntilIdle();

    std::stringstream events;
    // A missing or empty log leaves the stream's text empty, so the check for the event fails
    // rather than passing unnoticed.
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("SHOPPING_SCREEN_OPENED"), std::string::npos);
    EXPECT_TRUE(driver.findView("SHOPPING")) << driver.screenText();
}

// The same screen class opened with false: the title, the icon view, the logged event and the kind
// of detail page all follow from that one flag.
TEST_F(ShopViewTest, RestaurantsHaveTheirOwnIconsAndNoAllowances)
{
    foundation::Reachability::setForcedOffline(true);
    auto screen = open(false);
    driver.runUntilIdle();
    EXPECT_TRUE(driver.findView("RESTAURANTS")) << driver.screenText();
    EXPECT_TRUE(screen->mQuotasButton->isHidden());
    // The divider goes with the button; left alone it would separate nothing.
    EXPECT_TRUE(screen->rightDevidor->isHidden());
    ASSERT_EQ(names(screen->data()), (std::vector<std::string>{"Burger Express", "Kaf'en"}));
    auto cell = row(*screen, 1);
    // Restaurants use the image view with tag 2 and hide the one with tag 1, the reverse of the
    // shops' rows.
    auto* icon = dynamic_cast<ui::ImageView*>(cell->viewWithTag(2));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->isHidden());
    EXPECT_TRUE(cell->viewWithTag(1)->isHidden());
    EXPECT_EQ(icon->image(), ui::Image::imageNamed("shops_icon_coffeeshop_iPhone.png"));

    screen->didSelectRowAtIndexPath(*screen->mTable, {0, 1});
    driver.runUntilIdle();
    auto* detail = dynamic_cast<ShopDetailViewController*>(screen->presentedViewController());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->mIsShop());

    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("RESTAURANT_SCREEN_OPENED"), std::string::npos);
}

TEST_F(ShopViewTest, AnEmptyAreaAfterLoadingSaysSo)
{
    // The only shop is abroad, so the load succeeds while the selected domestic tab has nothing to
    // show.
    lists().setReply("shop", listOf({{1, "Butikk", "Utland", "Bare utland", "Bar"}}));
    auto screen = open(true);
    ASSERT_TRUE(waitForReport(screen->model()));
    EXPECT_TRUE(screen->data().empty());
    // The label is not only for connection trouble: it also shows after a good load when the
    // selected area is empty.
    EXPECT_FALSE(screen->mNoInternet->isHidden());
    EXPECT_EQ(screen->mNoInternet->text(), "No products found");
}

} // namespace
