// The phone's about screen: its texts, the hidden credit lines, the mails it composes and the
// agency's site.

#include "tests/app/HomeTestSupport.h"

#include "app/InfoViewController.h"
#include "platform/ui/Application.h"
#include "platform/web/MailComposer.h"
#include "tests/support/MailHandlerPath.h"

namespace {

using testsupport::MailHandlerPath;

class InfoScreenTest : public hometest::HomeTest {
protected:
    // A non-void helper cannot use the ASSERT macros, so a failed cast only records a failure and
    // returns null. Each caller therefore asserts the pointer before it touches the screen.
    std::shared_ptr<InfoViewController> openInfo()
    {
        open();
        home->infoClick();
        finishSlide();
        auto info = std::dynamic_pointer_cast<InfoViewController>(home->presentedViewContoller());
        EXPECT_TRUE(info);
        return info;
    }
};

TEST_F(InfoScreenTest, ShowsTheLogoTextAndButtonsWithTheCreditLinesHidden)
{
    auto info = openInfo();
    ASSERT_TRUE(info);
    ui::View& root = *info->view();
    // Both casts are unchecked: tag 1 has to be a label and tag 99 an image view, and a missing
    // view would crash the test instead of failing it.
    EXPECT_EQ(static_cast<ui::Label*>(root.viewWithTag(1))->text(), "Information");
    EXPECT_TRUE(static_cast<ui::ImageView*>(root.viewWithTag(99))->image());
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // the text starts with these words; what follows them is left open.
    EXPECT_EQ(info->infoLabel->text().rfind("QXA Airport in your pocket", 0), 0u);
    EXPECT_EQ(info->feedbackButton->titleForState(ui::ControlStateNormal), "Send feedback");
    EXPECT_EQ(info->technicalSupportButton->titleForState(ui::ControlStateNormal), "Technical support");
    // The buttons sit below the whole text.
    EXPECT_GE(info->buttonsView->frame().minY(), info->infoLabel->frame().maxY());
    for (const auto& credit : {info->publisherView, info->developerView, info->facilicatorView})
        EXPECT_TRUE(credit->isHidden());
    EXPECT_EQ(info->developerView->firtsText(), "Developed by");
}

TEST_F(InfoScreenTest, TheMailSubjectNamesVersionModelAndSystem)
{
    // The subject comes from a static method, so no screen has to be opened first.
    EXPECT_EQ(InfoViewController::mailSubject(), "QXA Airport v2.3 iPhone iOS 8.0");
}

TEST_F(InfoScreenTest, EachButtonAddressesItsMail)
{
    MailHandlerPath handler(true);
    auto info = openInfo();
    ASSERT_TRUE(info);
    struct Case {
        ui::Button* button;
        const char* recipient;
    };
    for (const Case& c : {Case{info->feedbackButton.get(), "feedback@qxa-airport.example"},
                          Case{info->technicalSupportButton.get(), "support@qxa-airport.example"}}) {
        ASSERT_TRUE(driver->tap(*c.button));
        // The cast gives null both when nothing is presented and when something other than a
        // composer is, so the one assertion below covers both.
        auto* composer = dynamic_cast<web::MailComposer*>(info->presentedViewController());
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->subject(), "QXA Airport v2.3 iPhone iOS 8.0");
        EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{c.recipient});
        EXPECT_TRUE(composer->messageBody().empty());
        // The composer hands the mail over and is dismissed, whatever the result.
        driver->advance(0.6);
        // The next pass and the direct call after the loop need an empty screen, or the composer
        // they find could be the one left from this tap.
        EXPECT_FALSE(info->presentedViewController());
    }
    // feedbackClick: the feedback mail only for its own button.
    info->feedbackClick(info->technicalSupportButton.get());
    auto* composer = dynamic_cast<web::MailComposer*>(info->presentedViewController());
    ASSERT_TRUE(composer);
    // The support address comes back although feedbackClick was called: the sender decides the
    // recipient, not the method.
    EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{"support@qxa-airport.example"});
}

TEST_F(InfoScreenTest, WithoutAMailAccountTheErrorAlertShows)
{
    MailHandlerPath handler(false);
    auto info = openInfo();
    ASSERT_TRUE(info);
    ASSERT_TRUE(driver->tap(*info->feedbackButton));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "No e-mail account is set up on this device.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    // The alert takes the place of the composer. It is still up when the body ends, and the
    // fixture's destructor dismisses it.
    EXPECT_FALSE(info->presentedViewController());
}

TEST_F(InfoScreenTest, TagSixOpensTheAgencySiteAndOtherTagsNothing)
{
    auto info = openInfo();
    ASSERT_TRUE(info);
    auto& opened = ui::Application::shared().openedURLs();
    // The list belongs to the shared application and may already hold entries, so its size is
    // copied here and the checks count from it, while the reference above sees later additions.
    const std::size_t before = opened.size();
    ui::Button other;
    for (int tag : {0, 5, 9}) {
        other.setTag(tag);
        info->sendClick(&other);
    }
    EXPECT_EQ(opened.size(), before);
    EXPECT_FALSE(info->presentedViewController());
    // The same button is sent again with only its tag changed, so the tag alone makes the
    // difference.
    other.setTag(InfoViewController::AgencySiteTag);
    info->sendClick(&other);
    // This has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), InfoViewController::agencySiteURL());
}

} // namespace
