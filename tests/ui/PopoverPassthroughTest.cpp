// Popover pass-through views: a touch on one reaches it (and its subviews) while the popover shows
// and leaves the popover open; a touch elsewhere outside still closes it; a pass-through view that
// is hidden, gone or off the window does not take touches.

#include "UiTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

struct Owner : PopoverControllerDelegate {
    int dismissed = 0;
    void popoverControllerDidDismissPopover(PopoverController*) override { ++dismissed; }
};

class PopoverPassthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<Window>(Rect{0, 0, 768, 1024});
        screen = window->addSubview(std::make_shared<View>(Rect{0, 0, 768, 1024}));
        window->makeKeyAndVisible();
        driver = std::make_unique<TestDriver>(window);
        // A box of controls away from the popover, one button inside it.
        box = screen->addSubview(std::make_shared<View>(Rect{20, 700, 300, 200}));
        through = box->addSubview(std::make_shared<Button>(Rect{10, 10, 120, 40}));
        through->addTarget(this, [this](Control&) { ++throughTaps; }, ControlEventTouchUpInside);
        other = screen->addSubview(std::make_shared<Button>(Rect{400, 900, 120, 40}));
        other->addTarget(this, [this](Control&) { ++otherTaps; }, ControlEventTouchUpInside);
        popover = std::make_shared<PopoverController>(std::make_shared<ViewController>());
        popover->setPopoverContentSize({300, 200});
        popover->setDelegate(&owner);
    }
    void show()
    {
        popover->presentPopoverFromRect({300, 100, 40, 40}, *screen, PopoverArrowDirectionUp, false);
        ASSERT_TRUE(popover->isPopoverVisible());
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Window> window;
    std::shared_ptr<View> screen;
    std::unique_ptr<TestDriver> driver;
    std::shared_ptr<View> box;
    std::shared_ptr<Button> through;
    std::shared_ptr<Button> other;
    int throughTaps = 0;
    int otherTaps = 0;
    Owner owner;
    std::shared_ptr<PopoverController> popover;
};

} // namespace

TEST_F(PopoverPassthrough, ATouchOnAPassThroughViewReachesItAndKeepsThePopover)
{
    popover->setPassthroughViews({through});
    show();
    ASSERT_TRUE(driver->tap(*through));
    ASSERT_TRUE(driver->tap(*through));
    EXPECT_EQ(throughTaps, 2);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(owner.dismissed, 0);

    // Any other touch outside the box still closes it, and reaches nothing behind.
    driver->tap(*other);
    EXPECT_EQ(otherTaps, 0);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(owner.dismissed, 1);
}

TEST_F(PopoverPassthrough, AContainerPassesTouchesToTheViewsInsideIt)
{
    popover->setPassthroughViews({box});
    show();
    ASSERT_TRUE(driver->tap(*through));
    EXPECT_EQ(throughTaps, 1);
    EXPECT_TRUE(popover->isPopoverVisible());
}

TEST_F(PopoverPassthrough, HiddenGoneOrRemovedViewsDoNotPassTouches)
{
    struct Case {
        const char* name;
        void (*change)(View& box, View& through);
    };
    const Case cases[] = {
        {"hidden", [](View&, View& through) { through.setHidden(true); }},
        {"inside a hidden view", [](View& box, View&) { box.setHidden(true); }},
        {"off the window", [](View& box, View&) { box.removeFromSuperview(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        popover->setPassthroughViews({through});
        show();
        c.change(*box, *through);
        driver->tap(Point{80, 730});
        EXPECT_EQ(throughTaps, 0);
        EXPECT_FALSE(popover->isPopoverVisible());
    }
    // A view freed while listed is passed over.
    SetUp();
    {
        auto gone = std::make_shared<View>(Rect{0, 0, 10, 10});
        popover->setPassthroughViews({gone});
    }
    show();
    driver->tap(Point{5, 5});
    EXPECT_FALSE(popover->isPopoverVisible());
}
