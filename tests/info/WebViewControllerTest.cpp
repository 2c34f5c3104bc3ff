#include "info/WebViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/WebPagesService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using standin::WebPagesService;

class WebViewControllerTest : public testsupport::ScreenTest {
protected:
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<WebViewController> screen;

    void open(const std::string& url, bool fromMenu = false)
    {
        screen = std::make_shared<WebViewController>("WebView");
        screen->setRequestedUrl(url);
        screen->setRequestedTitle("Magazine");
        screen->setOpenedFromiPadMenu(fromMenu);
        show(screen, Wait::None);
        settle();
    }
    void settle()
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->webView->isLoading(); }));
        driver.advance(1);
    }
    ui::ScrollView& scroller() { return screen->webView->scrollView(); }
    void scrollTo(double y) { scroller().setContentOffset({0, y}); }
};

TEST_F(WebViewControllerTest, OnlyHttpAndHttpsAddressesLoadAndAreEscapedOnce)
{
    const std::string first = standin.url(WebPagesService::FirstPath);
    struct Case {
        std::string requested;
        std::string loaded; // "" for a blank page
    } cases[] = {
        {first + "?q=a%20b", first + "?q=a%20b"},
        {first + "?q=a b", first + "?q=a%20b"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {" ", ""},
        {"www.qxa-airport.example", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        open(c.requested);
        EXPECT_EQ(screen->webView->currentURL(), c.loaded);
        EXPECT_FALSE(screen->indicator->isAnimating());
        EXPECT_EQ(screen->webViewTitle->text(), "MAGAZINE");
        if (c.loaded.empty()) {
            EXPECT_EQ(screen->webView->pageText(), "");
        }
    }
    EXPECT_EQ(standin.server().requestLog().forPath(WebPagesService::FirstPath).size(), 2u);
}

TEST_F(WebViewControllerTest, TheBottomBarShowsWhileThereIsHistory)
{
    open(standin.url(WebPagesService::FirstPath));
    EXPECT_TRUE(screen->bottomBarView->isHidden());
    EXPECT_FALSE(screen->backButton->isEnabled());

    screen->webView->activateLink(0);
    settle();
    EXPECT_FALSE(screen->bottomBarView->isHidden());
    EXPECT_EQ(screen->bottomContainterPosConstraint, 0);
    EXPECT_TRUE(screen->backButton->isEnabled());

    EXPECT_TRUE(driver.tap(*screen->backButton));
    settle();
    EXPECT_FALSE(screen->backButton->isEnabled());
    EXPECT_TRUE(screen->forwardButton->isEnabled());
    EXPECT_FALSE(screen->bottomBarView->isHidden()); // forward is still possible
}

TEST_F(WebViewControllerTest, TheTopBarFollowsTheScrollAndSnapsWhenTheFingerLifts)
{
    open(standin.url(WebPagesService::LongPath));
    const double H = screen->topNavView->frame().size.height;
    ASSERT_EQ(H, 44);
    ASSERT_GT(scroller().contentSize().height, 2000);

    struct Step {
        double y;           // new content offset; NAN: lift the finger
        double visible;     // totalChange afterwards
    } steps[] = {
        {100, 44},  // a downward run starts: nothing moves yet
        {130, 14},  // 30 points further: 14 visible
        {NAN, 0},   // lift: 14 < 22 hides it
        {120, 0},   // turning upwards starts a run
        {90, 30},   // 30 points up show 30
        {NAN, 44},  // lift: shown fully
        {-20, 44},  // the top bounce area always shows it fully
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.y);
        if (std::isnan(step.y)) {
            screen->scrollViewDidEndDragging(scroller(), false);
            EXPECT_TRUE(screen->isAnimating);
            scrollTo(scroller().contentOffset().y + 5); // not tracked while snapping
            driver.advance(1);
            EXPECT_FALSE(screen->isAnimating);
            EXPECT_EQ(scroller().contentInset().top, step.visible);
        } else {
            scrollTo(step.y);
        }
        EXPECT_EQ(screen->totalChange, step.visible);
        EXPECT_EQ(screen->topContainterPosConstraint, step.visible - H);
    }

    // In the bottom bounce area the bar stays where it is.
    scrollTo(300);
    scrollTo(320);
    const double before = screen->totalChange;
    scrollTo(scroller().contentSize().height + 40);
    EXPECT_EQ(screen->totalChange, before);
}

TEST_F(WebViewControllerTest, TheTabletMenuPageShowsTheMenuButtonAndMovesTheIndicator)
{
    open(standin.url(WebPagesService::FirstPath), true);
    EXPECT_FALSE(screen->menuButton->isHidden());
    EXPECT_TRUE(screen->closeButton->isHidden());
    EXPECT_EQ(screen->indicator->frame().origin.x, WebViewController::MenuIndicatorX);
}

TEST_F(WebViewControllerTest, ACancelledLoadLeavesTheIndicatorToTheNewerOne)
{
    open(standin.url(WebPagesService::FirstPath));
    standin.server().faults().set(WebPagesService::SecondPath, {.delayMs = 1500});
    screen->webView->loadRequest(foundation::URLRequest(standin.url(WebPagesService::SecondPath)));
    screen->webView->loadRequest(foundation::URLRequest(standin.url(WebPagesService::LongPath)));
    EXPECT_TRUE(screen->indicator->isAnimating()); // the -999 of the first did not stop it
    settle();
    EXPECT_FALSE(screen->indicator->isAnimating());
    EXPECT_EQ(screen->webView->currentURL(), standin.url(WebPagesService::LongPath));
}

} // namespace
