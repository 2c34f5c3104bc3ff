// The promotion grid's picture heights: kept by picture, so a list in another order sizes each
// card by its own picture, and a picture that comes late changes only a card still showing it.

#include "shopping/PromotionGrid.h"

#include "PromoScreenTestSupport.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "shopping/PromoCell.h"

#include <algorithm>

namespace {

// The grid as a collection's data source and delegate.
struct Adapter : ui::CollectionViewDataSource, ui::CollectionViewDelegateFlowLayout {
    std::shared_ptr<PromotionGrid> grid;
    int numberOfItemsInSection(ui::CollectionView&, int) override { return grid->numberOfItems(); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath indexPath) override
    {
        return grid->cellForItem(view, indexPath);
    }
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                   ui::IndexPath indexPath) override
    {
        return grid->sizeForItem(indexPath.row);
    }
};

class PromoGrid : public promotest::PromoScreenTest {
protected:
    void SetUp() override
    {
        PromoScreenTest::SetUp();
        adapter.grid = std::make_shared<PromotionGrid>(PromotionGrid::phone());
        view = window->addSubview(std::make_shared<ui::CollectionView>(
            window->bounds(), std::make_shared<ui::CollectionViewFlowLayout>()));
        view->registerCell(PromoCell::ReuseIdentifier, [] { return PromoCell::loadFromNib(); });
        adapter.grid->setCollectionView(view.get());
        view->setDataSource(&adapter);
        view->setDelegate(&adapter);
    }
    void TearDown() override
    {
        view->setDataSource(nullptr);
        view->setDelegate(nullptr);
        PromoScreenTest::TearDown();
    }
    // The stored promotions by title, or the other way round.
    std::vector<PromotionRef> stored(bool reversed = false)
    {
        auto list = *StorageManager::sharedStorageManager().getPromotion();
        std::sort(list.begin(), list.end(), [&](auto& a, auto& b) { return (a->title() < b->title()) != reversed; });
        return list;
    }
    std::shared_ptr<PromoCell> card(int item)
    {
        view->layoutIfNeeded();
        return std::dynamic_pointer_cast<PromoCell>(view->cellForItemAtIndexPath({0, item}));
    }

    Adapter adapter;
    std::shared_ptr<ui::CollectionView> view;
};

TEST_F(PromoGrid, HeightsFollowThePictureNotThePlaceInTheList)
{
    store(promotest::twoPromotions());
    adapter.grid->setData(stored());
    view->reloadData();
    ASSERT_TRUE(waitFor([&] { return adapter.grid->imageHeightDict().size() == 2; }));
    settle();
    const double wide = 142, square = 170;
    EXPECT_EQ(card(0)->imgHeightConstraint.constant, wide);
    EXPECT_EQ(card(1)->imgHeightConstraint.constant, square);
    const double textAndFixed0 = adapter.grid->sizeForItem(0).height - wide;
    const double textAndFixed1 = adapter.grid->sizeForItem(1).height - square;

    // The same promotions the other way round: each card keeps its own picture's height.
    adapter.grid->setData(stored(true));
    view->reloadData();
    EXPECT_EQ(adapter.grid->sizeForItem(0).height, textAndFixed1 + square);
    EXPECT_EQ(adapter.grid->sizeForItem(1).height, textAndFixed0 + wide);
    EXPECT_EQ(card(0)->imgHeightConstraint.constant, square);
    EXPECT_EQ(card(0)->imageKey(), "/pictures/square.png?b");
    EXPECT_EQ(card(1)->imgHeightConstraint.constant, wide);
}

TEST_F(PromoGrid, ALatePictureChangesOnlyACardStillShowingIt)
{
    standin.server().faults().set("/pictures/wide.png", {.delayMs = 300});
    store(promotest::twoPromotions());
    adapter.grid->setData(stored());
    view->reloadData();
    auto first = card(0);
    ASSERT_EQ(first->imageKey(), "/pictures/wide.png?a");
    ASSERT_TRUE(waitFor([&] { return adapter.grid->imageHeightDict().contains("/pictures/square.png?b"); }));
    EXPECT_EQ(first->imgHeightConstraint.constant, 150) << "still waiting for its picture";

    // Before the wide picture comes, the list changes: the card at the top now shows the square one.
    adapter.grid->setData(stored(true));
    view->reloadData();
    auto top = card(0);
    ASSERT_EQ(top->imageKey(), "/pictures/square.png?b");
    ASSERT_TRUE(waitFor([&] { return adapter.grid->imageHeightDict().contains("/pictures/wide.png?a"); }));
    settle();
    EXPECT_EQ(top->imgHeightConstraint.constant, 170);
    EXPECT_EQ(top->imageKey(), "/pictures/square.png?b");
    ASSERT_TRUE(top->imgView->image());
    EXPECT_EQ(top->imgView->image()->pixelWidth(), 50) << "the square picture, not the wide one";
    EXPECT_EQ(card(1)->imgHeightConstraint.constant, 142);
}

} // namespace
