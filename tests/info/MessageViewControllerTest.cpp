#include "info/MessageViewController.h"
#include "info/WebViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/WebPagesService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class MessageViewControllerTest : public testsupport::ScreenTest {
protected:
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();

    MessageViewControllerTest()
    {
        show(root, Wait::None);
        driver.advance(1);
    }

    void present(const std::shared_ptr<MessageViewController>& page)
    {
        root->presentViewController(page, false);
        driver.advance(1);
    }
};

TEST_F(MessageViewControllerTest, ThePageShowsItsTypesTextsAndKeepsTheButtonWhereTheCallerSaid)
{
    const ui::Rect button{30, 409, 260, 37};
    auto page = std::make_shared<MessageViewController>("MessageView", "message.train", button);
    present(page);
    EXPECT_EQ(page->mTitle->text(), "TRAINS");
    EXPECT_EQ(page->mContent->pageText(),
              "Train deviations\nWorks on the line can change departures. Check the operator's page before you travel.");
    EXPECT_EQ(page->contentLabel->text(), "Deviations on the operator's pages.");
    EXPECT_EQ(page->mButton->frame(), button);
    EXPECT_FALSE(page->mContent->scrollView().bounces());

    // A new layout pass loads the body again and puts the button back, adding no history.
    page->mButton->setFrame({0, 0, 10, 10});
    page->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(page->mButton->frame(), button);
    EXPECT_FALSE(page->mContent->canGoBack());

    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("TAXI_SCREEN_OPENED"), std::string::npos);
}

TEST_F(MessageViewControllerTest, TheLinkButtonOpensTheTypesPageInTheBrowser)
{
    auto page = std::make_shared<MessageViewController>("MessageView", "message.parking", ui::Rect{30, 343, 240, 47});
    present(page);
    ASSERT_TRUE(driver.tap(*page->mButton));
    driver.advance(1);
    auto* browser = dynamic_cast<WebViewController*>(page->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->requestedUrl(), standin.url(standin::WebPagesService::ParkingPath));
    EXPECT_EQ(browser->requestedTitle(), "Parking");
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !browser->webView->isLoading(); }));
    EXPECT_EQ(browser->webView->pageText(), "Parking\nP1 next to the terminal, P3 by shuttle bus.");
}

TEST_F(MessageViewControllerTest, SimplePagesHideOneButtonAndTheOtherCloses)
{
    struct Case {
        std::shared_ptr<MessageViewController> (*make)(std::string);
        bool leftShown;
        bool rightShown;
    } cases[] = {
        {&MessageViewController::simpleControllerWithHomeButtonAndType, true, false},
        {&MessageViewController::simpleControllerWithCloseButtonAndType, false, true},
    };
    for (const Case& c : cases) {
        auto page = c.make("message.parking");
        present(page);
        EXPECT_EQ(page->mButton, nullptr);
        EXPECT_EQ(!page->leftButton->isHidden(), c.leftShown);
        EXPECT_EQ(!page->rightButton->isHidden(), c.rightShown);
        ASSERT_TRUE(driver.tap(c.leftShown ? *page->leftButton : *page->rightButton));
        driver.advance(1);
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }

    // A picture shows a button; none hides it; a new target replaces the closing one.
    auto page = MessageViewController::simpleControllerWithType("message.parking");
    present(page);
    page->setLeftButtonImage(nullptr);
    EXPECT_TRUE(page->leftButton->isHidden());
    int taps = 0;
    page->setRightButton(ui::Image::drawn({20, 20}, 1, [](ui::GraphicsContext&) {}), nullptr,
                         [&](ui::Control&) { ++taps; });
    EXPECT_FALSE(page->rightButton->isHidden());
    ASSERT_TRUE(driver.tap(*page->rightButton));
    driver.advance(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(root->presentedViewController(), page.get());
}

} // namespace
