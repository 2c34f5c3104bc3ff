/*
 * Checks what a view shows while an animation runs, when it is interrupted and once it has ended.
 * Tests move time with clock.advance, so the expected value at a moment follows from the start,
 * the end and the elapsed share of the duration. The block given to animate names destinations;
 * the view then passes through values in between, and the completion receives true for a run that
 * reached its end and false for one cut short. Completions arrive through the main run loop, so a
 * test that has not advanced the clock drains the loop before reading them.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace ui;

namespace {

struct AnimationTest : ::testing::Test {
    // Declared before the view, so the clock is in place when the view is built and outlives the
    // fixture's hold on it.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 50});
};

} // namespace

TEST_F(AnimationTest, MovesFrameAndAlphaOverTheClockThenCompletes)
{
    // Empty until the completion runs. EXPECT_FALSE(finished) therefore means "not called yet",
    // while comparing with true or false also requires that the call has happened.
    std::optional<bool> finished;
    Animation::animate(
        1.0, 0, AnimationCurve::Linear,
        [&] {
            view->setFrame({100, 200, 100, 50});
            view->setAlpha(0);
        },
        [&](bool f) { finished = f; });

    // The block's values are the destination; the view starts where it was.
    EXPECT_EQ(view->frame(), (Rect{0, 0, 100, 50}));
    EXPECT_TRUE(Animation::isAnimating(*view));
    EXPECT_EQ(foundation::RunLoop::main().busyWith(), "1 animation running"); // a headless step waits

    clock.advance(0.5);
    // Halfway on a linear curve: x goes 0 to 100 and is at 50, y goes 0 to 200 and is at 100,
    // alpha goes 1 to 0 and is at 0.5. The tolerances allow for time moving in frames, and y gets
    // twice that of x because it covers twice the distance.
    EXPECT_NEAR(view->frame().x(), 50, 1);
    EXPECT_NEAR(view->frame().y(), 100, 2);
    EXPECT_NEAR(view->alpha(), 0.5, 0.02);
    EXPECT_FALSE(finished);

    clock.advance(0.5);
    EXPECT_EQ(view->frame(), (Rect{100, 200, 100, 50}));
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(finished, true);
    EXPECT_FALSE(Animation::isAnimating(*view));
    EXPECT_TRUE(foundation::RunLoop::main().isIdle()) << foundation::RunLoop::main().busyWith();
}

TEST_F(AnimationTest, ANewAnimationStartsWhereTheViewIsAndInterruptsTheOld)
{
    std::optional<bool> first, second;
    Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { view->setFrame({100, 0, 100, 50}); },
                       [&](bool f) { first = f; });
    clock.advance(0.5);
    // The position reached is read rather than assumed to be 50, because the second animation must
    // begin at exactly this value, without a jump.
    double x = view->frame().x();
    Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { view->setFrame({0, 0, 100, 50}); },
                       [&](bool f) { second = f; });
    EXPECT_EQ(view->frame().x(), x);
    // The clock stands still here: being replaced is enough to finish the first animation with
    // false, and draining the loop delivers that call.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(first, false);

    clock.advance(0.5);
    // The second run goes from x to 0, so half its second leaves x / 2, about 25.
    EXPECT_NEAR(view->frame().x(), x / 2, 1);
    clock.advance(0.5 + Animation::frameInterval); // it started between two frames
    EXPECT_EQ(view->frame().x(), 0);
    EXPECT_EQ(second, true);
}

TEST_F(AnimationTest, ADirectChangeStopsTheAnimationWhereItWasPut)
{
    std::optional<bool> finished;
    Animation::animate(1.0, [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
    clock.advance(0.25);
    // 0.8 is neither the start (1) nor the destination (0). Finding it unchanged a full second
    // later shows that the animation no longer writes alpha, and its completion reports false.
    view->setAlpha(0.8);
    clock.advance(1);
    EXPECT_EQ(view->alpha(), 0.8);
    EXPECT_EQ(finished, false);
}

// A list grows from 50 to 250 points high over a second; halfway, at 150, something sets its
// geometry directly (as a reply that reloads and scrolls it does). What was changed is taken at
// once and what was not goes on to its end: the list is never left between its start and end.
TEST_F(AnimationTest, GeometrySetDirectlyMidSlideTakesOverTheEndWithoutStoppingTheSlide)
{
    // Each case sets one piece of geometry at 0.5 s and states where the list must be at that
    // moment, at 0.75 s and after the end.
    struct Case {
        const char* name;
        std::function<void(ScrollView&)> set;
        Rect justAfter; // where the list is right after the set
        // 200 where the slide goes on (50 + 0.75 × 200), 90 where the set replaced the height
        // itself.
        double heightAtThreeQuarters;
        // For the moved centre, y is 95 − 150 / 2 = 20, taken from the height reached halfway; y
        // then stays 20 while the height goes on to 250.
        Rect end;
        Point offset; // the bounds origin at the end
    } cases[] = {
        {"a scroll (bounds origin)", [](ScrollView& list) { list.setContentOffset({0, 40}); },
         {0, 0, 100, 150}, 200, {0, 0, 100, 250}, {0, 40}},
        {"the bounds set again with their size mid-slide", [](ScrollView& list) { list.setBounds(list.bounds()); },
         {0, 0, 100, 150}, 200, {0, 0, 100, 250}, {0, 0}},
        {"the frame read mid-slide and moved sideways",
         [](ScrollView& list) {
             // The frame carries the mid-slide height of 150 back in. As that equals the current
             // height it does not count as a change, so the height still ends at 250 and x alone
             // is taken over.
             Rect frame = list.frame();
             frame.origin.x = 30;
             list.setFrame(frame);
         },
         {30, 0, 100, 150}, 200, {30, 0, 100, 250}, {0, 0}},
        {"a frame with another height", [](ScrollView& list) { list.setFrame({0, 0, 100, 90}); },
         {0, 0, 100, 90}, 90, {0, 0, 100, 90}, {0, 0}},
        {"the centre moved", [](ScrollView& list) { list.setCenter({50, 95}); },
         {0, 20, 100, 150}, 200, {0, 20, 100, 250}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_shared<ScrollView>(Rect{0, 0, 100, 50});
        // Content far taller than the list leaves room for the offset of 40 at both the starting
        // and the final height.
        list->setContentSize({100, 2000});
        std::optional<bool> finished;
        Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { list->setFrame({0, 0, 100, 250}); },
                           [&](bool f) { finished = f; });
        clock.advance(0.5);
        ASSERT_NEAR(list->frame().height(), 150, 2);

        c.set(*list);
        EXPECT_NEAR(list->frame().x(), c.justAfter.x(), 2);
        EXPECT_NEAR(list->frame().y(), c.justAfter.y(), 2);
        EXPECT_NEAR(list->frame().height(), c.justAfter.height(), 2);
        // Unlike the direct alpha change above, a geometry set leaves the animation running, even
        // where it replaced the height, and the completion later reports true.
        EXPECT_TRUE(Animation::isAnimating(*list));
        clock.advance(0.25);
        EXPECT_NEAR(list->frame().height(), c.heightAtThreeQuarters, 2);
        clock.advance(0.25 + Animation::frameInterval);
        // A centre is set on the height reached mid-slide, which the clock's steps make inexact.
        EXPECT_NEAR(list->frame().x(), c.end.x(), 1e-3);
        EXPECT_NEAR(list->frame().y(), c.end.y(), 1e-3);
        EXPECT_EQ(list->frame().size, c.end.size);
        EXPECT_EQ(list->bounds().size, c.end.size);
        EXPECT_EQ(list->contentOffset(), c.offset);
        EXPECT_FALSE(Animation::isAnimating(*list));
        EXPECT_EQ(finished, true);
    }
}

TEST_F(AnimationTest, DelayHoldsTheStartAndEmptyBlocksCompleteAtOnce)
{
    // The arguments are duration 0.5 and delay 1.0, so the fade runs from 1.0 s to 1.5 s. At 0.9 s
    // alpha is still 1, and the next advance of 0.6 lands on the end.
    Animation::animate(0.5, 1.0, AnimationCurve::EaseInOut, [&] { view->setAlpha(0); });
    clock.advance(0.9);
    EXPECT_EQ(view->alpha(), 1);
    clock.advance(0.6);
    EXPECT_EQ(view->alpha(), 0);

    // Nothing animatable changed: no waiting for the duration.
    std::optional<bool> finished;
    // Alpha is already 0 from the first part, so the block changes nothing and the ten seconds are
    // skipped; the clock is not moved before the check.
    Animation::animate(10, [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, true);
}

TEST_F(AnimationTest, SubviewsResizedByTheBlockEndWhereAutoresizingPutsThem)
{
    auto child = view->addSubview(std::make_shared<View>(Rect{10, 10, 80, 30}));
    child->setAutoresizingMask(AutoresizingFlexibleWidth);
    Animation::animate(0.3, [&] { view->setFrame({0, 0, 200, 50}); });
    // The block's resize reaches the child through autoresizing, yet the child too still shows its
    // starting width. At the end the parent has grown by 100, so the child is 80 + 100 = 180 wide
    // with both 10 point margins kept.
    EXPECT_EQ(child->frame().width(), 80);
    clock.advance(0.3);
    EXPECT_EQ(view->frame().width(), 200);
    EXPECT_EQ(child->frame(), (Rect{10, 10, 180, 30}));
}

TEST(AnimationCurve, EasesBetweenTheEnds)
{
    for (auto curve : {AnimationCurve::EaseInOut, AnimationCurve::EaseIn, AnimationCurve::EaseOut,
                       AnimationCurve::Linear}) {
        EXPECT_NEAR(Animation::ease(curve, 0), 0, 1e-9);
        EXPECT_NEAR(Animation::ease(curve, 1), 1, 1e-9);
    }
    // The symmetric curve passes through the middle, ease-in lags behind linear there and ease-out
    // runs ahead of it.
    EXPECT_NEAR(Animation::ease(AnimationCurve::EaseInOut, 0.5), 0.5, 1e-6);
    EXPECT_LT(Animation::ease(AnimationCurve::EaseIn, 0.5), 0.4);
    EXPECT_GT(Animation::ease(AnimationCurve::EaseOut, 0.5), 0.6);
}

TEST_F(AnimationTest, TransitionDissolvesTheOldLookIntoTheNew)
{
    auto picture = view->addSubview(std::make_shared<ImageView>(Rect{10, 10, 40, 20}));
    picture->setBackgroundColor(Color::redColor());
    std::optional<bool> finished;
    Animation::transition(*picture, 0.4, [&] { picture->setBackgroundColor(Color::blueColor()); },
                          [&](bool f) { finished = f; });
    EXPECT_EQ(picture->backgroundColor(), Color::blueColor()) << "the new look is in place at once";
    ASSERT_EQ(view->subviews().size(), 2u);
    // The last subview lies in front, so the picture of the old look covers the changed view and
    // fades away over it. The pointer does not own that view, which leaves the hierarchy when the
    // transition ends, so it must not be used after the second advance.
    auto* before = dynamic_cast<ImageView*>(view->subviews().back().get());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->frame(), picture->frame());
    ASSERT_TRUE(before->image());

    clock.advance(0.2);
    EXPECT_NEAR(before->alpha(), 0.5, 0.05);
    clock.advance(0.2);
    EXPECT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(finished, true);
}

TEST_F(AnimationTest, RemovingAViewsAnimationsLeavesItAtTheirEndAndOthersRunning)
{
    auto other = std::make_shared<View>(Rect{0, 0, 10, 10});
    std::optional<bool> mine, theirs;
    Animation::animate(
        1.0, 0, AnimationCurve::Linear,
        [&] {
            view->setFrame({0, 300, 100, 50});
            view->setAlpha(0.5);
        },
        [&](bool f) { mine = f; });
    Animation::animate(1.0, 0, AnimationCurve::Linear, [&] { other->setFrame({0, 100, 10, 10}); },
                       [&](bool f) { theirs = f; });
    clock.advance(0.25);

    // Removal puts the view at its destinations at once, without waiting for a frame, while the
    // completion still comes later from the loop.
    Animation::removeAllAnimations(*view);
    EXPECT_FALSE(Animation::isAnimating(*view));
    EXPECT_EQ(view->frame(), (Rect{0, 300, 100, 50}));
    EXPECT_EQ(view->alpha(), 0.5);
    EXPECT_FALSE(mine) << "completions run from the loop";
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(mine, false);

    // A value set right after stays; the other view goes on to its end.
    view->setFrame({0, 60, 100, 50});
    // This passes the removed animation's original end; were it still active, it would bring y
    // back to 300.
    clock.advance(1);
    EXPECT_EQ(view->frame(), (Rect{0, 60, 100, 50}));
    EXPECT_EQ(other->frame(), (Rect{0, 100, 10, 10}));
    EXPECT_EQ(theirs, true);
    Animation::removeAllAnimations(*view); // nothing left: no effect
    EXPECT_EQ(view->frame(), (Rect{0, 60, 100, 50}));
}
