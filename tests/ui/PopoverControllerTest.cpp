// The popover controller: where the box lies around its anchor (against it on a permitted side,
// within the layout margins, the arrow at the anchor), the frame class's insets, closing by a touch
// outside as the delegate allows, dismissal in code, and appearance calls.

#include "UiTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Counts the questions and the dismissals, and gives whatever answer the test has set. When it
// holds the controller itself, it drops that pointer inside the dismissal call, so the controller
// may lose its last owner while still running its own code.
struct Owner : PopoverControllerDelegate {
    bool allow = true;
    int asked = 0;
    int dismissed = 0;
    std::shared_ptr<PopoverController> kept;
    bool popoverControllerShouldDismissPopover(PopoverController*) override { return ++asked, allow; }
    void popoverControllerDidDismissPopover(PopoverController*) override
    {
        ++dismissed;
        kept.reset(); // owners let go here
    }
};

// Records the appearance calls in order; tests hold it separately, so the record can be read after
// the popover controller is gone.
struct Content : ViewController {
    std::vector<std::string> calls;
    void viewWillAppear(bool) override { calls.push_back("willAppear"); }
    void viewDidAppear(bool) override { calls.push_back("didAppear"); }
    void viewWillDisappear(bool) override { calls.push_back("willDisappear"); }
    void viewDidDisappear(bool) override { calls.push_back("didDisappear"); }
};

class Popovers : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<Window>(Rect{0, 0, 768, 1024});
        // The view covers the whole window from its origin, so anchors given in its coordinates
        // are the same in window coordinates.
        screen = window->addSubview(std::make_shared<View>(Rect{0, 0, 768, 1024}));
        window->makeKeyAndVisible();
        driver = std::make_unique<TestDriver>(window);
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Window> window;
    std::shared_ptr<View> screen;
    std::unique_ptr<TestDriver> driver;
};

} // namespace

TEST_F(Popovers, TheBoxLiesOnTheFirstPermittedSideWhereItFits)
{
    struct Case {
        const char* name;
        Rect anchor;
        unsigned permitted;
        // The direction names where the arrow points, so the box lies on the opposite side: Up
        // means the box is below the anchor.
        unsigned direction;
        Rect frame;
    };
    // The platform frame: 13-point arrow, 8-point insets; content 200 × 300.
    const Case cases[] = {
        {"below", {100, 100, 40, 40}, PopoverArrowDirectionAny, PopoverArrowDirectionUp, {12, 140, 216, 329}},
        {"above near the bottom", {300, 900, 40, 40}, PopoverArrowDirectionAny, PopoverArrowDirectionDown,
         {212, 571, 216, 329}},
        {"right only", {100, 400, 40, 40}, PopoverArrowDirectionLeft, PopoverArrowDirectionLeft, {140, 262, 229, 316}},
        {"left only", {600, 400, 40, 40}, PopoverArrowDirectionRight, PopoverArrowDirectionRight, {371, 262, 229, 316}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round only, so each case starts with no other popover on the window; the
        // count after the loop relies on this too.
        PopoverController popover(std::make_shared<ViewController>());
        popover.setPopoverContentSize({200, 300});
        popover.presentPopoverFromRect(c.anchor, *screen, c.permitted, false);
        ASSERT_TRUE(popover.isPopoverVisible());
        EXPECT_EQ(popover.popoverArrowDirection(), c.direction);
        EXPECT_EQ(popover.popoverView()->frame(), c.frame);
        EXPECT_EQ(popover.backgroundView()->arrowDirection(), c.direction);
        EXPECT_EQ(popover.backgroundView()->frame().size, c.frame.size);
    }
    EXPECT_EQ(window->subviews().size(), 1u) << "a freed controller takes its popover off the window";
}

TEST_F(Popovers, TheBoxLiesAgainstItsAnchorWithinTheMarginsWithTheArrowAtTheAnchor)
{
    struct Case {
        const char* name;
        Rect anchor;
        unsigned permitted;
        EdgeInsets margins;
    };
    // Content 300 × 460 in the platform frame: a box of 316 × 476 and a 13-point arrow.
    const Case cases[] = {
        {"left of a button under a 64-point bar", {574, 167, 100, 40}, PopoverArrowDirectionRight, {74, 10, 10, 10}},
        {"above an anchor beside a 205-point menu", {355, 690, 10, 10}, PopoverArrowDirectionDown, {10, 215, 10, 10}},
        {"below an anchor near the right margin", {600, 100, 40, 40}, PopoverArrowDirectionUp, {10, 10, 10, 60}},
        {"right of an anchor near the bottom margin", {40, 900, 40, 40}, PopoverArrowDirectionLeft, {10, 10, 80, 10}},
        {"on the second permitted side", {300, 120, 40, 40}, PopoverArrowDirectionDown | PopoverArrowDirectionLeft,
         {10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopoverController popover(std::make_shared<ViewController>());
        popover.setPopoverContentSize({300, 460});
        popover.setPopoverLayoutMargins(c.margins);
        popover.presentPopoverFromRect(c.anchor, *screen, c.permitted, false);
        ASSERT_TRUE(popover.isPopoverVisible());
        const unsigned direction = popover.popoverArrowDirection();
        EXPECT_TRUE(direction & c.permitted);
        const Rect box = popover.popoverView()->frame();
        // What the margins leave of the 768 x 1024 window; the whole box, arrow included, must lie
        // inside.
        const Rect area{c.margins.left, c.margins.top, 768 - c.margins.left - c.margins.right,
                        1024 - c.margins.top - c.margins.bottom};
        EXPECT_TRUE(area.contains(box)) << "within the margins: " << box.x() << ", " << box.y() << ", "
                                        << box.width() << " × " << box.height();
        // Measured from the middle of the side that carries the arrow, positive to the right or
        // downwards. Adding it to the box's middle must therefore give the anchor's middle, even
        // where the margins pushed the box aside.
        const double offset = popover.backgroundView()->arrowOffset();
        switch (direction) {
        case PopoverArrowDirectionUp:
            EXPECT_EQ(box.minY(), c.anchor.maxY());
            EXPECT_EQ(box.midX() + offset, c.anchor.midX());
            break;
        case PopoverArrowDirectionDown:
            EXPECT_EQ(box.maxY(), c.anchor.minY());
            EXPECT_EQ(box.midX() + offset, c.anchor.midX());
            break;
        case PopoverArrowDirectionLeft:
            EXPECT_EQ(box.minX(), c.anchor.maxX());
            EXPECT_EQ(box.midY() + offset, c.anchor.midY());
            break;
        default:
            // The three other directions are handled above, so this also catches a value that is
            // no single direction.
            EXPECT_EQ(direction, unsigned(PopoverArrowDirectionRight));
            EXPECT_EQ(box.maxX(), c.anchor.minX());
            EXPECT_EQ(box.midY() + offset, c.anchor.midY());
            break;
        }
    }
}

TEST_F(Popovers, ABoxThatFitsNoSideTakesTheRoomiestAndStaysWithinTheMargins)
{
    // 900 points high, under a 74-point bar: neither above nor below the anchor has the room.
    PopoverController popover(std::make_shared<ViewController>());
    popover.setPopoverContentSize({300, 900});
    popover.setPopoverLayoutMargins({74, 10, 10, 10});
    // The box needs 900 + 16 + 13 = 929 points. Below the anchor there are 1014 - 340 = 674 and
    // above it 300 - 74 = 226, so it goes below and is then moved up until it ends at 1014,
    // covering the anchor.
    popover.presentPopoverFromRect({100, 300, 40, 40}, *screen, PopoverArrowDirectionUp | PopoverArrowDirectionDown,
                                   false);
    EXPECT_EQ(popover.popoverArrowDirection(), unsigned(PopoverArrowDirectionUp)) << "more room below";
    EXPECT_EQ(popover.popoverView()->frame(), (Rect{10, 1014 - 929, 316, 929}));

    // An anchor beyond the margins: the arrow stops at the end of the box's side.
    PopoverController beside(std::make_shared<ViewController>());
    beside.setPopoverContentSize({300, 200});
    beside.setPopoverLayoutMargins({10, 215, 10, 10});
    beside.presentPopoverFromRect({20, 500, 10, 10}, *screen, PopoverArrowDirectionUp, false);
    EXPECT_EQ(beside.popoverView()->frame().minX(), 215);
    // The anchor's middle, 25, lies 348 points left of the box's middle at 373, but the arrow goes
    // no further than 13 points from the corner: 158 - 13 = 145.
    EXPECT_EQ(beside.backgroundView()->arrowOffset(), -(316 / 2 - 13));
}

TEST_F(Popovers, ContentSitsWithinTheInsetsAndTheArrowPointsAtTheAnchor)
{
    PopoverController popover(std::make_shared<ViewController>());
    popover.setPopoverContentSize({200, 300});
    popover.presentPopoverFromRect({20, 100, 40, 40}, *screen, PopoverArrowDirectionUp, false);
    // Measured inside the box: 8 points from the left, and from the top the 13-point arrow plus
    // the 8-point inset.
    EXPECT_EQ(popover.contentViewController()->view()->frame(), (Rect{8, 21, 200, 300}));
    // Centred on the anchor the box would start at 40 - 108 = -68. It is held at 10, so its middle
    // is 118 and the arrow sits at 40 - 118 = -78.
    EXPECT_EQ(popover.backgroundView()->arrowOffset(), 40 - (10 + 108)) << "kept in the window, the arrow moves";

    // Changing the size while the popover shows resizes the box at once: 250 + 16 = 266 by 100 +
    // 16 + 13 = 129.
    popover.setPopoverContentSize({250, 100});
    EXPECT_EQ(popover.popoverView()->frame().size, (Size{266, 129}));
    EXPECT_EQ(popover.contentViewController()->view()->frame().size, (Size{250, 100}));

    PopoverController detached(std::make_shared<ViewController>());
    View loose(Rect{0, 0, 10, 10});
    // A view that is in no window gives the popover nowhere to go, so the call leaves it hidden.
    detached.presentPopoverFromRect({0, 0, 1, 1}, loose, PopoverArrowDirectionAny, false);
    EXPECT_FALSE(detached.isPopoverVisible());
}

TEST_F(Popovers, ATouchOutsideClosesAsTheDelegateAllowsAndReachesNothingBehind)
{
    // Lies far from the box, which opens below the anchor near the top left, so a tap on it counts
    // as a touch outside.
    auto behind = screen->addSubview(std::make_shared<Button>(Rect{600, 900, 100, 44}));
    int behindTaps = 0;
    behind->addTarget(nullptr, [&](Control&) { ++behindTaps; }, ControlEventTouchUpInside);
    auto content = std::make_shared<Content>();
    auto inside = content->view()->addSubview(std::make_shared<Button>(Rect{10, 10, 100, 44}));
    int insideTaps = 0;
    inside->addTarget(nullptr, [&](Control&) { ++insideTaps; }, ControlEventTouchUpInside);

    Owner owner;
    owner.kept = std::make_shared<PopoverController>(content);
    // Watches the controller without owning it, so its end can be seen after the owner lets go.
    std::weak_ptr<PopoverController> popover = owner.kept;
    owner.kept->setDelegate(&owner);
    owner.kept->setPopoverContentSize({200, 200});
    owner.kept->presentPopoverFromRect({100, 100, 40, 40}, *screen, PopoverArrowDirectionAny, true);
    driver->advance(PopoverController::fadeDuration + 0.1);
    EXPECT_EQ(content->calls, (std::vector<std::string>{"willAppear", "didAppear"}));

    EXPECT_TRUE(driver->tap(*inside));
    EXPECT_EQ(insideTaps, 1);
    // A touch inside belongs to the content and must not even raise the question.
    EXPECT_EQ(owner.asked, 0);

    owner.allow = false;
    // Refused: the delegate is asked once and the popover stays. The touch is swallowed all the
    // same, as the count of zero below shows for both outside taps.
    driver->tap(*behind);
    EXPECT_EQ(owner.asked, 1);
    EXPECT_TRUE(owner.kept->isPopoverVisible());

    owner.allow = true;
    driver->tap(*behind);
    EXPECT_EQ(owner.dismissed, 1);
    EXPECT_TRUE(popover.expired()) << "the owner let go inside the delegate call";
    EXPECT_EQ(behindTaps, 0);
    driver->advance(PopoverController::fadeDuration + 0.1);
    // The fade outlives the controller that started it, and the content still gets its last
    // appearance call.
    EXPECT_EQ(content->calls.back(), "didDisappear");
    // With the fade over nothing covers the button any more, so the same tap now arrives.
    EXPECT_TRUE(driver->tap(*behind));
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(Popovers, DismissingInCodeFadesOutWithoutTellingTheDelegate)
{
    Owner owner;
    auto content = std::make_shared<Content>();
    PopoverController popover(content);
    popover.setDelegate(&owner);
    popover.presentPopoverFromRect({100, 100, 40, 40}, *screen, PopoverArrowDirectionAny, false);
    popover.dismissPopoverAnimated(true);
    // The controller counts as hidden as soon as the dismissal starts, while its view stays on the
    // window until the fade ends; the two subviews are the screen and the fading popover.
    EXPECT_FALSE(popover.isPopoverVisible());
    EXPECT_EQ(window->subviews().size(), 2u) << "still fading";
    driver->advance(PopoverController::fadeDuration + 0.1);
    EXPECT_EQ(window->subviews().size(), 1u);
    // The delegate hears only of dismissals by touch; the content gets its full set of calls
    // either way.
    EXPECT_EQ(owner.dismissed, 0);
    EXPECT_EQ(content->calls, (std::vector<std::string>{"willAppear", "didAppear", "willDisappear", "didDisappear"}));
}
