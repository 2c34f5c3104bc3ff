// The tablet web pages: the plain page loads only http and https addresses, escaped once, moves in
// its history and tells the launch handler it is shown; the phone page kept as the tablet
// container's content shows a menu button that opens and closes the side menu.

#include "info/WebViewController.h"
#include "info/iPadWebViewController.h"

#include "core/TabletShell.h"
#include "core/iPadPendingScreen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "standin/WebPagesService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

namespace {

using standin::WebPagesService;

// The tablet launch handler as the pages see it.
struct LaunchHandler : ui::ApplicationDelegate, TabletModalState {
    // Reports are kept in order, so comparing the whole list with {true} catches a second report
    // as well as a missing one.
    std::vector<bool> otherModalShown;
    void setIsOtherModalShown(bool shown) override { otherModalShown.push_back(shown); }
};

// The tablet container as the pages see it.
struct Container : ui::ViewController, MenuToggling {
    int toggles = 0;
    void toggleMenu() override { ++toggles; }
};

// Every test gets a fresh handler and container. The handler is given the window and installed as
// the application's delegate before the container is shown, and pages are then presented from the
// container or added to it as a child.
class iPadWebPageTest : public testsupport::ScreenTest {
protected:
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<LaunchHandler> handler = std::make_shared<LaunchHandler>();
    std::shared_ptr<Container> container = std::make_shared<Container>();

    iPadWebPageTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        handler->setWindow(window);
        ui::Application::shared().setDelegate(handler);
        show(container);
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // The application object is shared between tests, so the delegate is taken out again; the
        // screen is torn down first, while the handler is still installed.
        ui::Application::shared().setDelegate(nullptr);
    }

    // Address and title go in before the presentation, and the web view is used only after it. A
    // fatal failure inside settle() ends settle() alone, so the page is returned even when its
    // load never finished.
    std::shared_ptr<iPadWebViewController> present(const std::string& url)
    {
        auto page = std::make_shared<iPadWebViewController>();
        page->setRequestedUrl(url);
        page->setRequestedTitle("Parking prices");
        container->presentViewController(page, false);
        settle(*page->webView);
        return page;
    }
    void settle(web::WebView& webView)
    {
        // The wait runs the main loop itself instead of sleeping. ASSERT_TRUE returns from the
        // function on failure, which is why settle() is void and the advance is then skipped.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !webView.isLoading(); }));
        driver.advance(1);
    }
};

TEST_F(iPadWebPageTest, OnlyHttpAndHttpsAddressesLoadAndAreEscapedOnce)
{
    const std::string first = standin.url(WebPagesService::FirstPath);
    // The first three rows load: an existing %20 stays as it is instead of becoming %2520, a raw
    // space becomes %20, and a scheme in capitals is accepted and kept. The other four, with a
    // different scheme or none, end as a blank page.
    const struct {
        std::string requested;
        std::string loaded; // "" for a blank page
    } cases[] = {
        {first + "?q=a%20b", first + "?q=a%20b"},
        {first + "?q=a b", first + "?q=a%20b"},
        {"HTTP" + first.substr(4), "HTTP" + first.substr(4)},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {" ", ""}, // a missing link address
        {"www.qxa-airport.example", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // All seven addresses share one handler, so reports from the previous page, its closing
        // included, must go before this one is presented.
        handler->otherModalShown.clear();
        auto page = present(c.requested);
        EXPECT_EQ(page->webView->currentURL(), c.loaded);
        if (c.loaded.empty()) {
            EXPECT_EQ(page->webView->pageText(), "");
        }
        EXPECT_FALSE(page->indicator->isAnimating());
        EXPECT_EQ(page->webViewTitle->text(), "PARKING PRICES");
        EXPECT_EQ(handler->otherModalShown, (std::vector<bool>{true}));
        // The page must be gone before the next pass, which presents another from the same
        // container.
        EXPECT_TRUE(driver.tap(*page->closeButton));
        driver.advance(1);
        EXPECT_EQ(container->presentedViewController(), nullptr);
    }
    // One request for each of the three accepted rows; the log counts them under the path whatever
    // their query.
    EXPECT_EQ(standin.server().requestLog().forPath(WebPagesService::FirstPath).size(), 3u);
}

TEST_F(iPadWebPageTest, BackAndForwardMoveInThePagesHistory)
{
    auto page = present(standin.url(WebPagesService::FirstPath));
    EXPECT_FALSE(page->backButton->isEnabled());
    EXPECT_FALSE(page->forwardButton->isEnabled());
    EXPECT_EQ(page->supportedInterfaceOrientations(),
              ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown);

    page->webView->activateLink(0);
    settle(*page->webView);
    EXPECT_TRUE(page->backButton->isEnabled());
    // Read from the web view because the link's target is not spelled out here; going forward must
    // lead to this address again.
    const std::string second = page->webView->currentURL();

    ASSERT_TRUE(driver.tap(*page->backButton));
    settle(*page->webView);
    EXPECT_EQ(page->webView->currentURL(), standin.url(WebPagesService::FirstPath));
    EXPECT_FALSE(page->backButton->isEnabled());
    EXPECT_TRUE(page->forwardButton->isEnabled());

    ASSERT_TRUE(driver.tap(*page->forwardButton));
    settle(*page->webView);
    EXPECT_EQ(page->webView->currentURL(), second);
    EXPECT_FALSE(page->indicator->isAnimating());
}

TEST_F(iPadWebPageTest, ACancelledLoadLeavesTheIndicatorToTheNewerOne)
{
    auto page = present(standin.url(WebPagesService::FirstPath));
    // The 1500 ms delay keeps this load unfinished when the next request replaces it. The end of
    // the cancelled load must not stop an indicator that now belongs to the newer one.
    standin.server().faults().set(WebPagesService::SecondPath, {.delayMs = 1500});
    page->webView->loadRequest(foundation::URLRequest(standin.url(WebPagesService::SecondPath)));
    page->webView->loadRequest(foundation::URLRequest(standin.url(WebPagesService::LongPath)));
    EXPECT_TRUE(page->indicator->isAnimating());
    settle(*page->webView);
    EXPECT_FALSE(page->indicator->isAnimating());
}

TEST_F(iPadWebPageTest, TheContainersPageShowsTheMenuButtonWhichTogglesTheSideMenu)
{
    auto page = std::make_shared<WebViewController>("WebView");
    page->setOpenedFromiPadMenu(true);
    page->setRequestedUrl(standin.url(WebPagesService::MagazineEnPath));
    page->setRequestedTitle("Mallpaper");
    container->addChildViewController(page);
    container->view()->addSubview(page->view());
    // The test plays the container: in UIKit too, adding a child leaves this call to the parent.
    page->didMoveToParentViewController(container.get());
    settle(*page->webView);

    EXPECT_FALSE(page->menuButton->isHidden());
    // The sign and place of every other tablet screen's menu button, not a text.
    ASSERT_TRUE(page->menuButton->imageForState(ui::ControlStateNormal));
    // Compares the encoded pictures, so an equal copy of the sign passes as well as the same
    // object.
    EXPECT_TRUE(page->menuButton->imageForState(ui::ControlStateNormal)->pngData() == iPadPendingScreen::menuSign()->pngData());
    EXPECT_FALSE(page->menuButton->titleForState(ui::ControlStateNormal));
    EXPECT_EQ(page->menuButton->frame(),
              (ui::Rect{0, 0, iPadPendingScreen::BarHeight + 10, iPadPendingScreen::BarHeight}));
    EXPECT_TRUE(page->closeButton->isHidden());
    EXPECT_EQ(page->activityXConstraint, WebViewController::MenuIndicatorX);
    EXPECT_EQ(page->indicator->frame().origin.x, WebViewController::MenuIndicatorX);

    ASSERT_TRUE(driver.tap(*page->menuButton));
    EXPECT_EQ(container->toggles, 1);
    ASSERT_TRUE(driver.tap(*page->menuButton));
    EXPECT_EQ(container->toggles, 2);
    EXPECT_FALSE(driver.tap(*page->closeButton)) << "the hidden close button takes no touch";
}

} // namespace
