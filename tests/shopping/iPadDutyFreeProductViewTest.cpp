// The tablet product panel over the stand-in: which picture field it shows, the 260-point cap and
// the layout after the page, the description in the content language, a hostile description made
// harmless, the fades, and its picture against the reference.

#include "core/AppSetup.h"
#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeRequest.h"
#include "shopping/iPadDutyFreeProductView.h"
#include "standin/DutyFreeService.h"
#include "standin/PictureService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using foundation::Dictionary;
using foundation::Value;
using standin::PictureService;

// Takes the one reply of a details fetch.
struct DetailsReply : DutyFreeRequestDelegate {
    // Stays empty when the fetch ends without data or with an error, while ended is set by all
    // three callbacks, so waiting on ended cannot hang on a failed reply.
    std::optional<Value> product;
    bool ended = false;
    void responseDutyFreeDidReceived(DutyFreeRequest*, const Value& data) override
    {
        product = data;
        ended = true;
    }
    void dutyFreeStoreNoData(DutyFreeRequest*) override { ended = true; }
    void wrongDutyFreeResponse(DutyFreeRequest*, const std::optional<foundation::Error>&) override { ended = true; }
};

// Shows the product panel over an otherwise empty tablet screen, with the duty-free address
// pointed at the local test server. The settings and the delegate it replaces belong to the whole
// application, so TearDown has to put them right for the tests that follow.
class iPadDutyFreeProductViewTest : public testsupport::ScreenTest {
protected:
    iPadDutyFreeProductViewTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
        // Kept whole for TearDown; only the one address is changed in the settings used by the
        // test.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.url("/dutyfree");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        handler->setWindow(window);
        // The application object is shared, so this delegate stays in place until TearDown removes
        // it.
        ui::Application::shared().setDelegate(handler);
        show(root);
    }
    void TearDown() override
    {
        foundation::setCurrentLanguageForTesting("");
        // The screen is taken down while the delegate and the changed settings still apply; only
        // then are they reset.
        ScreenTest::TearDown();
        ui::Application::shared().setDelegate(nullptr);
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    // As the browser opens it: from the interface file, on top of the screen, then filled.
    std::shared_ptr<iPadDutyFreeProductView> open(const Dictionary& product)
    {
        auto panel = iPadDutyFreeProductView::loadFromNib(root.get());
        EXPECT_TRUE(panel);
        // The panel joins the view tree before it is filled, so its layout and fade take place on
        // a real screen.
        root->view()->addSubview(panel);
        panel->updateWithDictionary(product);
        return panel;
    }
    // The page and, when one is asked for, the picture are in; the fade has ended.
    bool loaded(iPadDutyFreeProductView& panel)
    {
        // Done means that the page has finished and that the picture is there if one has an
        // address. A product without a picture must not wait for one.
        bool done = foundation::RunLoop::main().runUntil([&] {
            return !panel.descriptionWebView->isLoading()
                && (panel.detailImageView->urlOfImage().empty() || panel.detailImageView->image());
        });
        // The fade runs on the manual clock, so it ends only when the clock is moved on, however
        // long the loading took.
        clock.advance(iPadDutyFreeProductView::FadeDuration);
        driver.runUntilIdle();
        return done;
    }
    // Turns the fetch into a blocking call. The delegate lives on this method's stack, so the
    // method must not return before the reply has ended. A failed fetch gives an empty value,
    // which callers catch by checking for a dictionary.
    Value fetchProduct(const std::string& code)
    {
        DetailsReply reply;
        auto request = DutyFreeRequest::initWithDelegate(&reply);
        request->getProductForStoreId("5110", code);
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return reply.ended; }));
        return reply.product.value_or(Value());
    }
    std::string medias(const std::string& path) const
    {
        // Makes the full address the same way the panel does for a path from the service.
        return DutyFreeRequest::pictureURL(path);
    }

    // Declared as a member, it is running before the constructor's body asks it for its address.
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    Value previousUserDefined;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::ApplicationDelegate> handler = std::make_shared<ui::ApplicationDelegate>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

} // namespace

TEST_F(iPadDutyFreeProductViewTest, ThePictureComesFromImgWhenItIsTextElseFromTheDetailPicture)
{
    // Both sizes are offered so that the cases can show that only the xlarge one is used; with
    // small alone the result is empty.
    const Value images = Dictionary{{"small", "/images/a-small.png"}, {"xlarge", "/images/a-xlarge.jpg"}};
    struct Case {
        const char* what;
        Dictionary product;
        std::string expected;
    };
    // Text in img wins if it is not empty. An empty text or a number falls back to the detail
    // picture, but a text that is no web address gives no picture at all: the file address does
    // not fall back to the xlarge one.
    const std::vector<Case> cases = {
        {"img text", {{"img", "https://pictures.example/p.jpg"}, {"images", images}}, "https://pictures.example/p.jpg"},
        {"img empty", {{"img", ""}, {"images", images}}, medias("/images/a-xlarge.jpg")},
        {"img not text", {{"img", 7}, {"images", images}}, medias("/images/a-xlarge.jpg")},
        {"img not a web address", {{"img", "file:///etc/passwd"}, {"images", images}}, ""},
        {"no xlarge", {{"images", Dictionary{{"small", "/images/a-small.png"}}}}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iPadDutyFreeProductView::pictureURL(c.product), c.expected) << c.what;
}

// Checks the whole column from top to bottom: the picture, a gap of 10, the page, and another 10
// at the end.
TEST_F(iPadDutyFreeProductViewTest, APictureIsCappedAt260PointsAndCentredWithThePageBelow)
{
    // Pictures count in points: the tall one is 200 × 800 pixels at scale 2, the small one 60 × 40.
    struct Case {
        std::string url;
        bool capped;
    };
    const std::vector<Case> cases = {
        {medias("/images/31001001-tall.png"), true},
        {standin.url(PictureService::SmallPngPath), false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto panel = open({{"img", c.url}, {"name", "Rose"}, {"description", "<p>Mild.</p>"}});
        ASSERT_TRUE(loaded(*panel));
        const auto& image = panel->detailImageView->image();
        // An empty address must leave the image view without a picture, so the last case measures
        // the layout with a size of zero.
        ASSERT_EQ(bool(image), !c.url.empty());
        ui::Size own = image ? image->size() : ui::Size{};
        // The tall picture is 100 × 400 points, so at a height of 260 its width becomes 100 * 260
        // / 400 = 65. A picture under the cap keeps its own size and is not enlarged.
        const ui::Size shown = c.capped ? ui::Size{own.width * 260 / own.height, 260} : own;
        if (c.capped) {
            // Makes sure that the tall case really goes over the cap; a smaller test picture would
            // make it prove nothing.
            EXPECT_GT(own.height, 260);
        }
        const double width = panel->detailScroll->frame().width();
        const ui::Rect picture = panel->detailImageView->frame();
        EXPECT_EQ(picture.size, shown);
        EXPECT_DOUBLE_EQ(picture.x(), (width - shown.width) / 2);
        EXPECT_EQ(picture.y(), 0);
        const ui::Rect page = panel->descriptionWebView->frame();
        // With the tall picture the page starts at 270, and without a picture at 10.
        EXPECT_EQ(page.y(), shown.height + 10);
        EXPECT_GT(page.height(), 10);
        // The page is as tall as its content, so the reader moves the outer scroll view and not a
        // second one inside it.
        EXPECT_DOUBLE_EQ(page.height(), panel->descriptionWebView->contentHeight());
        EXPECT_DOUBLE_EQ(panel->detailScroll->contentSize().height, page.maxY() + 10);
        // The heading is a fixed localized text, not the product's name.
        EXPECT_EQ(panel->titleLabel->text(), foundation::localizedString("dutyfree.product.details.heading"));
        panel->removeFromSuperview();
    }
}

TEST_F(iPadDutyFreeProductViewTest, TheDescriptionFollowsTheContentLanguage)
{
    struct Case {
        const char* language;
        Dictionary product;
        const char* shown;
    };
    // English prefers descriptioneng and falls back to the Norwegian text when that is missing; a
    // description that is not text counts as empty.
    const std::vector<Case> cases = {
        {"en", {{"description", "norsk"}, {"descriptioneng", "english"}}, "english"},
        {"nb", {{"description", "norsk"}, {"descriptioneng", "english"}}, "norsk"},
        {"en", {{"description", "norsk"}}, "norsk"},
        {"en", {{"description", 5}}, ""},
    };
    for (const auto& c : cases) {
        foundation::setCurrentLanguageForTesting(c.language);
        const std::string html = iPadDutyFreeProductView::descriptionHTML(c.product);
        // The description is the last part of the page, after two breaks. In the empty case
        // nothing may follow the breaks.
        EXPECT_TRUE(html.ends_with(std::string("<br><br>") + c.shown)) << c.language << ": " << html;
    }
}

TEST_F(iPadDutyFreeProductViewTest, AHostileDescriptionRunsNothingLoadsNothingAndLinksOnlyToTheWeb)
{
    Value product = fetchProduct("31001001");
    ASSERT_TRUE(product.dictionary());
    auto fields = *product.dictionary();
    // The same server and port under the name localhost, which is not on the list of picture
    // hosts. A request would reach the server and be logged, so an empty log means that none was
    // sent.
    const std::string offList = "http://localhost:" + standin.url().substr(standin.url().rfind(':') + 1)
        + PictureService::SmallPngPath + "?n=offlist";
    // The name carries markup and an ampersand, which must appear on the page letter for letter.
    fields["name"] = "<i>Rose</i> & Co";
    fields["descriptioneng"] = fields["descriptioneng"].stringValue() + "<img src=\"" + offList + "\">";
    auto panel = open(fields);
    ASSERT_TRUE(loaded(*panel));

    const std::string text = panel->descriptionWebView->pageText();
    EXPECT_NE(text.find("<i>Rose</i> & Co"), std::string::npos) << "the name is text, not markup: " << text;
    EXPECT_NE(text.find("Gentle care"), std::string::npos) << text;
    EXPECT_EQ(text.find("document.location"), std::string::npos) << "no script text";
    // Checked only after the page has finished loading, when a request for the picture would
    // already have been made.
    EXPECT_EQ(standin.server().requestLog().forPath(PictureService::SmallPngPath).size(), 0u)
        << "a picture from a host off the list is never asked for";

    const auto links = panel->descriptionWebView->linkURLs();
    const auto web = std::ranges::find(links, "https://shop.example.com/skin");
    const auto script = std::ranges::find(links, "javascript:alert(1)");
    // The web link must survive the cleaning. The script link may be gone or still be listed; if
    // it is listed, following it must open nothing.
    ASSERT_NE(web, links.end());
    auto& application = ui::Application::shared();
    // The application keeps its list of opened addresses, so the test compares with the count from
    // before.
    const std::size_t opened = application.openedURLs().size();
    if (script != links.end())
        panel->descriptionWebView->activateLink(std::size_t(script - links.begin()));
    EXPECT_EQ(application.openedURLs().size(), opened) << "only http(s) leaves the app";
    panel->descriptionWebView->activateLink(std::size_t(web - links.begin()));
    ASSERT_EQ(application.openedURLs().size(), opened + 1);
    EXPECT_EQ(application.openedURLs().back(), "https://shop.example.com/skin");
    // Following a link hands the address to the system and does not replace the description in the
    // panel.
    EXPECT_NE(panel->descriptionWebView->pageText().find("Gentle care"), std::string::npos) << "the page stays";
}

TEST_F(iPadDutyFreeProductViewTest, FadesInWhenLoadedAndOutBeforeItGoes)
{
    auto panel = open({{"name", "Rose"}});
    // The panel starts invisible, so the user does not see it while it is being filled.
    EXPECT_EQ(panel->alpha(), 0);
    clock.advance(iPadDutyFreeProductView::FadeDuration);
    EXPECT_EQ(panel->alpha(), 1);

    panel->closeClicked();
    // A second tap while the panel is already fading must neither restart the fade nor remove the
    // panel early.
    panel->closeClicked();
    clock.advance(iPadDutyFreeProductView::FadeDuration / 2);
    EXPECT_GT(panel->alpha(), 0);
    EXPECT_LT(panel->alpha(), 1);
    // Halfway through the fade the panel is still in the tree; it is removed only at the end.
    EXPECT_EQ(panel->superview(), root->view().get());
    // One and a half durations have now passed since the first tap, so the fade is over even with
    // rounding.
    clock.advance(iPadDutyFreeProductView::FadeDuration);
    driver.runUntilIdle();
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(iPadDutyFreeProductViewTest, ThePanelMatchesItsReferencePicture)
{
    // A real reply from the test server fills the panel, so the picture covers the way from the
    // service's fields to the screen.
    Value product = fetchProduct("31002002");
    ASSERT_TRUE(product.dictionary());
    auto panel = open(*product.dictionary());
    // Without this wait the picture could be taken during the fade or before the product's image
    // is in.
    ASSERT_TRUE(loaded(*panel));
    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", "dutyfree_product_overlay")));
}
