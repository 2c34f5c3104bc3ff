// The phone screen base: load-time look, orientation rules, alerts with tags, modal and back
// actions, the drag-to-close contract of menu item screens, sharing by mail and text message, and
// the background decorations.

#include "core/BaseViewController.h"
#include "core/MenuItemViewController.h"
#include "core/PopOverBackground.h"
#include "core/QXANavigationController.h"
#include "core/SearchBarBackground.h"
#include "core/TextFieldBackground.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/web/MailComposer.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using ui::Rect;

namespace {

// A screen whose alert calls are written down.
class AlertScreen : public BaseViewController {
public:
    using BaseViewController::BaseViewController;
    // One entry is added for each alert tap reported to this screen, so the size also tells
    // whether a later alert stayed silent.
    std::vector<std::pair<int, int>> clicks; // tag, button
    void clickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override { clicks.emplace_back(alert.tag(), buttonIndex); }
};

// A home screen stand-in that follows the drags it is given and closes when asked.
struct Home : MenuItemContainer {
    // states and translations grow together, one entry per call of handleGesture, so the same
    // index in both describes the same step of the drag.
    std::vector<ui::GestureRecognizerState> states;
    std::vector<double> translations;
    int askedToBegin = 0;
    int dismissals = 0;
    // Only counts. The double closes nothing, so a screen that hands its close to this object
    // stays up and can be used further in the same test.
    void dismissController() override { ++dismissals; }
    void handleGesture(ui::PanGestureRecognizer& recognizer) override
    {
        states.push_back(recognizer.state());
        translations.push_back(recognizer.translationInView(nullptr).y);
    }
    // The comma counts the question first and then answers yes, which lets the drag go on to
    // handleGesture.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return ++askedToBegin, true; }
};

// The window, the driver and show() used below come from ScreenTest. This class adds pinned fonts,
// a clock and the clearing of leftover alerts.
class ScreenBase : public testsupport::ScreenTest {
protected:
    void SetUp() override { uitest::pinFonts(); }
    void TearDown() override
    {
        // Alerts are kept by the AlertView class and not by a screen, so one left open by a failed
        // test would still be the visible alert in the next. They are closed before the base class
        // tears down what they are shown with, and the driver then runs whatever the closing has
        // queued.
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        driver.runUntilIdle();
        ScreenTest::TearDown();
    }

    // Each test starts from the same fixed instant, whatever the time of the run.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
};

// The layout of a titled menu item screen: a top strip holding the title, and a body.
void registerTitledLayout()
{
    // The name is the key that tests hand to MenuItemViewController, so both have to match and the
    // builder has to be registered before the screen is made.
    ui::Nib::registerBuilder("ScreenBaseTestView", [](ui::Responder* owner) {
        auto root = std::make_shared<ui::View>(Rect{0, 0, 320, 568});
        auto strip = root->addSubview(std::make_shared<ui::View>(Rect{0, 0, 320, 64}));
        auto title = strip->addSubview(std::make_shared<TitleLabel>(Rect{60, 20, 200, 40}));
        // Deliberately another font than the title font: the first test can then tell that loading
        // the screen replaced it with Ardane-Bold 20.
        title->setFont(ui::Font::systemFontOfSize(12));
        // The owner arrives as a plain responder. The title and the strip are connected only when
        // it is a menu item screen; another owner would get the same views without the
        // connections.
        if (auto* screen = dynamic_cast<MenuItemViewController*>(owner)) {
            screen->setTitleLabel(title);
            screen->setTopSwipeView(strip);
        }
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

} // namespace

// Compares a screen that has a title label with one that has none: both get the grey background,
// and the missing label stays null without disturbing the load.
TEST_F(ScreenBase, ScreensLoadInTheGreyBackgroundWithTheTitleFontAndStayUpright)
{
    registerTitledLayout();
    auto titled = std::make_shared<MenuItemViewController>("ScreenBaseTestView");
    // Called for its effect. Asking for the view runs the layout builder, which is what sets the
    // title label read below.
    titled->view();
    EXPECT_EQ(titled->view()->backgroundColor(), ui::Color::rgb255(32, 32, 32));
    EXPECT_EQ(titled->titleLabel()->font(), ui::Font::fontWithName("Ardane-Bold", 20));

    auto untitled = std::make_shared<BaseViewController>();
    EXPECT_EQ(untitled->view()->backgroundColor(), ui::Color::rgb255(32, 32, 32));
    EXPECT_EQ(untitled->titleLabel(), nullptr);

    EXPECT_FALSE(untitled->shouldAutorotate());
    EXPECT_EQ(untitled->supportedInterfaceOrientations(), 2u);
    EXPECT_EQ(untitled->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
    EXPECT_FALSE(untitled->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::PortraitUpsideDown));

    QXANavigationController navigation(untitled);
    EXPECT_FALSE(navigation.shouldAutorotate());
    // The container's mask is wider than that of the screen inside it: 6 is the screen's 2 plus 4.
    // It still refuses to rotate and prefers portrait.
    EXPECT_EQ(navigation.supportedInterfaceOrientations(), 6u);
    EXPECT_EQ(navigation.preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
}

// Two alerts differ in the flag that makes the screen their delegate. The first tap is reported to
// the screen, the second only closes its alert.
TEST_F(ScreenBase, AlertsCarryTheirTagAndReachTheScreenOnlyWhenAsked)
{
    auto screen = std::make_shared<AlertScreen>();
    show(screen);

    // The flag after the title asks for reports to the screen, 7 is the tag, and the last argument
    // is an optional second button. With std::nullopt in its place the alert has one button.
    screen->showAlert("Error", true, "No flights", 7, "OK", std::string("Retry"));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 7);
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_TRUE(driver.tapText("Retry"));
    // Buttons count from zero in the order they were passed: OK is 0 and Retry is 1, hence the
    // pair 7 and 1.
    EXPECT_EQ(screen->clicks, (std::vector<std::pair<int, int>>{{7, 1}}));

    screen->showAlert("", false, "Gate changed", 3, "OK", std::nullopt);
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->numberOfButtons(), 1);
    EXPECT_TRUE(driver.tapText("OK"));
    // Still the one entry from the first alert: this tap was not passed on.
    EXPECT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
}

TEST_F(ScreenBase, AnAlertOutlivingItsScreenNoLongerCallsIt)
{
    // The screen itself is not put into the window, so the test's pointer can be its last owner
    // and reset() really destroys it.
    window->makeKeyAndVisible();
    auto screen = std::make_shared<AlertScreen>();
    screen->showAlert("", true, "Bye", 1, "OK", std::nullopt);
    screen.reset();
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    // The alert must not hold on to a dead screen: its delegate reads as null once the screen is
    // gone, and the tap below still finds the alert and its button.
    EXPECT_EQ(ui::AlertView::visibleAlert()->delegate(), nullptr);
    EXPECT_TRUE(driver.tapText("OK"));
}

TEST_F(ScreenBase, ModalAndBackActionsLeaveTheScreen)
{
    auto root = std::make_shared<BaseViewController>();
    auto navigation = std::make_shared<QXANavigationController>(root);
    show(navigation);

    auto pushed = std::make_shared<BaseViewController>();
    navigation->pushViewController(pushed, false);
    // The push was not animated, so the screen is already on top and can be asked to go back at
    // once. The half second afterwards is for the way back.
    pushed->backClick();
    driver.advance(0.5);
    EXPECT_EQ(navigation->topViewController(), root.get());

    auto modal = std::make_shared<BaseViewController>();
    root->dismissButtonAction(); // not presented: nothing
    root->presentModalViewController(modal, true);
    driver.advance(0.5);
    EXPECT_EQ(root->presentedViewController(), modal.get());
    // Here the presented screen closes itself. Further down the presenting screen closes it, and
    // both ways have to leave root with no presented screen.
    modal->dismissButtonAction();
    driver.advance(0.5);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // The same object is presented a second time, which works because the test still holds it
    // after the first dismissal.
    root->presentModalViewController(modal, false);
    root->dismissModalViewControllerAnimated(false);
    driver.advance(0.1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ScreenBase, DraggingTheTopStripGoesToTheHomeScreenWhichAlsoClosesTheScreen)
{
    registerTitledLayout();
    // The screen is handed a plain pointer to this object, so it has to stay alive until the
    // pointer is set back to null near the end.
    Home home;
    auto screen = std::make_shared<MenuItemViewController>("ScreenBaseTestView");
    screen->setMenuViewController(&home);
    show(screen);
    ASSERT_EQ(screen->topSwipeView()->gestureRecognizers().size(), 1u);

    // The drag starts at y 30, inside the 64 point strip, and ends well below it at 130. It is
    // still followed to its end, and the last translation is 130 - 30 = 100.
    driver.swipe(*screen->topSwipeView(), {160, 30}, {160, 130});
    // A lower bound, since the number of moves in between is the driver's affair: a beginning, at
    // least one move and an end.
    ASSERT_GE(home.states.size(), 3u);
    EXPECT_EQ(home.states.front(), ui::GestureRecognizerState::Began);
    EXPECT_EQ(home.states.back(), ui::GestureRecognizerState::Ended);
    EXPECT_EQ(home.translations.back(), 100);
    // The permission is asked once for the whole drag, not once for each state.
    EXPECT_EQ(home.askedToBegin, 1);

    screen->dismissController();
    EXPECT_EQ(home.dismissals, 1);

    // Without a home screen the drag and the close go nowhere.
    screen->setMenuViewController(nullptr);
    // Only the drag record is emptied. dismissals keeps its 1, so the last check shows that the
    // second close did not reach the home screen.
    home.states.clear();
    driver.swipe(*screen->topSwipeView(), {160, 30}, {160, 130});
    screen->dismissController();
    EXPECT_TRUE(home.states.empty());
    EXPECT_EQ(home.dismissals, 1);
}

TEST_F(ScreenBase, AScreenWithoutATopStripGetsNoDrag)
{
    auto screen = std::make_shared<MenuItemViewController>();
    show(screen);
    // Walks the whole view tree with a stack of its own, so a drag recognizer attached to any
    // nested view would be found too, not just one on the root.
    std::vector<ui::View*> stack{screen->view().get()};
    while (!stack.empty()) {
        ui::View* view = stack.back();
        stack.pop_back();
        EXPECT_TRUE(view->gestureRecognizers().empty());
        for (const auto& child : view->subviews())
            stack.push_back(child.get());
    }
}

namespace {

// A mail handler on a PATH of its own: the test's stand-in for the desktop's, writing the URL it
// was given to a file.
class MailHandlerPath {
public:
    // Replaces PATH instead of extending it, so a mail handler installed on the machine running
    // the tests cannot be found. With installed false the bin directory exists but stays empty,
    // which makes the lookup fail.
    explicit MailHandlerPath(bool installed)
    {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // setenv changes the variable.
        if (const char* path = std::getenv("PATH"))
            m_previous = path;
        std::filesystem::create_directories(m_dir.path() / "bin");
        if (installed) {
            auto script = m_dir.path() / "bin" / "xdg-email";
            // The script sets its own PATH since it inherits the one-directory PATH and needs mv.
            // The '%s' format keeps sequences such as %20 in the URL from being read as formats.
            // Writing to a .part file and then renaming it means that mailto.txt appears only when
            // complete, so waiting for its existence is enough.
            std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s' \"$1\" > '" << output().string() << ".part'\nmv '"
                                  << output().string() << ".part' '" << output().string() << "'\n";
            // The temporary stream above has closed the file by now. Without the execute
            // permission the script could not be started.
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        setenv("PATH", (m_dir.path() / "bin").c_str(), 1);
    }
    // Runs before the members are destroyed, so PATH no longer points into m_dir when that goes
    // away.
    ~MailHandlerPath() { setenv("PATH", m_previous.c_str(), 1); }

    std::filesystem::path output() const { return m_dir.path() / "mailto.txt"; }
    // Gives an empty string when the handler has not written its file yet, so callers wait for
    // output() to exist first.
    std::string handedOver() const
    {
        std::ifstream in(output());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    testsupport::TempAppDir m_dir;
    std::string m_previous;
};

} // namespace

TEST_F(ScreenBase, WithoutAMailHandlerSharingByMailShowsTheNoAccountAlert)
{
    // Has to be in place before the first question about mail, because the answer depends on PATH.
    MailHandlerPath handler(false);
    auto screen = std::make_shared<BaseViewController>();
    show(screen);
    ASSERT_FALSE(web::MailComposer::canSendMail());

    screen->sendEmailwithSubject(std::nullopt, "<p>Chocolate</p>");
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "No e-mail account is set up on this device.");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    // The alert is shown without a delegate, so the screen hears nothing about the OK tap.
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ScreenBase, MailGoesToTheMailHandlerAndTheComposerCloses)
{
    MailHandlerPath handler(true);
    auto screen = std::make_shared<BaseViewController>();
    show(screen);
    ASSERT_TRUE(web::MailComposer::canSendMail());

    // The empty subject is replaced by the default "My shopping list", as the composer shows
    // below.
    screen->sendEmailwithSubject("", "<p>Shopping list:</p><ul><li>Chocolate &amp; nuts</li><li>Gin</li></ul>");
    auto* composer = dynamic_cast<web::MailComposer*>(screen->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->subject(), "My shopping list");
    EXPECT_TRUE(composer->toRecipients().empty());
    EXPECT_TRUE(composer->isBodyHTML());

    driver.advance(0.3); // slides in, hands over, and is dismissed
    // Tags become line breaks and entities become characters before the encoding: the end of the
    // paragraph and of the first item each give %0D%0A, &amp; turns into & and then %26, the colon
    // into %3A. Nothing follows the last item, and with no recipient the question mark comes
    // straight after "mailto:".
    std::string expected = "mailto:?subject=My%20shopping%20list&body=Shopping%20list%3A%0D%0AChocolate%20%26%20nuts%0D%0AGin";
    // The list belongs to the class and may hold URLs from earlier tests, so only the last one is
    // compared. The check for empty protects back().
    ASSERT_FALSE(web::MailComposer::handedOffURLs().empty());
    EXPECT_EQ(web::MailComposer::handedOffURLs().back(), expected);
    // Time for the composer to slide out again.
    driver.advance(0.3);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // The handler writes its file in its own time, which the manual clock does not drive, so the
    // run loop turns until the file is there.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return std::filesystem::exists(handler.output()); }));
    EXPECT_EQ(handler.handedOver(), expected);
}

TEST_F(ScreenBase, TextMessagesCannotBeSentHereAndSharingOneShowsNothing)
{
    auto screen = std::make_shared<BaseViewController>();
    show(screen);
    screen->sendSMSText("SK4040 to Tromsø departs 14:05");
    // Runs pending work first, so a screen or alert that was merely delayed would be caught by the
    // checks.
    driver.runUntilIdle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
}

TEST_F(ScreenBase, BackgroundsReachBeyondTheEdgesAndFollowTheSize)
{
    auto field = std::make_shared<ui::TextField>(Rect{20, 20, 200, 30});
    TextFieldBackground::addBackground(*field);
    auto* background = dynamic_cast<ui::ImageView*>(field->subviews().front().get());
    ASSERT_TRUE(background);
    // Four points beyond each edge of the field: 200 + 2 * 4 = 208 wide and 30 + 2 * 4 = 38 high,
    // starting at -4.
    EXPECT_EQ(background->frame(), (Rect{-4, -4, 208, 38}));
    EXPECT_EQ(background->image()->capInsets(), (ui::EdgeInsets{14, 14, 15, 15}));
    // Clipping would cut off the four points that lie outside the field.
    EXPECT_FALSE(field->clipsToBounds());
    field->setFrame({20, 20, 250, 40});
    EXPECT_EQ(background->frame(), (Rect{-4, -4, 258, 48}));

    auto panel = std::make_shared<ui::View>(Rect{0, 0, 300, 200});
    panel->addSubview(std::make_shared<ui::Label>(Rect{10, 10, 100, 20}));
    PopOverBackground::addWhitePopOverBackground(*panel);
    // The label was added first, yet the shadow is the first subview: it is inserted beneath the
    // panel's existing content.
    auto* shadow = dynamic_cast<ui::ImageView*>(panel->subviews().front().get());
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->frame(), (Rect{-33, -33, 366, 266}));
    ui::Size picture = shadow->image()->size();
    // The caps leave one point in the middle to stretch. A picture 100 points high would have caps
    // of 49 and 50, and 100 - 49 - 50 = 1.
    EXPECT_EQ(shadow->image()->capInsets(),
              (ui::EdgeInsets{picture.height / 2 - 1, picture.width / 2 - 1, picture.height / 2, picture.width / 2}));
    panel->setFrame({0, 0, 200, 100});
    EXPECT_EQ(shadow->frame(), (Rect{-33, -33, 266, 166}));

    ui::SearchBar bar;
    // The bar is given a picture beforehand; after the customizing no direct subview may be an
    // image view.
    bar.setBackgroundImage(ui::Image::imageNamed("purpleBackground"));
    SearchBarBackground::customizeBackgroung(bar);
    for (const auto& view : bar.subviews())
        EXPECT_FALSE(dynamic_cast<ui::ImageView*>(view.get()));
    EXPECT_EQ(bar.searchField()->borderStyle(), ui::TextBorderStyle::None);
    ASSERT_TRUE(bar.searchField()->background());
    EXPECT_EQ(bar.searchField()->background()->capInsets(), (ui::EdgeInsets{14, 14, 15, 15}));
}

// The field's picture draws its border and rounded corners within its caps: a text longer than the
// field stops short of them at both sides, also while it is being typed.
TEST_F(ScreenBase, AFieldBackgroundsBorderNeverLandsOnTheText)
{
    // The holder leaves 20 points at the sides and 15 above and below, so the background's
    // overhang lies within the rendered picture.
    const Rect frame{20, 15, 200, 34};
    auto holder = std::make_shared<ui::View>(Rect{0, 0, 240, 64});
    holder->setBackgroundColor(ui::Color::blackColor());
    auto field = holder->addSubview(std::make_shared<ui::TextField>(frame));
    TextFieldBackground::addBackground(*field);
    field->setTextColor(ui::Color::whiteColor());
    // Forty wide letters do not fit into 200 points, so the text would run under both caps if
    // nothing stopped it.
    field->setText(std::string(40, 'W'));
    const ui::EdgeInsets caps = TextFieldBackground::Caps;
    const double overhang = TextFieldBackground::Overhang;
    // With left and right caps of 14 and 15 and an overhang of 4, the text starts at 10 and is 200
    // - 14 - 15 + 8 = 179 wide. It ends at 189, exactly where the right caps begin.
    EXPECT_EQ(field->textRect(), (Rect{caps.left - overhang, 0, frame.width() - caps.left - caps.right + 2 * overhang,
                                       frame.height()}));

    // White text pixels, counted in the columns of the left caps, the middle and the right caps.
    auto whiteIn = [](ui::Image& picture, double fromX, double toX) {
        // Cairo may still hold back drawing, and its pixels may be read directly only after a
        // flush.
        cairo_surface_flush(picture.surface());
        const unsigned char* pixels = cairo_image_surface_get_data(picture.surface());
        // Rows can be padded, so the step from one row to the next is taken from cairo and not
        // computed from the width.
        const int stride = cairo_image_surface_get_stride(picture.surface());
        int count = 0;
        for (int y = 0; y < picture.pixelHeight(); ++y)
            for (int x = int(fromX * picture.scale()); x < int(toX * picture.scale()); ++x) {
                const unsigned char* p = pixels + y * stride + x * 4;
                // Adds one for a nearly white pixel. All three colour bytes must be bright, so
                // their order does not matter, and the dim edges of letters are not counted.
                count += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return count;
    };
    // The picture's outer edges in the holder: 20 - 4 = 16 and 220 + 4 = 224. With the caps of 14
    // and 15 the middle runs from 30 to 209.
    const double left = frame.minX() - overhang, right = frame.maxX() + overhang;
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "while typing" : "shown");
        if (editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        auto picture = ui::Renderer::render(*holder, 2);
        EXPECT_EQ(whiteIn(*picture, left, left + caps.left), 0);
        // Proves that text was drawn at all. Without it the two zero counts would also hold for an
        // empty field.
        EXPECT_GT(whiteIn(*picture, left + caps.left, right - caps.right), 100);
        EXPECT_EQ(whiteIn(*picture, right - caps.right, right), 0);
    }
    field->resignFirstResponder();
}
