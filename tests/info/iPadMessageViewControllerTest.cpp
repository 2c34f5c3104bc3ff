// The tablet message page: its texts come from the "message.<type>" keys, the link button sits at
// the caller's frame and opens the tablet web page, a link tapped in the body goes to the system's
// browser (web addresses only) and the body grows to its content.

#include "info/iPadMessageViewController.h"
#include "info/iPadWebViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "standin/WebPagesService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using standin::WebPagesService;

class iPadMessagePageTest : public testsupport::ScreenTest {
protected:
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();

    iPadMessagePageTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        ScreenTest::show(root);
    }

    std::shared_ptr<iPadMessageViewController> show(const std::string& type, ui::Rect button)
    {
        auto page = std::make_shared<iPadMessageViewController>("iPadMessageView", type, button);
        root->presentViewController(page, false);
        driver.advance(1);
        return page;
    }
    std::size_t opened() const { return ui::Application::shared().openedURLs().size(); }
};

TEST_F(iPadMessagePageTest, EachTypeShowsItsTextsWithTheButtonWhereTheCallerSaid)
{
    const struct {
        const char* type;
        ui::Rect button;
        const char* title;
        const char* bodyStart;
        const char* path;
        const char* pageTitle;
    } cases[] = {
        {"parking", {10, 325, 280, 45}, "Parking", "Parking at QXA\nThe P1 garage", WebPagesService::ParkingPath,
         "PARKING PRICES"},
        {"train", {10, 400, 280, 37}, "Trains", "Train deviations\nWorks on the line", WebPagesService::TrainPath,
         "TRAIN DEVIATIONS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto page = show(c.type, c.button);
        EXPECT_EQ(page->labelTitle->text(), c.title);
        EXPECT_TRUE(page->webView->pageText().starts_with(c.bodyStart)) << page->webView->pageText();
        EXPECT_EQ(page->webView->currentURL(), "") << "the body has no base address";
        EXPECT_FALSE(page->webView->scrollView().bounces());
        EXPECT_EQ(page->mClickButton->frame(), c.button);

        ASSERT_TRUE(driver.tap(*page->mClickButton));
        driver.advance(1);
        auto* browser = dynamic_cast<iPadWebViewController*>(page->presentedViewController());
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->requestedUrl(), standin.url(c.path));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !browser->webView->isLoading(); }));
        EXPECT_EQ(browser->webView->currentURL(), standin.url(c.path));
        EXPECT_EQ(browser->webViewTitle->text(), c.pageTitle);
        root->dismissViewController(false);
        driver.advance(1);
    }
}

TEST_F(iPadMessagePageTest, ABodyLinkOpensInTheSystemBrowserOnlyForWebAddressesAndTheBodyStays)
{
    auto page = show("parking", {10, 325, 280, 45});
    page->webView->loadHTMLString("<p><a href=\"" + standin.url(WebPagesService::SecondPath) + "\">prices</a> "
                                  "<a href=\"file:///etc/passwd\">file</a> <a href=\"tel:+4700000000\">call</a></p>",
                                  "");
    const std::string body = page->webView->pageText();
    const std::size_t before = opened();

    page->webView->activateLink(0);
    page->webView->activateLink(1);
    page->webView->activateLink(2);
    driver.advance(1);
    ASSERT_EQ(opened(), before + 1);
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), standin.url(WebPagesService::SecondPath));
    EXPECT_EQ(page->webView->pageText(), body);
    EXPECT_FALSE(page->webView->isLoading());
    EXPECT_TRUE(standin.server().requestLog().forPath(WebPagesService::SecondPath).empty());
}

TEST_F(iPadMessagePageTest, ABodyTallerThanItsFrameGrowsToItsContent)
{
    auto page = show("train", {10, 400, 280, 37});
    const ui::Rect first = page->webView->frame();
    std::string html;
    for (int i = 0; i < 40; ++i)
        html += "<p>Line " + std::to_string(i) + " of the notice.</p>";
    page->webView->loadHTMLString(html, "");
    const ui::Rect grown = page->webView->frame();
    EXPECT_EQ(grown.origin, first.origin);
    EXPECT_EQ(grown.size.width, first.size.width);
    EXPECT_GT(grown.size.height, 600);
    EXPECT_EQ(grown.size.height, page->webView->scrollView().contentSize().height);
}

} // namespace
