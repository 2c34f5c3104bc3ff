// The promotion card: its price boxes by which prices are there (boxes, priorities, width limits
// and where they stand), its texts without HTML and the closed shop line, its look; and the grid's
// measures: text heights, picture heights on phone and tablet, and the flow that lets each card of
// two columns follow the card two places before it.

#include "shopping/PromoCell.h"
#include "shopping/PromotionGrid.h"
#include "shopping/PromotionsFlowLayout.h"

#include "core/Utils.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using foundation::Value;

// The tablet's measures while it lives.
struct Tablet {
    // Both settings are needed together, since the idiom and the screen width are held in two
    // places, ui::Screen and Utils. Build this before the card it should apply to.
    Tablet()
    {
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::setScreenInfo(1024, true);
    }
    // Puts back fixed phone values, not the ones found at construction, so later tests in the
    // process start as a phone. It also runs when a failed ASSERT leaves the test early. Nested
    // inside another Tablet, it would end the outer one's effect.
    ~Tablet()
    {
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(568, false);
    }
};

// Fonts are pinned before the nib is loaded, so text is measured the same on each run. The default
// width of 300 fits the phone's boxes: 8 + 138 + 8 + 138 + 8 for two, 12 + 276 + 12 for one.
std::shared_ptr<PromoCell> card(double width = 300)
{
    uitest::pinFonts();
    auto cell = PromoCell::loadFromNib();
    cell->setFrame({0, 0, width, 430});
    return cell;
}

TEST(PromoCell, PriceBoxesFollowWhichPricesThereAre)
{
    const double w = (320 - 44) / 2.0; // 138 on a 320 pt phone
    struct Case {
        const char* name;
        Value now, before;
        const char* nowText;
        const char* beforeText;
        bool nowShown, beforeShown;
        // The higher priority decides the placement. With two boxes the side constraints win, 950
        // over 900; with one box its own centre constraint wins, 950 over the sides' 900. The box
        // shown alone may take 2 * w, while the hidden one keeps w.
        double sidePriority, nowCentre, beforeCentre, nowMax, beforeMax;
        ui::Rect nowFrame, beforeFrame; // of the shown boxes
    } cases[] = {
        {"both", "399", "<b>499</b>", "399", "499", true, true, 950, 900, 900, w, w,
         {8, 0, w, 58}, {154, 0, w, 58}},
        {"only the ordinary price", Value(), "499", "-", "499", false, true, 900, 900, 950, w, 2 * w,
         {}, {12, 0, 2 * w, 58}},
        {"only the promotion price, the other empty", "29", "", "29", "-", true, false, 900, 950, 900, 2 * w, w,
         {12, 0, 2 * w, 58}, {}},
        {"a dash in markup counts as missing", "<b> - </b>", "1 299", "-", "1 299", false, true, 900, 900, 950, w,
         2 * w, {}, {12, 0, 2 * w, 58}},
        {"a price that is no text", Value(99), "&#160;199", "-", "199", false, true, 900, 900, 950, w, 2 * w,
         {}, {12, 0, 2 * w, 58}},
        {"neither: two boxes with dashes", Value(), "-", "-", "-", true, true, 950, 900, 900, w, w,
         {8, 0, w, 58}, {154, 0, w, 58}},
    };
    // One card goes through all the cases, as a reused cell would, so each case must also undo the
    // one before. The last case brings back a box that the two cases before it had hidden.
    auto cell = card();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->setNowPrice(c.now, c.before);
        // Setting prices marks the constraints as out of date, and layout clears the mark. Frames
        // are therefore read only after layoutIfNeeded.
        EXPECT_TRUE(cell->needsUpdateConstraints());
        cell->layoutIfNeeded();
        EXPECT_FALSE(cell->needsUpdateConstraints());
        EXPECT_EQ(cell->nowPriceLabel->text(), c.nowText);
        EXPECT_EQ(cell->beforePriceLabel->text(), c.beforeText);
        EXPECT_EQ(!cell->nowView->isHidden(), c.nowShown);
        EXPECT_EQ(!cell->beforeView->isHidden(), c.beforeShown);
        // The three side constraints have to change together; one left at 950 would compete with
        // the centre constraint of a box standing alone.
        for (auto* side : {&cell->leftPriceConstraint, &cell->middlePriceConstraint, &cell->rightPriceConstraint})
            EXPECT_EQ(side->priority, c.sidePriority);
        EXPECT_EQ(cell->nowCenterConstraint.priority, c.nowCentre);
        EXPECT_EQ(cell->beforeCenterConstraint.priority, c.beforeCentre);
        EXPECT_EQ(cell->nowMaxWidthConstraint.constant, c.nowMax);
        EXPECT_EQ(cell->beforeMaxWidthConstraint.constant, c.beforeMax);
        // Boxes stand on one line below the texts; compare their x and size.
        auto flat = [](ui::Rect r) { return ui::Rect{r.x(), 0, r.width(), r.height()}; };
        // A hidden box's frame is not compared, so its expected frame in the table is left empty.
        if (c.nowShown) {
            EXPECT_EQ(flat(cell->nowView->frame()), c.nowFrame);
        }
        if (c.beforeShown) {
            EXPECT_EQ(flat(cell->beforeView->frame()), c.beforeFrame);
        }
    }
}

TEST(PromoCell, TabletBoxesAreAtMost106Wide)
{
    // Declared before the card, so the tablet's measures are in force when the nib loads and are
    // dropped only after the card is gone.
    Tablet tablet;
    auto cell = card(236);
    cell->setNowPrice("10", "20");
    // The limit is in place as soon as the prices are set; the frame follows at layout. Two boxes
    // fill the card's 236 as 2 * 106 + 24, and a single one takes 2 * 106 = 212.
    EXPECT_EQ(cell->nowMaxWidthConstraint.constant, 106);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nowView->frame().width(), 106);
    cell->setNowPrice("10", Value());
    EXPECT_EQ(cell->nowMaxWidthConstraint.constant, 212);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nowView->frame().width(), 212);
    EXPECT_EQ(cell->titleLabel->preferredMaxLayoutWidth(), 220);
}

TEST(PromoCell, TextsLoseTheirMarkupAndAShopLessCardClosesItsShopLine)
{
    auto cell = card();
    cell->setTitle("<b>Kaf&#39;en</b> &#38; more", "<p>Two &#34;for&#34; one</p>", std::string_view("Tollfri &#38; Co"));
    EXPECT_EQ(cell->titleLabel->text(), "Kaf'en & more");
    EXPECT_EQ(cell->subtitleLabel->text(), "Two \"for\" one");
    EXPECT_EQ(cell->locationLabel->text(), "Tollfri & Co");
    EXPECT_FALSE(cell->locationLabel->isHidden());
    cell->layoutIfNeeded();
    EXPECT_GT(cell->locationIcon->frame().height(), 1);

    // The description is not an empty string here, but nothing is left once its tags are removed,
    // so it must close up like one. A shop of nullopt closes the shop line.
    cell->setTitle("Coffee", "<p></p>", std::nullopt);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->locationLabel->isHidden());
    // The closed shop line keeps a height of 1, not 0, which is why the open line is tested as
    // greater than 1.
    EXPECT_EQ(cell->locationIcon->frame().height(), 1);
    EXPECT_EQ(cell->subtitleLabel->frame().height(), 0) << "an empty description takes no room";
    EXPECT_EQ(cell->titleLabel->preferredMaxLayoutWidth(), 320 - 16);

    cell->setTitle("Coffee", "", std::string_view("Kiosk"));
    cell->layoutIfNeeded();
    EXPECT_GT(cell->locationIcon->frame().height(), 1) << "a reused card opens its shop line again";
}

TEST(PromoCell, CardsCastASoftShadowAndNameTheirPrices)
{
    auto cell = card();
    EXPECT_EQ(cell->reuseIdentifier(), "PromoCell");
    EXPECT_EQ(cell->nowLabel->text(), "NOW");
    EXPECT_EQ(cell->beforeLabel->text(), "BEFORE");
    EXPECT_EQ(cell->shadowOpacity(), 0.2);
    EXPECT_EQ(cell->shadowRadius(), 1);
    EXPECT_EQ(cell->shadowOffset(), (ui::Size{0, 0}));
    // The shadow falls outside the card's bounds, so clipping would cut it off.
    EXPECT_FALSE(cell->clipsToBounds());
    EXPECT_TRUE(cell->shouldRasterize());
    EXPECT_EQ(cell->rasterizationScale(), 2);
}

TEST(PromotionGrid, TextsTakeAtMostTwoLinesAndNoneWhenEmpty)
{
    uitest::pinFonts();
    const ui::Font bold = ui::Font::fontWithName("Ardane-Bold", 18);
    const double one = PromotionGrid::textHeight("Coffee", bold, 284);
    const double two = PromotionGrid::textHeight("A title long enough to need a second line here", bold, 284);
    const double many = PromotionGrid::textHeight(
        "A title so long that it would need three or four lines at this width if nothing held it back at two", bold,
        284);
    EXPECT_GT(one, 0);
    // Exact heights are left open: a second line must add more than half of the first one's
    // height, and longer text must add nothing further.
    EXPECT_GT(two, 1.5 * one);
    EXPECT_EQ(many, two) << "the third line and beyond are cut";
    EXPECT_LE(many, 2 * bold.lineHeight() + 5);
    EXPECT_EQ(PromotionGrid::textHeight("<p></p>", ui::Font::fontWithName("Ardane-Medium", 14), 284), 0);
}

TEST(PromotionGrid, PictureHeightsScaleToTheCardAndStopAtTheCap)
{
    // Only the size matters to the height, so nothing is drawn.
    auto picture = [](double w, double h) { return ui::Image::drawn({w, h}, 1, [](ui::GraphicsContext&) {}); };
    const auto phone = PromotionGrid::phone(), tablet = PromotionGrid::tablet();
    EXPECT_EQ(phone.pictureWidth, 284);
    struct Case {
        const char* name;
        std::shared_ptr<ui::Image> image;
        // Height is the card's picture width times the picture's height over its width, up to the
        // cap. For 2:1 on the phone that is 284 * 40 / 80 = 142. For 3:2 it would be about 189, so
        // the cap of 170 holds. A null picture gives 0.
        double phone, tablet;
    } cases[] = {
        {"2:1", picture(80, 40), 142, 110},
        {"3:2", picture(60, 40), 170, 132},
        {"square", picture(50, 50), 170, 132},
        {"4:1", picture(200, 50), 71, 55},
        {"failed", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromotionGrid::pictureHeight(c.image.get(), phone.pictureWidth, phone.pictureCap), c.phone);
        EXPECT_EQ(PromotionGrid::pictureHeight(c.image.get(), tablet.pictureWidth, tablet.pictureCap), c.tablet);
    }
}

// Items of given sizes for the promotions flow.
struct Sized : ui::CollectionViewDataSource, ui::CollectionViewDelegateFlowLayout {
    // Read afresh at each query, so a test can replace the sizes and call reloadData.
    std::vector<ui::Size> sizes;
    int numberOfItemsInSection(ui::CollectionView&, int) override { return int(sizes.size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override
    {
        return std::make_shared<ui::CollectionViewCell>();
    }
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                   ui::IndexPath indexPath) override
    {
        return sizes[std::size_t(indexPath.row)];
    }
};

TEST(PromotionsFlowLayout, EachCardOfTwoColumnsFollowsTheCardTwoPlacesBefore)
{
    // The view is given plain pointers to this object, so it is declared first and outlives the
    // view.
    Sized items;
    // Two columns of 100 in 210 (interitem 10, lines 30 apart).
    items.sizes = {{100, 200}, {100, 50}, {100, 50}, {100, 100}, {100, 40}};
    auto layout = std::make_shared<PromotionsFlowLayout>();
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(30);
    ui::CollectionView view({0, 0, 210, 2000}, layout);
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.layoutIfNeeded();
    auto frame = [&](int item) { return view.layoutAttributesForItemAtIndexPath({0, item})->frame; };
    // The flow: line tops 0, 230, 360; the short cards centred in their lines.
    EXPECT_EQ(frame(0), (ui::Rect{0, 0, 100, 200}));
    EXPECT_EQ(frame(1), (ui::Rect{110, 75, 100, 50})) << "the first two stay as the flow placed them";
    // The flow put it at 230 + 25 = 255; item 0 ends at 200, and 200 + 9 = 209.
    EXPECT_EQ(frame(2), (ui::Rect{0, 209, 100, 50})) << "moved up to 9 below item 0";
    EXPECT_EQ(frame(3), (ui::Rect{110, 134, 100, 100})) << "moved up to 9 below item 1";
    // Item 2 now ends at 259, giving 268. Measured from its unmoved frame, this card would land at
    // 314, so frames have to be adjusted in item order.
    EXPECT_EQ(frame(4), (ui::Rect{55, 268, 100, 40})) << "alone on its line, it follows item 2's moved frame";

    // The elements in a rectangle carry the moved frames; a card the flow placed lower than 9 pt
    // below its predecessor's bottom only ever moves up.
    auto inRect = layout->layoutAttributesForElementsInRect({0, 200, 210, 200});
    // Without this check an empty result would pass the loop below untested.
    ASSERT_FALSE(inRect.empty());
    for (const auto& element : inRect)
        EXPECT_EQ(element.frame, frame(element.indexPath.row)) << element.indexPath.row;
    items.sizes = {{100, 10}, {100, 10}, {100, 10}};
    layout->setMinimumLineSpacing(5);
    view.reloadData();
    view.layoutIfNeeded();
    // The flow's top is 10 + 5 = 15, while 9 below item 0 would be 19; the smaller one stands.
    EXPECT_EQ(frame(2), (ui::Rect{55, 15, 100, 10})) << "already closer than 9 pt: never moved down";
}

} // namespace
