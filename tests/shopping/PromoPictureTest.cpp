// Pictures of the promotion screens against their references (fonts pinned): the phone's column
// of cards and the tablet's three columns, every picture of the stand-in's list settled.

#include "shopping/PromosViewController.h"
#include "shopping/iPadPromotionsViewController.h"

#include "PromoScreenTestSupport.h"
#include "tests/support/PictureCheck.h"

#include <filesystem>

namespace {

template<ui::UserInterfaceIdiom Idiom>
class PromoPicture : public promotest::PromoScreenTest {
protected:
    PromoPicture()
        : PromoScreenTest(Idiom)
    {
    }
    void expectPicture(const std::string& name)
    {
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", name)));
    }
};

using PhonePromotionsPicture = PromoPicture<ui::UserInterfaceIdiom::Phone>;
using TabletPromotionsPicture = PromoPicture<ui::UserInterfaceIdiom::Pad>;

TEST_F(PhonePromotionsPicture, CardsWithBothPricesAndWithOne)
{
    setLoaded(1, 0);
    auto screen = std::make_shared<PromosViewController>("PromosView");
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().size() >= 2 && !screen->promotionRequest(); }));
    settle();
    expectPicture("promotions_phone");
}

TEST_F(TabletPromotionsPicture, ThreeColumnsOfCards)
{
    setLoaded(1, 0);
    auto screen = std::make_shared<iPadPromotionsViewController>();
    show(screen);
    ASSERT_TRUE(waitFor([&] { return screen->imageHeightDict().size() == 6 && !screen->promotionRequest(); }));
    settle();
    expectPicture("promotions_tablet");
}

} // namespace
