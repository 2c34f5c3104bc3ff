// The tablet list of shops or restaurants against the stand-in: two shops a row (an odd count
// hides the last button), a fresh request each appearance with the tabs locked only while a first
// load runs, the arrivals tab and the allowances panel kept across a visit elsewhere, the
// duty-free catalogue's call for the allowances heard by the shops alone, and what the buttons open.

#include "ShopListTestSupport.h"

#include "core/TabletShell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shopping/iPadDutyFreeViewController.h"
#include "shopping/iPadShopButtonView.h"
#include "shopping/iPadShopDetailView.h"
#include "shopping/ShopCategoryIcon.h"
#include "shopping/iPadShoppingViewController.h"
#include "tests/support/ScreenHarness.h"

namespace {

using shoplisttest::Outcome;

class iPadShoppingTest : public shoplisttest::ShopListTest, public testsupport::ScreenHarness {
protected:
    iPadShoppingTest()
        : ScreenHarness(testsupport::Device::Tablet)
    {
    }
    // Runs before the members are destroyed, so the window is closed while the other controller
    // still exists.
    ~iPadShoppingTest() override
    {
        close();
    }

    // Puts the screen on the window (it appears) and lets it take its place.
    void show(const std::shared_ptr<iPadShoppingViewController>& screen)
    {
        // Returns without waiting, so a test can look at the locked controls and the running load
        // before the reply comes. The harness's own show() is hidden by this one and needs its
        // full name.
        ScreenHarness::show(screen, Wait::None);
    }
    // As the container does when another content screen is chosen.
    void leave()
    {
        // Replacing the root makes the shopping screen disappear. The test's own pointer keeps the
        // screen alive, so a later show() brings back the same object with its state.
        window->setRootViewController(other);
        driver.runUntilIdle();
    }
    // True only when the allowances button and tabs 2, 3 and 4 all have the state asked for. A
    // mixed state or a missing tab gives false for either value, so a false answer does not mean
    // the opposite state holds.
    static bool controlsEnabled(const iPadShoppingViewController& screen, bool enabled)
    {
        bool all = screen.mQuotasButton->isEnabled() == enabled;
        for (int tag : {2, 3, 4})
            all = all && screen.tab(tag) && screen.tab(tag)->isEnabled() == enabled;
        return all;
    }
    // The two buttons of a row.
    std::pair<iPadShopButtonView*, iPadShopButtonView*> buttons(iPadShoppingViewController& screen, int row)
    {
        // Pending layout has to run first, as the table may have no cell for the row before that.
        // Without a cell both pointers are null, and callers assert on them before use.
        driver.runUntilIdle();
        auto cell = screen.mTable->cellForRowAtIndexPath({0, row});
        if (!cell)
            return {nullptr, nullptr};
        return {dynamic_cast<iPadShopButtonView*>(cell->viewWithTag(1)),
                dynamic_cast<iPadShopButtonView*>(cell->viewWithTag(2))};
    }
    static bool listShown(iPadShoppingViewController& screen)
    {
        // Both halves are needed: the list counts as shown only if its container is visible and
        // the allowances panel is not lying in its place.
        return !screen.view()->viewWithTag(iPadShoppingViewController::ListContainerTag)->isHidden()
            && screen.mQuotasView->isHidden();
    }

    std::shared_ptr<ui::ViewController> other = std::make_shared<ui::ViewController>();
};

TEST_F(iPadShoppingTest, EachAppearanceAsksAgainAndUnlocksOnEveryEnd)
{
    // One screen serves all twelve rounds, two values of ShopLoaded times six outcomes, so every
    // show() after the first is a return to a screen that already has state.
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    for (long shopLoaded : {0L, 1L}) {
        for (Outcome outcome : {Outcome::Offline, Outcome::Success, Outcome::Unreadable, Outcome::ServerError,
                                Outcome::RefusedLogin, Outcome::Dropped}) {
            SCOPED_TRACE(std::string(shoplisttest::name(outcome)) + ", ShopLoaded " + std::to_string(shopLoaded));
            // A successful round replaces the stored shops with the single one of its reply, so
            // the default list is put back before each round.
            storeDefaultShops();
            Utils::setSettingsInt("ShopLoaded", shopLoaded);
            shape(outcome, listOf({{201, "Butikk", "Innland", "Ny butikk", "Bar"}}));
            // Requests are counted before the screen appears, because the check further down is
            // that the number grows, not that it has a certain value.
            const auto asked = standin.server().requestLog().forPath(standin::AirportListService::path("shop", "en")).size();
            show(screen);
            const bool loading = outcome != Outcome::Offline;
            EXPECT_EQ(screen->model().isLoading(), loading);
            // Locked controls are expected only when a load runs and ShopLoaded is 0. With
            // Success, for example, the round for 0 starts locked and the round for 1 starts
            // unlocked; Offline starts no load and is unlocked in both.
            EXPECT_TRUE(controlsEnabled(*screen, !(loading && shopLoaded == 0)));
            EXPECT_TRUE(screen->mNoInternet->isHidden()) << "offline the stored list shows without a word";
            // The five stored shops of the first tab are there at once, even while a request is on
            // its way.
            EXPECT_EQ(screen->data().size(), 5u);

            ASSERT_TRUE(waitForReport(screen->model()));
            EXPECT_TRUE(controlsEnabled(*screen, true));
            EXPECT_TRUE(screen->mLoading->isHidden());
            if (loading) {
                EXPECT_GT(standin.server().requestLog().forPath(standin::AirportListService::path("shop", "en")).size(),
                          asked) << "asked again";
            }
            // Only a readable reply changes the list. After any other outcome the store must still
            // hold the whole default list, so a failed load never empties it.
            if (outcome == Outcome::Success)
                EXPECT_EQ(names(screen->data()), std::vector<std::string>{"Ny butikk"});
            else
                EXPECT_EQ(storedShops(), std::size_t(standin::AirportListService::DefaultShopCount));
            EXPECT_EQ(screen->mNoInternet->isHidden(), !shoplisttest::isFailure(outcome));
            // Leaving makes the next show() a new appearance. The forced offline state is set
            // through a static call and so outlasts the screen; it is lifted here so that the next
            // round starts online.
            leave();
            foundation::Reachability::setForcedOffline(false);
        }
    }

    // Leaving mid-load cancels: the spinner stops and the controls unlock.
    storeDefaultShops();
    // ShopLoaded is back at 0 because only a first load locks the controls, and it is their
    // unlocking that is checked here.
    Utils::setSettingsInt("ShopLoaded", 0);
    // Clears what the last outcome left on the server before the delay is set. The two seconds
    // keep the load running until leave() is called.
    standin.server().reset();
    standin.server().faults().set(standin::AirportListService::path("shop", "en"), {.delayMs = 2000});
    show(screen);
    ASSERT_TRUE(controlsEnabled(*screen, false));
    leave();
    EXPECT_FALSE(screen->model().isLoading());
    EXPECT_TRUE(screen->mLoading->isHidden());
    EXPECT_TRUE(controlsEnabled(*screen, true));
}

TEST_F(iPadShoppingTest, TwoShopsARowWithTheLastAloneForAnOddCount)
{
    // Without a connection no load starts, so the rows come from the default shops alone and
    // cannot change during the checks.
    foundation::Reachability::setForcedOffline(true);
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    show(screen);
    driver.runUntilIdle();
    // Domestic shops: five, in three rows.
    ASSERT_EQ(screen->data().size(), 5u);
    // Row r holds shops 2r and 2r + 1. Five shops need three rows, and the last row has shop 4 on
    // the left and nothing for the right, whose button is hidden rather than left with another
    // shop's content.
    EXPECT_EQ(screen->mTable->numberOfRowsInSection(0), 3);
    auto [left, right] = buttons(*screen, 2);
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->isHidden());
    EXPECT_EQ(left->shop()->name(), "Øyeblikk Gaver");
    EXPECT_TRUE(right->isHidden());
    auto [first, second] = buttons(*screen, 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->shopNameLabel->text(), "Avis og bok");
    EXPECT_EQ(second->shopNameLabel->text(), "Kiosken");
    EXPECT_FALSE(second->isHidden());
    EXPECT_EQ(first->shopLogoImageView->image(), ui::Image::imageNamed("shops_icon_books_iPhone.png"));

    // The list's title, and the area's name 10 points after its text.
    auto* title = dynamic_cast<ui::Label*>(screen->view()->viewWithTag(iPadShoppingViewController::ListTitleTag));
    auto* area = dynamic_cast<ui::Label*>(screen->view()->viewWithTag(iPadShoppingViewController::AreaNameTag));
    EXPECT_EQ(title->text(), "Shopping");
    EXPECT_EQ(area->text(), "Domestic");
    // Strictly more than 10, since the width of the title's text comes on top of the gap.
    EXPECT_GT(area->frame().x(), title->frame().x() + 10);
    ASSERT_TRUE(driver.tap(*screen->tab(4)));
    EXPECT_EQ(area->text(), "Arrivals");
    EXPECT_EQ(names(screen->data()), (std::vector<std::string>{"Pressbutikken", "Tollfri Ankomst"}));
    // Two shops fill one row, so the table must have been reloaded for the new tab.
    EXPECT_EQ(screen->mTable->numberOfRowsInSection(0), 1);
}

TEST_F(iPadShoppingTest, TheArrivalsTabAndTheAllowancesPanelAreKeptAcrossVisits)
{
    foundation::Reachability::setForcedOffline(true);
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    show(screen);
    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(*screen->tab(4)));
    // The same screen object goes away and returns, so the tab can be kept by the screen itself;
    // the checks on tabs 4 and 2 show that it was not set back on appearing.
    leave();
    show(screen);
    driver.runUntilIdle();
    EXPECT_TRUE(screen->tab(4)->isSelected());
    EXPECT_FALSE(screen->tab(2)->isSelected());
    EXPECT_EQ(names(screen->data()), (std::vector<std::string>{"Pressbutikken", "Tollfri Ankomst"}));
    EXPECT_TRUE(listShown(*screen));

    ASSERT_TRUE(driver.tap(*screen->mQuotasButton));
    EXPECT_FALSE(listShown(*screen));
    EXPECT_TRUE(screen->mQuotasButton->isSelected());
    // The panel has rows although the device is offline, so its content does not wait for a
    // request.
    EXPECT_GT(screen->quotasTableView->numberOfRowsInSection(0), 0);
    leave();
    show(screen);
    driver.runUntilIdle();
    EXPECT_FALSE(listShown(*screen)) << "the panel is shown again";
    EXPECT_TRUE(screen->mQuotasButton->isSelected());
    // The allowances button and the tabs exclude each other: with the panel up no tab is selected,
    // and choosing a tab below takes the panel away and deselects the button.
    for (int tag : {2, 3, 4})
        EXPECT_FALSE(screen->tab(tag)->isSelected());

    ASSERT_TRUE(driver.tap(*screen->tab(3)));
    EXPECT_TRUE(listShown(*screen));
    EXPECT_FALSE(screen->mQuotasButton->isSelected());
}

TEST_F(iPadShoppingTest, OnlyTheShopsFollowTheCallForTheAllowances)
{
    foundation::Reachability::setForcedOffline(true);
    auto shops = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    auto restaurants = std::make_shared<iPadShoppingViewController>("iPadShoppingView", false);
    // The restaurants are shown first and then replaced, so their view is already loaded when the
    // notification is posted and they have had the chance to react to it.
    show(restaurants);
    driver.runUntilIdle();
    EXPECT_TRUE(restaurants->mQuotasButton->isHidden());
    show(shops);
    driver.runUntilIdle();
    // The checks follow without running the driver, so the panel has to change within the call to
    // post().
    foundation::NotificationCenter::defaultCenter().post("showQuotasView");
    EXPECT_FALSE(listShown(*shops));
    EXPECT_TRUE(listShown(*restaurants));
    EXPECT_FALSE(restaurants->mQuotasButton->isSelected());
}

TEST_F(iPadShoppingTest, ButtonsOpenTheDetailPanelOrTheDutyFreeCatalogue)
{
    foundation::Reachability::setForcedOffline(true);
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    show(screen);
    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(*screen->tab(3)));
    // International: Duft, Optikeren | Tid og Stein, Tollfri Nord.
    auto [perfume, optician] = buttons(*screen, 0);
    ASSERT_TRUE(perfume && optician);
    EXPECT_EQ(optician->shopLogoImageView->image(), ui::Image::imageNamed(ShopCategoryIcon::GeneralIconName))
        << "a category without an icon of its own";
    // Two missing images would compare equal above, so the icon is also checked to exist.
    EXPECT_TRUE(optician->shopLogoImageView->image());
    auto [watches, dutyFree] = buttons(*screen, 1);
    ASSERT_TRUE(watches && dutyFree);
    EXPECT_EQ(watches->shopLogoImageView->image(), ui::Image::imageNamed("shops_icon_watches_jewelry_iPhone.png"))
        << "the tablet's own spelling";

    ASSERT_TRUE(driver.tap(*watches->shopButton));
    driver.runUntilIdle();
    auto* panel = driver.find<iPadShopDetailView>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->mShop());
    EXPECT_EQ(panel->mShop()->id(), 110);
    // Taken away directly instead of being closed, because a panel that is still fading out keeps
    // every touch and would swallow the next tap.
    panel->removeFromSuperview();

    ASSERT_TRUE(driver.tap(*dutyFree->detailsButton));
    driver.runUntilIdle();
    // The catalogue comes wrapped in a navigation controller, so it is looked for as the first
    // controller on that stack and not as the presented one.
    auto* navigation = dynamic_cast<ui::NavigationController*>(screen->presentedViewController());
    ASSERT_TRUE(navigation);
    auto* catalogue = dynamic_cast<iPadDutyFreeViewController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(catalogue);
    EXPECT_FALSE(catalogue->isAlcohol());
    EXPECT_EQ(catalogue->nibName(), "iPadDutyFreeViewController");
    // Dismissed without animation and run until idle, so nothing is left presented when the
    // fixture closes the window.
    screen->dismissViewController(false);
    driver.runUntilIdle();
}

} // namespace
