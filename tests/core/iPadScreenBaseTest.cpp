// The tablet screen bases: the load-time look and orientation rules, the menu button reaching the
// container at the window's root, the launch handler told on appearing, and tagged alerts.

#include "core/TabletShell.h"
#include "core/iPadBaseViewController.h"
#include "core/iPadTabViewController.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using ui::Rect;

namespace {

// The tablet container as core screens see it: it opens and closes the side menu.
struct Container : ui::ViewController, MenuToggling {
    bool menuOpen = false;
    void toggleMenu() override { menuOpen = !menuOpen; }
};

// The tablet launch handler as core screens see it.
struct LaunchHandler : ui::ApplicationDelegate, TabletModalState {
    std::vector<bool> otherModalShown;
    // Keeping each call, not just the last value, lets a test see how often it was told.
    void setIsOtherModalShown(bool shown) override { otherModalShown.push_back(shown); }
};

class ContentScreen : public iPadTabViewController {
public:
    // This name must match the one given to registerBuilder, or the screen would not get the
    // layout below.
    ContentScreen() : iPadTabViewController("iPadScreenBaseTestView") {}
    std::vector<std::pair<int, int>> clicks; // tag, button
    void clickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        clicks.emplace_back(alert.tag(), buttonIndex);
    }
};

// A content screen's layout: a title and the menu button.
void registerContentLayout()
{
    // The builder receives the screen as owner and connects the title and the button to it. An
    // owner of another type still gets the views, with nothing connected.
    ui::Nib::registerBuilder("iPadScreenBaseTestView", [](ui::Responder* owner) {
        auto root = std::make_shared<ui::View>(Rect{0, 0, 768, 1024});
        auto title = root->addSubview(std::make_shared<ui::Label>(Rect{200, 20, 368, 40}));
        auto menu = root->addSubview(std::make_shared<ui::Button>(Rect{10, 10, 60, 60}));
        menu->setTitle("Menu");
        if (auto* screen = dynamic_cast<iPadTabViewController*>(owner)) {
            screen->setTitleLabel(title);
            // The action holds a plain pointer to the screen, so the button must not be tapped
            // once the screen is gone.
            menu->addTarget(screen, [screen](ui::Control&) { screen->menuButtonPressed(); },
                            ui::ControlEventTouchUpInside);
        }
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

class TabletScreens : public testsupport::ScreenTest {
protected:
    TabletScreens()
        : ScreenTest(testsupport::Device::Tablet)
    {
    }
    void SetUp() override
    {
        uitest::pinFonts();
        registerContentLayout();
    }
    void TearDown() override
    {
        // Alerts are kept outside the fixture, so one left open by a failed test would still be
        // there for the next. They are closed without animation, and the driver then runs what
        // that started before the base class tears down.
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        driver.runUntilIdle();
        ScreenTest::TearDown();
        ui::Application::shared().setDelegate(nullptr);
    }
    // The launch handler keeps the window; the container at its root shows the screen as content.
    void showInContainer(std::shared_ptr<ui::ApplicationDelegate> handler,
                         const std::shared_ptr<ui::ViewController>& screen)
    {
        // The window and the delegate must be in place before the container is shown: appearing
        // reports to the delegate, and the menu button finds the container through the window's
        // root.
        handler->setWindow(window);
        ui::Application::shared().setDelegate(handler);
        container->addChildViewController(screen);
        container->view()->addSubview(screen->view());
        screen->didMoveToParentViewController(container.get());
        show(container);
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Container> container = std::make_shared<Container>();
};

} // namespace

TEST_F(TabletScreens, ScreensLoadInTheGreyBackgroundWithTheTitleFontAndStayUpright)
{
    auto content = std::make_shared<ContentScreen>();
    // Asking for the view is what loads it, so this must come before the title label is read; the
    // label is set while the layout is built.
    EXPECT_EQ(content->view()->backgroundColor(), ui::Color::rgb255(32, 32, 32));
    EXPECT_EQ(content->titleLabel()->font(), ui::Font::fontWithName("Ardane-Bold", 20));
    content->viewDidUnload();
    EXPECT_EQ(content->titleLabel(), nullptr);

    // The plain base screen has no layout and so no title label, and loading must cope with that
    // while still setting the background.
    auto panel = std::make_shared<iPadBaseViewController>();
    EXPECT_EQ(panel->view()->backgroundColor(), ui::Color::rgb255(32, 32, 32));
    EXPECT_EQ(panel->titleLabel(), nullptr);

    struct Rule {
        const ui::ViewController& screen;
        unsigned mask;
    };
    // The masks hold one bit for each allowed orientation. The panel's 6 is 2 + 4, so it allows
    // the content screen's single orientation and one more, yet both prefer portrait.
    for (const Rule& rule : {Rule{*panel, 6u}, Rule{*content, 2u}}) {
        EXPECT_FALSE(rule.screen.shouldAutorotate());
        EXPECT_EQ(rule.screen.supportedInterfaceOrientations(), rule.mask);
        EXPECT_EQ(rule.screen.preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
    }
    // The older per-orientation question is answered with no even for portrait.
    EXPECT_FALSE(content->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::Portrait));
}

TEST_F(TabletScreens, MenuButtonOpensAndClosesTheSideMenuAndAppearingClearsTheOtherModal)
{
    auto handler = std::make_shared<LaunchHandler>();
    auto content = std::make_shared<ContentScreen>();
    showInContainer(handler, content);
    // One entry means that appearing told the handler once, with false.
    EXPECT_EQ(handler->otherModalShown, (std::vector<bool>{false}));

    // The tap goes from the button to menuButtonPressed and on to the container's toggleMenu, so a
    // second tap closes the menu again.
    EXPECT_TRUE(driver.tapText("Menu"));
    EXPECT_TRUE(container->menuOpen);
    EXPECT_TRUE(driver.tapText("Menu"));
    EXPECT_FALSE(container->menuOpen);
}

TEST_F(TabletScreens, WithoutTheTabletShellTheMenuButtonAndAppearingDoNothing)
{
    // Neither this handler nor the root below has the tablet interfaces, so the screen finds
    // nobody to call. The tap still returns true because the button itself was hit.
    auto plainHandler = std::make_shared<ui::ApplicationDelegate>();
    auto content = std::make_shared<ContentScreen>();
    auto plainRoot = std::make_shared<ui::ViewController>();
    plainHandler->setWindow(window);
    ui::Application::shared().setDelegate(plainHandler);
    window->setRootViewController(plainRoot);
    plainRoot->addChildViewController(content);
    plainRoot->view()->addSubview(content->view());
    window->makeKeyAndVisible();
    driver.runUntilIdle();

    EXPECT_TRUE(driver.tapText("Menu"));
    // With no delegate at all there is no window to search either. These direct calls have no
    // result to check; the test passes if they return normally.
    ui::Application::shared().setDelegate(nullptr);
    content->menuButtonPressed();
    content->viewDidAppear(false);
}

TEST_F(TabletScreens, AlertsCarryTheirTagAndReachTheScreenOnlyWhenAsked)
{
    auto content = std::make_shared<ContentScreen>();
    showInContainer(std::make_shared<LaunchHandler>(), content);

    // The flag after the title asks for clicks to be reported to the screen. OK has index 0 and
    // Retry index 1, so the recorded pair is tag 7 with button 1.
    content->showAlert("Error", true, "No flights", 7, "OK", std::string("Retry"));
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->tag(), 7);
    EXPECT_TRUE(driver.tapText("Retry"));
    EXPECT_EQ(content->clicks, (std::vector<std::pair<int, int>>{{7, 1}}));

    // Without a second title the alert has one button. The flag is false, so tapping it closes the
    // alert but leaves the click count at 1.
    content->showAlert("", false, "Gate changed", 3, "OK", std::nullopt);
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->numberOfButtons(), 1);
    EXPECT_TRUE(driver.tapText("OK"));
    EXPECT_EQ(content->clicks.size(), 1u);
}
