// The tablet promotions screen over the stand-in: what each appearance asks for and shows, online
// and offline; leaving while the list loads and coming back; the three-column waterfall and the
// tablet's picture heights.

#include "shopping/iPadPromotionsViewController.h"

#include "PromoScreenTestSupport.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/WaterfallLayout.h"
#include "shopping/PromoCell.h"
#include "standin/PictureService.h"

namespace {

class iPadPromotions : public promotest::PromoScreenTest {
protected:
    explicit iPadPromotions(promotest::Time time = promotest::Time::Manual)
        : PromoScreenTest(ui::UserInterfaceIdiom::Pad, time)
    {
    }
    void SetUp() override
    {
        PromoScreenTest::SetUp();
        screen = std::make_shared<iPadPromotionsViewController>();
    }
    bool settled()
    {
        return waitFor([&] { return !screen->promotionRequest() && !screen->shopListRequest(); });
    }
    bool indicatorShows() const { return screen->viewIndicator->superview() == screen->view().get(); }
    // No picture of the shown promotions is being fetched or asked for again.
    bool picturesSettled() const
    {
        return std::ranges::none_of(screen->data(), [](const PromotionRef& promotion) {
            return ui::ImageDownloadService::shared().isLoading(PromotionGrid::pictureURL(promotion->imageurl()));
        });
    }
    double cardHeight(const std::string& key) const
    {
        const auto& data = screen->data();
        auto found = std::ranges::find_if(data, [&](const PromotionRef& promotion) { return promotion->imageurl() == key; });
        auto& grid = *screen->collectionView;
        return screen->sizeForItemAtIndexPath(grid, *grid.collectionViewLayout(), {0, int(found - data.begin())})->height;
    }
    std::shared_ptr<PromoCell> cardFor(const std::string& key) const
    {
        screen->collectionView->layoutIfNeeded();
        for (const auto& cell : screen->collectionView->visibleCells())
            if (auto card = std::dynamic_pointer_cast<PromoCell>(cell); card && card->imageKey() == key)
                return card;
        return nullptr;
    }

    std::shared_ptr<iPadPromotionsViewController> screen;
};

TEST_F(iPadPromotions, EachAppearanceAsksForWhatIsMissingOrShowsWhatThisRunStored)
{
    struct Case {
        const char* name;
        bool offline;
        long shopLoaded, promotionLoaded;
        bool stored;
        std::size_t shopAsks, promotionAsks, cards;
        bool message;
    } cases[] = {
        {"online, nothing loaded", false, 0, 0, false, 1, 1, 6, false},
        {"online, the promotions stored this run", false, 1, 1, true, 0, 0, 2, false},
        {"offline, the promotions stored this run", true, 0, 1, true, 0, 0, 2, false},
        {"offline, only the shops loaded", true, 1, 0, true, 0, 0, 0, true},
        {"offline, nothing loaded", true, 0, 0, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen = std::make_shared<iPadPromotionsViewController>();
        StorageManager::sharedStorageManager().clearPromotion();
        if (c.stored)
            store(promotest::twoPromotions());
        setLoaded(c.shopLoaded, c.promotionLoaded);
        foundation::Reachability::setForcedOffline(c.offline);
        const std::size_t shopsBefore = asked("shop"), promotionsBefore = asked("niceprice");

        show(screen);
        EXPECT_EQ(screen->labelTitle->text(), "OFFERS");
        EXPECT_EQ(indicatorShows(), c.promotionAsks == 1);
        ASSERT_TRUE(settled());
        EXPECT_FALSE(indicatorShows());
        EXPECT_EQ(asked("shop") - shopsBefore, c.shopAsks);
        EXPECT_EQ(asked("niceprice") - promotionsBefore, c.promotionAsks);
        EXPECT_EQ(screen->collectionView->numberOfItemsInSection(0), int(c.cards));
        EXPECT_EQ(!screen->labelNoConnection->isHidden(), c.message);
        EXPECT_EQ(screen->labelNoConnection->text(), "The offers could not be loaded. Check your internet connection.");
        leave();
    }
}

TEST_F(iPadPromotions, LeavingWhileTheListLoadsAsksAgainOnTheNextAppearance)
{
    standin.server().faults().set(standin::AirportListService::path("niceprice", "en"), {.delayMs = 300});
    setLoaded(1, 0);
    show(screen);
    ASSERT_TRUE(screen->promotionRequest());
    EXPECT_TRUE(indicatorShows());
    leave();
    EXPECT_FALSE(screen->promotionRequest()) << "cancelled and forgotten";
    EXPECT_FALSE(indicatorShows());

    standin.server().faults().clearAll();
    show(screen);
    EXPECT_TRUE(screen->promotionRequest());
    EXPECT_TRUE(indicatorShows());
    ASSERT_TRUE(settled());
    EXPECT_EQ(screen->data().size(), 6u);
    EXPECT_FALSE(indicatorShows());
    EXPECT_EQ(Utils::getSettingsInt("PromotionLoaded"), 1);

    // Offline afterwards, the grid keeps what it shows.
    leave();
    foundation::Reachability::setForcedOffline(true);
    show(screen);
    settle();
    EXPECT_EQ(screen->collectionView->numberOfItemsInSection(0), 6);
    EXPECT_TRUE(screen->labelNoConnection->isHidden());
}

TEST_F(iPadPromotions, CardsStandInThreeColumnsWithTheTabletsPictureHeights)
{
    setLoaded(1, 0);
    show(screen);
    ASSERT_TRUE(settled());
    auto& grid = *screen->collectionView;
    auto* layout = dynamic_cast<ui::WaterfallLayout*>(grid.collectionViewLayout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->columnCount(), 3);
    EXPECT_EQ(layout->minimumColumnSpacing(), 20);
    EXPECT_EQ(layout->minimumInteritemSpacing(), 20);
    EXPECT_EQ(layout->sectionInset(), (ui::EdgeInsets{20, 20, 20, 20}));
    // All six cards are in view on a tablet: every picture comes.
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().size() == 6; }));
    settle();
    EXPECT_EQ(screen->imageHeightDict().at("/pictures/small.png?promotion=1"), 132);
    EXPECT_EQ(screen->imageHeightDict().at(standin.url("/pictures/wide.png?promotion=2")), 110) << "a whole address";
    EXPECT_EQ(screen->imageHeightDict().at(standin.url("/pictures/square.png?promotion=3")), 132);
    EXPECT_EQ(screen->imageHeightDict().at("/pictures/missing.png?promotion=4"), 0);

    const double column = (768 - 40 - 40) / 3.0;
    std::vector<double> bottoms(3, 20);
    for (int item = 0; item < 6; ++item) {
        SCOPED_TRACE(item);
        auto size = screen->sizeForItemAtIndexPath(grid, *layout, {0, item});
        EXPECT_EQ(size->width, 236);
        auto shortest = std::size_t(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        auto frame = grid.layoutAttributesForItemAtIndexPath({0, item})->frame;
        EXPECT_EQ(frame, (ui::Rect{20 + double(shortest) * (column + 20), bottoms[shortest], column, size->height}));
        bottoms[shortest] = frame.maxY() + 20;
        EXPECT_FALSE(screen->shouldHighlightItemAtIndexPath(grid, {0, item}));
    }
}

// A picture changed on the server since it was cached is swapped in at the next appearance and its
// card measured again; an unchanged one is answered 304 and its card keeps the picture it showed.
TEST_F(iPadPromotions, APictureChangedOnTheServerIsSwappedInAndItsCardMeasuredAgain)
{
    using standin::PictureService;
    const std::string changedKey = "/pictures/small.png?promotion=1";
    const std::string keptKey = standin.url("/pictures/wide.png?promotion=2");
    setLoaded(1, 0);
    show(screen);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().size() == 6 && picturesSettled(); }));
    EXPECT_EQ(screen->imageHeightDict().at(changedKey), 132);
    const double heightBefore = cardHeight(changedKey);
    ASSERT_TRUE(cardFor(keptKey));
    const auto keptPicture = cardFor(keptKey)->imgView->image();
    ASSERT_TRUE(keptPicture);
    leave();

    // Now 4:1, so 220 × 20 / 80 high.
    standin.server().service<PictureService>().replacePicture(PictureService::SmallPngPath, PictureService::drawnPng(80, 20));
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().at(changedKey) == 55 && picturesSettled(); }));
    auto changed = cardFor(changedKey);
    ASSERT_TRUE(changed && changed->imgView->image());
    EXPECT_EQ(changed->imgView->image()->pixelWidth(), 80);
    EXPECT_EQ(changed->imgHeightConstraint.constant, 55);
    EXPECT_EQ(cardHeight(changedKey), heightBefore - 132 + 55);

    ASSERT_TRUE(cardFor(keptKey));
    EXPECT_EQ(cardFor(keptKey)->imgView->image(), keptPicture) << "an unchanged picture is not swapped";
    EXPECT_EQ(screen->imageHeightDict().at(keptKey), 110);
    const auto asked = standin.server().requestLog().forPath(PictureService::WidePngPath);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().header("If-None-Match"), PictureService::entityTag(PictureService::drawnPng(80, 40)));
}

// The tablet measures an arrived picture a turn later; the spinner stops with the picture all the
// same, so a card filled with a picture at hand (here at the next appearance, from memory) never
// shows it under a turning spinner, and a card whose picture is known to have failed (0 high, asked
// for again) shows none either.
TEST_F(iPadPromotions, ACardShowsNoSpinnerOverAPictureAtHandOrOneThatFailed)
{
    setLoaded(1, 0);
    show(screen);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().size() == 6 && picturesSettled(); }));
    leave();

    show(screen); // every card filled again
    std::size_t withPicture = 0;
    const auto cards = screen->collectionView->visibleCells();
    ASSERT_EQ(cards.size(), 6u);
    for (const auto& cell : cards) {
        auto card = std::dynamic_pointer_cast<PromoCell>(cell);
        ASSERT_TRUE(card);
        withPicture += card->imgView->image() != nullptr;
        EXPECT_FALSE(card->activity->isAnimating()) << card->imageKey();
    }
    EXPECT_EQ(withPicture, 3u) << "the three pictures that load";
}

class iPadPromotionsOnTheRealClock : public iPadPromotions {
protected:
    iPadPromotionsOnTheRealClock()
        : iPadPromotions(promotest::Time::Real)
    {
    }
};

// On the real clock the pictures come while the grid is filled, reloaded and measured again: once
// every card's picture has been handled, loaded or failed, no card's spinner turns.
TEST_F(iPadPromotionsOnTheRealClock, NoSpinnerTurnsOnACardWhosePictureWasHandled)
{
    setLoaded(1, 0);
    show(screen);
    ASSERT_TRUE(waitFor(
        [&] { return !screen->promotionRequest() && screen->imageHeightDict().size() == 6 && picturesSettled(); }, 3000));
    const auto cards = screen->collectionView->visibleCells();
    ASSERT_EQ(cards.size(), 6u);
    for (const auto& cell : cards) {
        auto card = std::dynamic_pointer_cast<PromoCell>(cell);
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->activity->isAnimating()) << card->imageKey();
    }
}

} // namespace
