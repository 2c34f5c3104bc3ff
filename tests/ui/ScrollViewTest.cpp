/*
 * Drives a scroll view with touches on a window and checks where its content offset ends up. The
 * tests move time by hand through the clock, which carries decelerating, springing back and
 * animated scrolls forward, so an offset is checked after enough time has been advanced. A
 * recorder set as the delegate keeps the order of the calls and the run loop mode during each. The
 * fixture's view shows 400 points of 2000, which makes 1600 the furthest resting offset down.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;
using foundation::RunLoop;
using foundation::RunLoopMode;

namespace {

// Records the delegate calls, folding runs of scroll events into one entry.
struct Recorder : ScrollViewDelegate {
    std::vector<std::string> calls;
    // Gets an entry for each call, folded scrolls included, so positions here do not match those
    // in calls.
    std::vector<RunLoopMode> modes;
    void note(const std::string& call)
    {
        // The check for empty has to come before back(). Two scrolls and then the end of an
        // animation leave "scroll", "end animation".
        if (call != "scroll" || calls.empty() || calls.back() != "scroll")
            calls.push_back(call);
        modes.push_back(RunLoop::main().currentMode());
    }
    void scrollViewDidScroll(ScrollView&) override { note("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { note("begin drag"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override
    {
        note(decelerate ? "end drag, decelerate" : "end drag");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { note("begin decelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { note("end decelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { note("end animation"); }
};

struct ScrollViewTest : ::testing::Test {
    // Members are built in the order declared: the clock comes before the views, and each view
    // after the one it is added to.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<ScrollView> scroll = window->addSubview(std::make_shared<ScrollView>(Rect{0, 0, 320, 400}));
    std::shared_ptr<View> content = scroll->addSubview(std::make_shared<View>(Rect{0, 0, 320, 2000}));
    Recorder recorder;

    void SetUp() override
    {
        window->makeKeyAndVisible();
        scroll->setContentSize({320, 2000});
        // Set last, so that nothing from the set-up above is recorded.
        scroll->setDelegate(&recorder);
    }

    // A drag through the points (window coordinates), `pause` seconds between moves.
    void drag(std::vector<Point> points, double pause = 0)
    {
        auto touch = window->beginTouch(points.front());
        ASSERT_TRUE(touch);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Time passes before each move but not before the release. With no pause the whole
            // drag takes no clock time, and the tests use that as a flick.
            clock.advance(pause);
            window->moveTouch(touch, points[i]);
        }
        window->endTouch(touch, points.back());
    }
};

} // namespace

TEST_F(ScrollViewTest, ADragMovesTheContentInTrackingModeAndAFlickCarriesItOn)
{
    scroll->setContentOffset({0, 500});
    // Drops the scroll recorded for the offset just set. The object itself stays in place, so it
    // is still the delegate.
    recorder = {};
    drag({{100, 300}, {100, 280}, {100, 200}});
    // The first 20 points only start the drag; the 80 from 280 to 200 then take the offset from
    // 500 to 580.
    EXPECT_EQ(scroll->contentOffset().y, 580) << "follows the finger from where the drag began";
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Tracking);

    clock.advance(3);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset().y, 1600) << "a fast flick runs to the end and stops there";
    EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Default);
    // The two runs of scrolling stay apart because other calls come between them.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin drag", "scroll", "end drag, decelerate",
                                                         "begin decelerating", "scroll", "end decelerating"}));
    EXPECT_EQ(recorder.modes.front(), RunLoopMode::Tracking);
}

TEST_F(ScrollViewTest, PullingPastTheEdgeStretchesHalfAsFarAndSpringsBack)
{
    auto touch = window->beginTouch({100, 100});
    window->moveTouch(touch, {100, 120});
    window->moveTouch(touch, {100, 220});
    // The 100 points from 120 to 220 pull past the top and count half, giving -50.
    EXPECT_EQ(scroll->contentOffset().y, -50);
    // The finger rests for a second before lifting; the second after the release is for the spring
    // back.
    clock.advance(1);
    window->endTouch(touch, {100, 220});
    clock.advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);

    scroll->setBounces(false);
    drag({{100, 100}, {100, 120}, {100, 220}});
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, PagingSnapsToTheNearestPageOrTheFlickedOne)
{
    scroll->setFrame({0, 0, 320, 200});
    scroll->setContentSize({960, 200});
    scroll->setPagingEnabled(true);

    // Slowly, less than half a page: back to the first page.
    drag({{300, 100}, {280, 100}, {200, 100}}, 0.5);
    clock.advance(1);
    // A page is 320 wide. The drag moved the content 80 points after its first 20, short of the
    // 160 that make half a page.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));

    // Slowly past half a page, then a short quick flick: one page each.
    drag({{300, 100}, {280, 100}, {100, 100}}, 0.5);
    clock.advance(1);
    // This time the content moved 180 points, past 160, so the second page is nearer.
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
    // Moves the content just 30 points, to 350, where the nearest page is still 320; the speed is
    // what takes it on to 640.
    drag({{200, 100}, {180, 100}, {150, 100}});
    clock.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(recorder.calls.back(), "end decelerating");

    // Content that fits across does not take a vertical drag.
    drag({{200, 100}, {200, 150}, {200, 190}});
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));
}

TEST_F(ScrollViewTest, AnimatedScrollsArriveAndScrollRectToVisibleMovesAsLittleAsNeeded)
{
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    clock.advance(ScrollView::snapDuration);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"scroll", "end animation"}));

    scroll->scrollRectToVisible({0, 650, 320, 100}, false);
    // The view shows 300 to 700 and the rectangle ends at 750, so 750 less 400 gives 350.
    EXPECT_EQ(scroll->contentOffset().y, 350) << "the rectangle's bottom edge at the view's";
    scroll->scrollRectToVisible({0, 360, 320, 10}, false);
    EXPECT_EQ(scroll->contentOffset().y, 350) << "already visible";
    scroll->scrollRectToVisible({0, 1990, 320, 100}, false);
    // The rectangle ends at 2090, which would ask for 1690, but the offset stops at 2000 less 400.
    EXPECT_EQ(scroll->contentOffset().y, 1600) << "kept within the content";
}

// A list filtered down to a few rows while scrolled far down shows them; content shrinking under
// a finger is left to the drag, which springs back into it on release.
TEST_F(ScrollViewTest, ContentThatShrinksUnderARestingViewIsShownNotScrolledPast)
{
    scroll->setContentOffset({0, 1600});
    scroll->setContentSize({320, 500});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100})) << "the content's end at the view's";
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"scroll"})) << "only the offset set before";
    scroll->setContentSize({320, 300});
    // 300 points of content are shorter than the 400 point view, so the offset stops at 0 and does
    // not go negative.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));

    scroll->setContentSize({320, 2000});
    scroll->setContentOffset({0, 1600});
    auto touch = window->beginTouch({200, 300});
    ASSERT_TRUE(touch);
    window->moveTouch(touch, {200, 280});
    window->moveTouch(touch, {200, 260});
    // Read before the content shrinks, so the check below compares against wherever the drag had
    // got to.
    const double dragged = scroll->contentOffset().y;
    scroll->setContentSize({320, 500});
    EXPECT_EQ(scroll->contentOffset().y, dragged) << "not moved under the finger";
    // Resting before the release keeps a flick out of it, so what follows is the spring back to
    // 500 less 400.
    clock.advance(1);
    window->endTouch(touch, {200, 260});
    clock.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
}
