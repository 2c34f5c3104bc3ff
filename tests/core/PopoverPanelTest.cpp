// Tablet panels and popovers: a panel always lands on the root view, a touch outside its box closes
// it once and nothing reaches the screen behind, touches inside reach its controls; the messages
// popover's frame has no arrow and a 5-point margin; the landscape-map notice closes every popover.

#include "core/CustomPopOverView.h"
#include "core/QXACustomPopoverBackgroundView.h"
#include "core/QXAPopOverController.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using ui::Rect;

namespace {

// The closure holds a bare pointer to the counter, so the counter must not be moved or destroyed
// while a control can still fire it.
struct Counter {
    int count = 0;
    std::function<void(ui::Control&)> action()
    {
        return [this](ui::Control&) { ++count; };
    }
};

// Keeps the pointers to compare identity and order; it does not own the controllers.
struct PopoverOwner : ui::PopoverControllerDelegate {
    std::vector<ui::PopoverController*> dismissed;
    void popoverControllerDidDismissPopover(ui::PopoverController* controller) override
    {
        dismissed.push_back(controller);
    }
};

// Builds a 768 by 1024 window whose root view holds a content view and, on top of it, a menu. The
// tests differ in where a panel or popover is attached and which touches follow.
class Panels : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<ui::Window>(Rect{0, 0, 768, 1024});
        handler->setWindow(window);
        ui::Application::shared().setDelegate(handler);
        window->setRootViewController(root);
        content = root->view()->addSubview(std::make_shared<ui::View>(Rect{0, 0, 768, 1024}));
        // Added after content, so the menu lies in front of it. A panel that merely stayed inside
        // content would be covered along the left 300 points.
        menu = root->view()->addSubview(std::make_shared<ui::View>(Rect{0, 0, 300, 1024}));
        // Its centre, (660, 62), is right of the menu and outside the panel's box, which spans 184
        // to 584 across and 312 to 712 down. A tap on it is therefore a touch outside the box.
        behind = content->addSubview(std::make_shared<ui::Button>(Rect{600, 40, 120, 44}));
        behind->setTitle("Behind");
        behind->addTarget(nullptr, behindTaps.action(), ui::ControlEventTouchUpInside);
        window->makeKeyAndVisible();
        driver = std::make_unique<ui::TestDriver>(window);
        driver->runUntilIdle();
    }
    // The application object is shared, so the delegate is cleared before this fixture's handler
    // goes away.
    void TearDown() override { ui::Application::shared().setDelegate(nullptr); }

    // A panel as an interface file would make it: a box with a title, a close button and a control.
    std::shared_ptr<CustomPopOverView> makePanel()
    {
        // The panel covers the whole window while its box is centred: (768 - 400) / 2 = 184 and
        // (1024 - 400) / 2 = 312. Touches beside the box thus still land on the panel.
        auto panel = std::make_shared<CustomPopOverView>(Rect{0, 0, 768, 1024});
        auto box = panel->addSubview(std::make_shared<ui::View>(Rect{184, 312, 400, 400}));
        auto title = box->addSubview(std::make_shared<ui::Label>(Rect{20, 10, 300, 30}));
        auto close = box->addSubview(std::make_shared<ui::Button>(Rect{340, 10, 50, 30}));
        close->setTitle("Close");
        close->addTarget(nullptr, closes.action(), ui::ControlEventTouchUpInside);
        auto inside = box->addSubview(std::make_shared<ui::Button>(Rect{20, 300, 200, 44}));
        inside->setTitle("Inside");
        inside->addTarget(nullptr, insideTaps.action(), ui::ControlEventTouchUpInside);
        // The parts are connected before awakeFromNib, the order in which a loaded interface file
        // does it, so the panel can set them up there.
        panel->setBackgroundView(box);
        panel->setTitleLabel(title);
        panel->setCloseButton(close);
        panel->awakeFromNib();
        return panel;
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ApplicationDelegate> handler = std::make_shared<ui::ApplicationDelegate>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::View> content;
    std::shared_ptr<ui::View> menu;
    std::shared_ptr<ui::Button> behind;
    std::unique_ptr<ui::TestDriver> driver;
    Counter closes, insideTaps, behindTaps;
};

} // namespace

TEST_F(Panels, APanelAddedAnywhereLiesOnTheRootViewInFrontOfTheMenu)
{
    auto panel = makePanel();
    content->addSubview(panel);
    // The panel was added to content but must have moved itself to the root view, as its last and
    // therefore frontmost child.
    EXPECT_EQ(panel->superview(), root->view().get());
    EXPECT_EQ(root->view()->subviews().back(), panel);
    EXPECT_TRUE(content->subviews().size() == 1) << "only the button behind stays in the content";

    // The box is clear; its look is the picture, 33 points past each edge, behind everything.
    const auto& box = panel->backgroundView();
    EXPECT_TRUE(box->backgroundColor().isClear());
    auto shadow = std::dynamic_pointer_cast<ui::ImageView>(box->subviews().front());
    ASSERT_TRUE(shadow);
    // 33 points beyond each edge of the 400-point box gives an origin of -33 and a side of 400 + 2
    // * 33 = 466.
    EXPECT_EQ(shadow->frame(), (Rect{-33, -33, 466, 466}));
    EXPECT_EQ(panel->titleLabel()->font(), ui::Font::fontWithName("Ardane-Bold", 20));
}

TEST_F(Panels, ATouchOutsideTheBoxClosesOnceAndNothingReachesTheScreenBehind)
{
    auto panel = makePanel();
    content->addSubview(panel);

    EXPECT_FALSE(driver->tap(*behind));
    // closes is wired to the close button alone, so an outside touch must work by firing that
    // button's action.
    EXPECT_EQ(closes.count, 1);
    EXPECT_TRUE(panel->isClosing());

    // Until its owner removes it, the panel swallows every touch, also those on its own controls.
    driver->tap(*behind);
    driver->tapText("Inside");
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(insideTaps.count, 0);
    EXPECT_EQ(behindTaps.count, 0);

    // The panel only marks itself as closing; taking it off the screen is left to the owner, and
    // the button behind is reachable again after that.
    panel->removeFromSuperview();
    EXPECT_TRUE(driver->tap(*behind));
    EXPECT_EQ(behindTaps.count, 1);
}

TEST_F(Panels, TouchesInsideTheBoxReachItsControlsAlsoTheCloseButton)
{
    auto panel = makePanel();
    content->addSubview(panel);
    EXPECT_TRUE(driver->tapText("Inside"));
    EXPECT_EQ(insideTaps.count, 1);
    EXPECT_EQ(closes.count, 0);

    // The owner's close action frees the panel; the touch that fired it must not miss it.
    panel->closeButton()->addTarget(nullptr, [&](ui::Control&) { panel->removeFromSuperview(), panel.reset(); },
                                    ui::ControlEventTouchUpInside);
    // Both targets on the button fire: the counter from makePanel and the closure that removes the
    // panel. The closure drops the view tree's reference and the test's own, so the panel can be
    // destroyed while its button is still handling the touch.
    EXPECT_TRUE(driver->tapText("Close"));
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(panel);
}

// The same release as with the close button, but started from the panel's own handling of an
// outside touch, so that code must not rely on the panel still existing once the action has run.
TEST_F(Panels, AnOwnerFreeingThePanelOnATouchOutsideIsSafe)
{
    auto panel = makePanel();
    content->addSubview(panel);
    panel->closeButton()->addTarget(nullptr, [&](ui::Control&) { panel->removeFromSuperview(), panel.reset(); },
                                    ui::ControlEventTouchUpInside);
    driver->tap(*behind);
    EXPECT_FALSE(panel);
    // The touch that closed the panel stays swallowed even though the panel is gone when it ends;
    // only the next tap gets through.
    EXPECT_EQ(behindTaps.count, 0);
    EXPECT_TRUE(driver->tap(*behind));
    EXPECT_EQ(behindTaps.count, 1);
}

TEST_F(Panels, TheMessagesPopoverHasNoArrowAndAFivePointFrame)
{
    auto list = std::make_shared<ui::ViewController>();
    auto popover = std::make_shared<QXAPopOverController>(list);
    popover->setPopoverBackgroundViewClass(ui::PopoverBackgroundViewClass::of<QXACustomPopoverBackgroundView>());
    popover->setPopoverContentSize({320, 400});
    popover->presentPopoverFromRect({20, 100, 40, 40}, *menu, ui::PopoverArrowDirectionAny, false);
    ASSERT_TRUE(popover->isPopoverVisible());

    auto* frame = dynamic_cast<QXACustomPopoverBackgroundView*>(popover->backgroundView());
    ASSERT_TRUE(frame);
    ui::View* box = popover->popoverView();
    // The content plus 5 points on each side: 320 + 10 = 330 and 400 + 10 = 410.
    EXPECT_EQ(box->frame().size, (ui::Size{330, 410}));
    // The anchor starts at 100 and is 40 high, and the menu sits at the window's origin, so its
    // lower edge is at 140. Any space reserved for an arrow would push the box further down.
    EXPECT_EQ(box->frame().minY(), 140) << "no arrow: the box starts at the anchor's edge";
    EXPECT_EQ(list->view()->frame(), (Rect{5, 5, 320, 400}));
    EXPECT_EQ(frame->backgroundImageView()->frame(), (Rect{0, 0, 330, 410}));
    EXPECT_TRUE(frame->backgroundImageView()->image());
    // Any direction was allowed on presenting; the popover settled on up, which fits a box below
    // its anchor.
    EXPECT_EQ(frame->arrowDirection(), ui::PopoverArrowDirectionUp) << "kept, though not drawn";
}

TEST_F(Panels, TheLandscapeMapNoticeClosesEveryPopoverAndTellsItsOwner)
{
    PopoverOwner owner;
    // Holds the controllers for the whole test, so the pointers recorded by the owner stay valid
    // for the comparison.
    std::vector<std::shared_ptr<QXAPopOverController>> popovers;
    for (double y : {100.0, 600.0}) {
        auto popover = std::make_shared<QXAPopOverController>(std::make_shared<ui::ViewController>());
        popover->setDelegate(&owner);
        popover->setPopoverContentSize({200, 200});
        popover->presentPopoverFromRect({20, y, 40, 40}, *menu, ui::PopoverArrowDirectionAny, false);
        popovers.push_back(popover);
    }
    auto silent = std::make_shared<QXAPopOverController>(std::make_shared<ui::ViewController>());
    // Destroyed before the notice is posted, so its registration must have ended with it;
    // otherwise the post would call into a dead object.
    silent.reset(); // freed ones hear nothing

    foundation::NotificationCenter::defaultCenter().post(QXAPopOverController::WillShowMapInLandscapeNotification);
    // Checked before the driver runs again: the owner hears of both dismissals during the post
    // itself, in the order the popovers were made.
    EXPECT_EQ(owner.dismissed, (std::vector<ui::PopoverController*>{popovers[0].get(), popovers[1].get()}));
    for (const auto& popover : popovers)
        EXPECT_FALSE(popover->isPopoverVisible());
    // The popovers already count as hidden, but their views leave the window only after the fade;
    // the extra 0.1 seconds puts the clock past its end.
    driver->advance(ui::PopoverController::fadeDuration + 0.1);
    EXPECT_EQ(window->subviews().size(), 1u) << "only the root's view stays in the window";
}
