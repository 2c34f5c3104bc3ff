// The tablet's info panel: its texts and hidden credit lines, the mails its buttons compose from
// the screen that opened it (the modal flag set while one shows, the panel closing after it,
// however it ended), the no-mail alert, and the weather provider's link.

#include "info/InfoContact.h"
#include "info/iPadInfoView.h"

#include "core/TabletShell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "platform/web/MailComposer.h"
#include "standin/WebPagesService.h"
#include "tests/support/MailHandlerPath.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The launch handler as far as the panel sees it: it keeps the modal flag (the screen clears it
// too, each time it appears).
class Shell : public ui::ApplicationDelegate, public TabletModalState {
public:
    void setIsOtherModalShown(bool shown) override { modalShown = shown; }
    std::optional<bool> modalShown;
};

class TabletInfoTest : public testsupport::ScreenTest {
protected:
    TabletInfoTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        shell->setWindow(window);
        ui::Application::shared().setDelegate(shell);
        show(screen);
    }
    void TearDown() override
    {
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        ScreenTest::TearDown();
        ui::Application::shared().setDelegate(nullptr);
    }

    // Opens the panel as the flight screen's info button does.
    std::shared_ptr<iPadInfoView> open()
    {
        registeriPadInfoViewNib();
        auto panel = std::dynamic_pointer_cast<iPadInfoView>(ui::Nib::loadFirst("iPadInfoView", screen.get()));
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        panel->setParent(screen.get());
        screen->view()->addSubview(panel);
        clock.advance(iPadInfoView::FadeDuration);
        driver.runUntilIdle();
        return panel;
    }
    bool onScreen(const std::shared_ptr<iPadInfoView>& panel) const { return panel->superview() != nullptr; }
    // Past the panel's fade-out.
    void fadeOut()
    {
        clock.advance(iPadInfoView::FadeDuration + 0.05);
        driver.runUntilIdle();
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    std::shared_ptr<iPadTabViewController> screen = std::make_shared<iPadTabViewController>();
};

TEST_F(TabletInfoTest, ShowsItsTextsWithTheCreditLinesHidden)
{
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_EQ(panel->superview(), screen->view().get());
    EXPECT_EQ(panel->titleLabel()->text(), "Information");
    EXPECT_EQ(panel->labelInfo->text().rfind("QXA Airport in your pocket", 0), 0u);
    EXPECT_EQ(panel->labelMirvelRole->text(), "Design and development: Mirvel");
    EXPECT_EQ(panel->buttonFeedback->titleForState(ui::ControlStateNormal), "Send feedback");
    EXPECT_EQ(panel->buttonSupport->titleForState(ui::ControlStateNormal), "Technical support");
    for (unsigned state : {ui::ControlStateNormal, ui::ControlStateHighlighted})
        EXPECT_EQ(panel->yrLink->titleForState(state), "Weather data from the weather provider");
    for (const auto& credit : {panel->publisherView, panel->developerView, panel->facilicatorView})
        EXPECT_TRUE(credit->isHidden());
    EXPECT_EQ(panel->developerView->firtsText(), "Developed by");
    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("INFO_SCREEN_OPENED"), std::string::npos);

    // The weather provider's page opens in the system browser.
    auto& opened = ui::Application::shared().openedURLs();
    ASSERT_TRUE(driver.tap(*panel->yrLink));
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), standin.url(standin::WebPagesService::WeatherProviderPath));
}

TEST_F(TabletInfoTest, EachButtonsMailIsPresentedByTheScreenAndClosesThePanelWhenDone)
{
    testsupport::MailHandlerPath handler(true);
    struct Case {
        bool feedback;
        const char* recipient;
    };
    for (const Case& c : {Case{true, "feedback@qxa-airport.example"}, Case{false, "support@qxa-airport.example"}}) {
        auto panel = open();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(driver.tap(c.feedback ? *panel->buttonFeedback : *panel->buttonSupport));
        auto* composer = dynamic_cast<web::MailComposer*>(screen->presentedViewController());
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->subject(), InfoContact::mailSubject());
        EXPECT_NE(composer->subject().find("QXA Airport v2.3 "), std::string::npos);
        EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{c.recipient});
        EXPECT_TRUE(composer->messageBody().empty());
        EXPECT_EQ(shell->modalShown, true);

        // The composer hands the mail over and reports; the screen dismisses it, the panel goes.
        driver.advance(0.6);
        EXPECT_EQ(shell->modalShown, false);
        fadeOut();
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_FALSE(onScreen(panel));
    }
}

TEST_F(TabletInfoTest, ACancelledMailStillClosesThePanelAndClearsTheModalFlag)
{
    testsupport::MailHandlerPath handler(true);
    auto panel = open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(driver.tap(*panel->buttonSupport));
    auto* composer = dynamic_cast<web::MailComposer*>(screen->presentedViewController());
    ASSERT_TRUE(composer);
    ASSERT_EQ(shell->modalShown, true);
    panel->mailComposeController(composer, web::MailComposeResult::Cancelled, std::nullopt);
    EXPECT_EQ(shell->modalShown, false);
    fadeOut();
    driver.advance(0.6);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(onScreen(panel));
}

TEST_F(TabletInfoTest, WithoutAMailProgramTheScreenShowsTheErrorAlert)
{
    testsupport::MailHandlerPath handler(false);
    auto panel = open();
    ASSERT_TRUE(panel);
    shell->modalShown.reset();
    ASSERT_TRUE(driver.tap(*panel->buttonFeedback));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "No e-mail account is set up on this device.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(shell->modalShown);
    EXPECT_TRUE(onScreen(panel));

    // Any other sender composes nothing.
    panel->buttonPressed(panel->yrLink.get());
    panel->buttonPressed(nullptr);
    EXPECT_EQ(ui::AlertView::pendingAlerts().size(), 1u);
}

} // namespace
