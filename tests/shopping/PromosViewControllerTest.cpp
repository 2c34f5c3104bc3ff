// The phone promotions screen over the stand-in: which lists it asks for by what this run loaded
// and whether it is online, the error of a failed list that leaves the stored promotions alone,
// leaving while the list loads, and its cards sized by their texts and the pictures that came.

#include "shopping/PromosViewController.h"

#include "PromoScreenTestSupport.h"
#include "platform/ui/ImageView.h"
#include "shopping/PromoCell.h"

#include <optional>

namespace {

using promotest::PromoScreenTest;

class PromosScreen : public PromoScreenTest {
protected:
    std::shared_ptr<PromosViewController> open()
    {
        auto screen = std::make_shared<PromosViewController>("PromosView");
        show(screen);
        return screen;
    }
    bool settled(const PromosViewController& screen)
    {
        // The result is false when the wait runs out with a request still held, so callers assert
        // it before they look at cards or messages. It says that the loads ended, not that they
        // succeeded.
        return waitFor([&] { return !screen.promotionRequest() && !screen.shopListRequest(); });
    }
};

TEST_F(PromosScreen, AsksForWhatThisRunHasNotLoadedAndShowsWhatItStored)
{
    struct Case {
        const char* name;
        bool offline;
        long shopLoaded, promotionLoaded;
        bool stored; // two promotions in the store before opening
        std::size_t shopAsks, promotionAsks, cards;
        const char* message; // nullptr: hidden
    } cases[] = {
        {"online, nothing loaded", false, 0, 0, false, 1, 1, 6, nullptr},
        {"online, the shops loaded", false, 1, 0, false, 0, 1, 6, nullptr},
        {"online, the promotions stored this run", false, 0, 1, true, 1, 0, 2, nullptr},
        {"offline, the promotions stored this run", true, 0, 1, true, 0, 0, 2, nullptr},
        {"offline, stored before this run", true, 1, 0, true, 0, 0, 0, "No internet connection."},
        {"offline, this run's list was empty", true, 1, 1, false, 0, 0, 0, "No internet connection."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The online rows leave loaded promotions in the store, so it is emptied before a row puts
        // in its own.
        StorageManager::sharedStorageManager().clearPromotion();
        if (c.stored)
            store(promotest::twoPromotions());
        // The marks and the connection must stand before open(), since the screen decides from
        // them what to ask for.
        setLoaded(c.shopLoaded, c.promotionLoaded);
        foundation::Reachability::setForcedOffline(c.offline);
        // The counts keep growing over the rows, so the requests of one row are the difference
        // from here.
        const std::size_t shopsBefore = asked("shop"), promotionsBefore = asked("niceprice");

        auto screen = open();
        EXPECT_EQ(screen->mTitle->text(), "OFFERS");
        // Read before settled(), while a promotions request is still running. The third row asks
        // for the shops alone and expects no spinner, so the spinner belongs to the promotions
        // list.
        EXPECT_EQ(screen->mLoad->isAnimating(), c.promotionAsks == 1);
        ASSERT_TRUE(settled(*screen));
        EXPECT_EQ(asked("shop") - shopsBefore, c.shopAsks);
        EXPECT_EQ(asked("niceprice") - promotionsBefore, c.promotionAsks);
        EXPECT_EQ(screen->data().size(), c.cards);
        EXPECT_EQ(screen->collectionView->numberOfItemsInSection(0), int(c.cards));
        EXPECT_FALSE(screen->mLoad->isAnimating());
        EXPECT_EQ(screen->mNoConnection->isHidden(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(screen->mNoConnection->text(), c.message);
        }
        // Online both marks end at 1, whether the row set them or a reply did. The third row
        // starts with the shops at 0 and gets its 1 from the shop request.
        if (!c.offline) {
            EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 1);
            EXPECT_EQ(Utils::getSettingsInt("ShopLoaded"), 1);
        }
        leave();
    }
}

TEST_F(PromosScreen, AFailedListShowsTheErrorAndKeepsTheStoredPromotions)
{
    const std::string path = standin::AirportListService::path("niceprice", "en");
    struct Case {
        const char* name;
        standin::Fault fault;
    } cases[] = {
        {"status 500", {.serverError = true}},
        {"connection dropped", {.offline = true}},
        {"no XML", {.malformedBody = true}},
        {"login refused", {.refusedLogin = true}},
    };
    // Stored once for the four faults: a failed list must not touch the store, so the same two
    // promotions are still there in the last round.
    store(promotest::twoPromotions());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault has to be in place before open(), because opening the screen already sends the
        // request.
        standin.server().faults().set(path, c.fault);
        // With the shops marked as loaded the screen asks for the promotions alone, so the error
        // can come from no other list.
        setLoaded(1, 0);
        auto screen = open();
        ASSERT_TRUE(settled(*screen));
        EXPECT_FALSE(screen->mNoConnection->isHidden());
        EXPECT_EQ(screen->mNoConnection->text(), "The offers could not be loaded. Check your internet connection.");
        EXPECT_FALSE(screen->mLoad->isAnimating());
        // The two stored promotions are not shown in place of the failed list, since this run has
        // not loaded them.
        EXPECT_TRUE(screen->data().empty());
        EXPECT_EQ(storedPromotions(), 2u);
        // The mark stays 0, so the next opening asks for the list again.
        EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 0);
        leave();
    }
}

TEST_F(PromosScreen, LeavingWhileTheListLoadsEndsItWithoutACallback)
{
    const std::string path = standin::AirportListService::path("niceprice", "en");
    // Holding the reply for 300 ms keeps the request running until leave() has been called.
    standin.server().faults().set(path, {.delayMs = 300});
    auto screen = open();
    ASSERT_TRUE(screen->promotionRequest());
    EXPECT_TRUE(screen->mLoad->isAnimating());
    leave();
    // Checked straight after leave(), long before the reply is due: leaving itself drops the
    // request and stops the spinner.
    EXPECT_FALSE(screen->promotionRequest());
    EXPECT_FALSE(screen->mLoad->isAnimating());
    // Once the held-back reply has come: nothing arrived and nothing was stored.
    ASSERT_TRUE(standin.waitForAnswers(path));
    EXPECT_TRUE(screen->data().empty());
    // Ending a load by leaving does not count as a failure, so no error text appears.
    EXPECT_TRUE(screen->mNoConnection->isHidden());
    EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 0);
    EXPECT_EQ(storedPromotions(), 0u);
}

TEST_F(PromosScreen, CardsAreSizedByTheirTextsAndThePicturesThatCame)
{
    auto screen = open();
    ASSERT_TRUE(settled(*screen));
    ASSERT_EQ(screen->data().size(), 6u);
    // Each card's picture comes once the card is in view.
    auto& grid = *screen->collectionView;
    for (int item = 0; item < 6; ++item) {
        // Scrolls to the top edge of the card, taken from the layout, since a picture is not asked
        // for while its card is out of view.
        grid.setContentOffset({0, grid.layoutAttributesForItemAtIndexPath({0, item})->frame.y()});
        // The heights are kept under the address just as the list wrote it. A picture that fails
        // gets an entry too, with height 0, so this wait also ends for the missing and the
        // oversize ones.
        const std::string key = screen->data()[std::size_t(item)]->imageurl();
        ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().contains(key); })) << key;
    }
    // By picture: 3:2 and square reach the cap, 2:1 gives 284 / 2; missing, no picture, oversize: 0.
    // The list gives the 2:1 and the square picture as whole addresses, the others as paths.
    EXPECT_EQ(screen->imageHeightDict(), (std::map<std::string, double>{
                                             {"/pictures/small.png?promotion=1", 170},
                                             {standin.url("/pictures/wide.png?promotion=2"), 142},
                                             {standin.url("/pictures/square.png?promotion=3"), 170},
                                             {"/pictures/missing.png?promotion=4", 0},
                                             {"/pictures/page.png?promotion=5", 0},
                                             {"/pictures/huge.png?promotion=6", 0},
                                         }));
    // Asks the screen's own sizing rule, so that the cells laid out further down can be compared
    // with it.
    auto size = [&](int item) {
        return screen->sizeForItemAtIndexPath(grid, *grid.collectionViewLayout(), {0, item})->height;
    };
    // The title's font, with 284 as the text width: the 300 of the card less 16.
    const ui::Font bold = ui::Font::fontWithName("Ardane-Bold", 18);
    const double oneLine = PromotionGrid::textHeight("Chocolate", bold, 284);
    // A card is picture height, title, description and a fixed 140. Here the first and third are
    // 0, which leaves one title line plus 140.
    EXPECT_EQ(size(3), 0 + oneLine + 0 + 140) << "no picture and an empty description";
    const double twoLines = PromotionGrid::textHeight(screen->data()[4]->title(), bold, 284);
    // The factor 1.5 lies between one line and two, so the check holds without knowing the exact
    // line spacing.
    EXPECT_GT(twoLines, 1.5 * oneLine);
    EXPECT_GT(size(4), twoLines + 140) << "a long title takes two lines, then its description";

    // Back to the top and laid out again, so that the first two cards have cells to look at after
    // the scrolling above.
    grid.setContentOffset({0, 0});
    grid.layoutIfNeeded();
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        auto cell = std::dynamic_pointer_cast<PromoCell>(grid.cellForItemAtIndexPath({0, item}));
        ASSERT_TRUE(cell);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->frame().width(), 300);
        EXPECT_EQ(cell->frame().height(), size(item));
        // The same heights as in the dictionary above: the 3:2 picture is capped at 170 and the
        // 2:1 picture gets 142.
        EXPECT_EQ(cell->imgView->frame().height(), item == 0 ? 170 : 142);
        EXPECT_FALSE(cell->activity->isAnimating());
    }
    auto second = std::dynamic_pointer_cast<PromoCell>(grid.cellForItemAtIndexPath({0, 1}));
    EXPECT_EQ(second->locationLabel->text(), "Kaf'en");
    EXPECT_EQ(second->subtitleLabel->text(), "Any size & a cookie");
    EXPECT_TRUE(second->beforeView->isHidden()) << "only the promotion price";
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 0})->frame().y() + size(0) + 10,
              grid.cellForItemAtIndexPath({0, 1})->frame().y())
        << "one column, 10 pt apart";
}

} // namespace
