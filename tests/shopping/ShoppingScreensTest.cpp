// The banner page and its tap, the banner cell's reuse, and the shopping screens that open from
// the home screen with their titles (the promotions' title is tested with their screen).

#include "shopping/CampaignBannerViewController.h"
#include "shopping/CampaignCVCell.h"
#include "shopping/DawnpassViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ShoppingScreens : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
};

TEST_F(ShoppingScreens, ATapOnABannerPageReachesItsCallbackWhenOneIsSet)
{
    auto page = std::make_shared<CampaignBannerViewController>("CampaignBannerViewController");
    page->setIndex(2);
    show(page);
    auto picture = page->imageView();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), page->view()->bounds()) << "the picture fills the page";

    EXPECT_TRUE(driver.tap(*page->view())) << "without a callback nothing happens";

    std::vector<long> tapped;
    page->setCallback([&](CampaignBannerViewController* tappedPage) { tapped.push_back(tappedPage->index()); });
    EXPECT_TRUE(driver.tap(*picture));
    EXPECT_EQ(tapped, std::vector<long>{2});

    // A carousel that keeps the page's view after the page is gone: a tap does nothing.
    std::shared_ptr<ui::View> kept = page->view();
    window->setRootViewController(nullptr);
    page.reset();
    window->addSubview(kept);
    driver.runUntilIdle();
    EXPECT_TRUE(driver.tap(*kept));
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(ShoppingScreens, ABannerCellIsReusedWithoutThePicture)
{
    CampaignCVCell cell({0, 0, 300, 90}, "Campaign");
    ASSERT_TRUE(cell.imageCampaign());
    EXPECT_EQ(cell.imageCampaign()->frame(), (ui::Rect{0, 0, 300, 90}));
    cell.imageCampaign()->setImage(ui::Image::drawn({10, 10}, 1, [](ui::GraphicsContext&) {}));
    cell.prepareForReuse();
    EXPECT_EQ(cell.imageCampaign()->image(), nullptr);
}

TEST_F(ShoppingScreens, TheShoppingScreensShowTheirTitles)
{
    struct Case {
        std::shared_ptr<PendingScreen> screen;
        const char* nibName;
        const char* title; // the top bar shows titles in capitals
    } cases[] = {
        {std::make_shared<DawnpassViewController>(), "DawnpassViewController", "EARLY BOOKING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        show(c.screen);
        EXPECT_EQ(c.screen->nibName(), c.nibName);
        EXPECT_TRUE(driver.findView(c.title)) << driver.screenText();
    }
}

} // namespace
