// The tablet shop panel over a real store and the stand-in's pictures: the hours rows centred in
// their band, logo and map centred in 636 points, pictures as wide as the content, the phone text,
// an unknown shop, the fades, and an outside touch that closes it once.

#include "ShopDetailTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shopping/iPadShopDetailView.h"
#include "tests/support/ScreenHarness.h"

namespace {

using shopdetailtest::picture;
using shopdetailtest::ShopSpec;
using standin::PictureService;

// Bases are built before members, so the tablet harness already stands when handler and root are
// made, and the constructor body can connect them to its window.
class iPadShopDetailViewTest : public shopdetailtest::ShopDetailTest, public testsupport::ScreenHarness {
protected:
    iPadShopDetailViewTest()
        : ScreenHarness(testsupport::Device::Tablet)
    {
        handler->setWindow(window);
        ui::Application::shared().setDelegate(handler);
        show(root);
    }
    ~iPadShopDetailViewTest() override
    {
        // Closes the screen while handler and root still live, since members are destroyed only
        // after this body. The application object is shared, so its delegate is cleared rather
        // than left set for the next test.
        close();
        ui::Application::shared().setDelegate(nullptr);
    }

    // As the shop screen opens it: from the interface file, filled, added on top of its view.
    std::shared_ptr<iPadShopDetailView> open(int shopId)
    {
        auto panel = iPadShopDetailView::loadFromNib(root.get());
        EXPECT_TRUE(panel);
        // The shop is set before the panel joins the view. Running the driver until idle then lets
        // queued work finish, but moves no animation on: that takes clock.advance().
        panel->setShopId(shopId);
        root->view()->addSubview(panel);
        driver.runUntilIdle();
        return panel;
    }
    // Gap between the bottom of the content and the top of the hours table, which is the space
    // left above the rows in their band.
    static double hoursOffset(const iPadShopDetailView& panel)
    {
        return panel.mTable->frame().y() - panel.mContent->frame().maxY();
    }

    std::shared_ptr<ui::ApplicationDelegate> handler = std::make_shared<ui::ApplicationDelegate>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

TEST_F(iPadShopDetailViewTest, RowsAreCentredInTheirBandAndThePicturesIn636Points)
{
    const std::vector<std::pair<std::string, std::string>> week{{"Man", "06-22"}, {"Tir", "07-21"}, {"Ons", "08-20"},
                                                                {"Tor", "09-19"}, {"Fre", "10-18"}, {"Lør", "10-16"},
                                                                {"Søn", "12-16"}};
    // Rows are 21 points high in a band of 149, so the gaps to expect are 74.5 for no rows, (149 -
    // 63) / 2 = 43 for three and (149 - 147) / 2 = 1 for the full week.
    for (std::size_t rows : {0u, 3u, 7u}) {
        SCOPED_TRACE(rows);
        store({{.id = 400 + int(rows), .name = "Rader", .hours = std::vector<std::pair<std::string, std::string>>(week.begin(), week.begin() + long(rows))}});
        auto panel = open(400 + int(rows));
        EXPECT_DOUBLE_EQ(hoursOffset(*panel), (149 - 21.0 * double(rows)) / 2);
        ASSERT_EQ(panel->mTable->numberOfRowsInSection(0), int(rows));
        if (rows > 0) {
            // Index 1 is the second row, so this needs at least two; the counts that get here, 3
            // and 7, both have it.
            EXPECT_EQ(panel->mTable->rectForRowAtIndexPath({0, 1}).height(), 21);
            auto cell = panel->cellForRowAtIndexPath(*panel->mTable, {0, 1});
            EXPECT_EQ(cell->reuseIdentifier(), "iPadShopDetailCell");
            EXPECT_EQ(static_cast<ui::Label*>(cell->viewWithTag(1))->text(), "Tir");
            EXPECT_EQ(static_cast<ui::Label*>(cell->viewWithTag(2))->text(), "07-21");
        }
        panel->removeFromSuperview();
    }

    store({{.id = 410,
            .name = "Sentrert",
            .descr = "<p>Alt om butikken.</p>",
            .phone = "+47 22 33 44 55 / +47 22 33 44 56",
            .logo = picture(PictureService::SmallJpegPath, "logo"),
            .map = picture(PictureService::SmallPngPath, "map"),
            .products = {picture(PictureService::SmallPngPath, "1"), picture(PictureService::SmallPngPath, "2"),
                         standin.url(picture(PictureService::SmallPngPath, "3"))}}});
    auto panel = open(410);
    // The frames below depend on the loaded pictures and text, so nothing is measured before they
    // are in.
    ASSERT_TRUE(waitForContent(*panel->mManager(), *panel->mDescr));
    EXPECT_EQ(panel->mTitle->text(), "Sentrert");
    // Two numbers are stored with a slash between them; the label stops at the slash and keeps the
    // space before it.
    EXPECT_EQ(panel->mPhone->text(), "+47 22 33 44 55 ");
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 4u) << "map and three products, one given whole";

    const ui::Rect logo = panel->mLogo->frame(), map = panel->mMap->frame();
    // A logo without width would still pass the centring check, at x = 318, so the width is
    // checked first.
    EXPECT_GT(logo.width(), 0);
    EXPECT_DOUBLE_EQ(logo.x(), (636 - logo.width()) / 2);
    EXPECT_DOUBLE_EQ(map.x(), (636 - map.width()) / 2);
    EXPECT_EQ(panel->mLogo->imageView()->contentMode(), ui::ContentMode::Center);

    // One picture is about 432.65 points high at full width, so the three stacked ones take about
    // 1297.96.
    const double pictureHeight = 636 / 1.47;
    EXPECT_DOUBLE_EQ(panel->mPhotos->frame().y(), logo.maxY());
    EXPECT_DOUBLE_EQ(panel->mPhotos->frame().height(), 3 * pictureHeight);
    for (const auto& view : panel->mPhotos->subviews()) {
        if (auto* image = dynamic_cast<Image*>(view.get())) {
            EXPECT_DOUBLE_EQ(image->frame().width(), 636);
            EXPECT_EQ(image->imageView()->contentMode(), ui::ContentMode::ScaleAspectFill);
        }
    }
    const ui::Rect descr = panel->mDescr->frame();
    EXPECT_DOUBLE_EQ(descr.y(), panel->mPhotos->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(descr.height(), panel->mDescr->contentHeight());
    EXPECT_DOUBLE_EQ(map.y(), descr.maxY() + 10);
    // The gaps around the description account for two of the tens; the third ten and the closing 5
    // are the space outside the stack of logo, pictures, description and map.
    EXPECT_DOUBLE_EQ(panel->mContent->contentSize().height,
                     logo.height() + 10 + 3 * pictureHeight + 10 + descr.height() + 10 + map.height() + 5);
}

TEST_F(iPadShopDetailViewTest, AnUnknownShopGivesAnEmptyPanel)
{
    // Nothing is stored in this test, so the lookup of 999 finds no shop and the panel has to lay
    // itself out without one.
    auto panel = open(999);
    EXPECT_FALSE(panel->mShop());
    EXPECT_EQ(panel->mTitle->text(), "");
    EXPECT_EQ(panel->mPhone->text(), "");
    EXPECT_DOUBLE_EQ(hoursOffset(*panel), 149 / 2.0);
    EXPECT_TRUE(panel->mPhotos->isHidden());
    EXPECT_TRUE(panel->mManager()->images().empty());
    for (ui::View* part : std::initializer_list<ui::View*>{panel->mLogo.get(), panel->mMap.get(), panel->mDescr.get()})
        EXPECT_EQ(part->frame().height(), 0);
}

TEST_F(iPadShopDetailViewTest, FadesInAndAnOutsideTouchClosesItOnce)
{
    store({{.id = 420, .name = "Tonet", .map = picture(PictureService::SmallPngPath, "map")}});
    auto panel = open(420);
    EXPECT_EQ(panel->superview(), root->view().get());
    // Time stands still until the clock is advanced, so the fade is caught at its start. It is
    // under way after 0.2 seconds and over by 0.4.
    EXPECT_EQ(panel->alpha(), 0);
    clock.advance(0.2);
    EXPECT_GT(panel->alpha(), 0);
    EXPECT_LT(panel->alpha(), 1);
    clock.advance(0.2);
    EXPECT_EQ(panel->alpha(), 1);
    // The pictures must have arrived first, or finding the manager empty after the touch would
    // prove nothing.
    ASSERT_TRUE(waitForContent(*panel->mManager(), *panel->mDescr));

    int closes = 0;
    panel->closeButton()->addTarget(nullptr, [&](ui::Control&) { ++closes; }, ui::ControlEventTouchUpInside);
    // The weak pointer tells when the panel is freed. The raw one reads it without keeping it
    // alive, so it may be used only until the last advance of the clock below.
    std::weak_ptr<iPadShopDetailView> weak = panel;
    iPadShopDetailView* shown = panel.get();
    panel.reset(); // the view it lies on keeps it

    ASSERT_TRUE(driver.tap(ui::Point{10, 10}));
    driver.runUntilIdle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shown->mManager()->images().empty()) << "the pictures are let go at once";
    clock.advance(0.2);
    EXPECT_GT(shown->alpha(), 0);
    EXPECT_LT(shown->alpha(), 1);

    // Fading out, every touch stays with the panel, the close button's too.
    ASSERT_TRUE(driver.tap(ui::Point{10, 10}));
    // The result of this tap is left unchecked because the panel may take the touch before the
    // button; what counts is that closes stays at 1.
    driver.tap(*shown->closeButton());
    driver.runUntilIdle();
    EXPECT_EQ(closes, 1);
    clock.advance(0.2);
    driver.runUntilIdle();
    EXPECT_TRUE(weak.expired()) << "removed from its superview and freed";
}

} // namespace
