/*
 * Drives pan and tap recognizers by sending touches through a window and compares what the
 * recognizers report with what the touched view hears. Each test hangs its recognizers on the
 * strip or on the logging view inside it, then begins, moves and ends touches in order. The clock
 * is advanced by hand, which makes velocities repeatable. The log shows at which point a
 * recognizer took the touch away from the view.
 */
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Records the touch phases that reach it.
class TouchLog : public View {
public:
    using View::View;
    std::vector<std::string> phases;
    void touchesBegan(const TouchSet&, const Event&) override { phases.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override { phases.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { phases.push_back("cancelled"); }
};

// The defaults let a recognizer begin but not run alongside another; tests flip the fields between
// drags.
struct Answers : GestureRecognizerDelegate {
    bool begin = true;
    bool together = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return together; }
};

const char* name(GestureRecognizerState s)
{
    // The names are indexed by the enumerator's integer value, so their order must match the enum,
    // and a new state needs its name at the same position.
    static const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
    return names[int(s)];
}

// The clock is declared first, so it is in place before the window is built and outlives it.
struct GestureTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<View> strip = window->addSubview(std::make_shared<View>(Rect{0, 100, 320, 100}));
    // In window coordinates this view covers x 10 to 110 and y 110 to 160, so the touches that
    // begin at {50, 130} land in it, at {40, 20} of its own space.
    std::shared_ptr<TouchLog> inner = strip->addSubview(std::make_shared<TouchLog>(Rect{10, 10, 100, 50}));

    void SetUp() override { window->makeKeyAndVisible(); }
};

} // namespace

TEST_F(GestureTest, PanFollowsTheFingerAndTakesTheTouchFromTheView)
{
    std::vector<std::string> states;
    std::vector<Point> translations;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) {
        states.push_back(name(r.state()));
        translations.push_back(static_cast<PanGestureRecognizer&>(r).translationInView(strip.get()));
    });
    strip->addGestureRecognizer(pan);
    EXPECT_EQ(pan->view(), strip.get());

    auto touch = window->beginTouch({50, 130});
    window->moveTouch(touch, {50, 134}); // within the hysteresis: still the view's
    EXPECT_EQ(states.size(), 0u);
    // Velocity needs elapsed time: the next move covers 16 points down in 0.1 s.
    clock.advance(0.1);
    window->moveTouch(touch, {50, 150});
    // The strip's origin is {0, 100}, so {50, 150} in the window is {50, 50} here.
    EXPECT_EQ(pan->locationInView(strip.get()), (Point{50, 50}));
    EXPECT_GT(pan->velocityInView(nullptr).y, 0);
    window->moveTouch(touch, {50, 180});
    window->endTouch(touch, {50, 180});

    EXPECT_EQ(states, (std::vector<std::string>{"began", "changed", "ended"}));
    // Translation counts from where the finger landed, 180 - 130 = 50, so the travel before the
    // pan began is included.
    EXPECT_EQ(translations.back(), (Point{0, 50}));
    // The single "moved" is the 4 point step. The step to y 150 starts the pan, and the view gets
    // "cancelled" in place of that move and everything after it.
    EXPECT_EQ(inner->phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(pan->state(), GestureRecognizerState::Possible) << "ready for the next drag";

    // A finger that rests before it lifts ends without velocity.
    Point lastVelocity{1, 1};
    // Starting from a nonzero value proves that the target ran; a zero start would pass even
    // without a call.
    pan->addTarget([&](GestureRecognizer& r) { lastVelocity = static_cast<PanGestureRecognizer&>(r).velocityInView(nullptr); });
    touch = window->beginTouch({50, 130});
    window->moveTouch(touch, {50, 180});
    clock.advance(0.5);
    window->endTouch(touch, {50, 180});
    EXPECT_EQ(lastVelocity, (Point{0, 0}));
}

TEST_F(GestureTest, TapRecognizesOnLiftAndFailsWhenTheFingerWanders)
{
    int taps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
    strip->addGestureRecognizer(tap);

    auto touch = window->beginTouch({50, 130});
    // The finger lifts 2 points across and 1 down from where it landed, which still counts as a
    // tap.
    window->endTouch(touch, {52, 131});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(inner->phases, (std::vector<std::string>{"began", "cancelled"}));

    inner->phases.clear();
    touch = window->beginTouch({50, 130});
    // A 30 point move fails the tap, so the view hears the touch through to its normal end.
    window->moveTouch(touch, {80, 130});
    window->endTouch(touch, {80, 130});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(inner->phases, (std::vector<std::string>{"began", "moved", "ended"}));

    // With cancelling off, the tap is still recognized but the view hears "ended" instead of
    // "cancelled".
    tap->setCancelsTouchesInView(false);
    inner->phases.clear();
    touch = window->beginTouch({50, 130});
    window->endTouch(touch, {50, 130});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(inner->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureTest, TheDeepestRecognizerWinsUnlessTheDelegateSaysOtherwise)
{
    int outerPans = 0, innerPans = 0;
    auto outer = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++outerPans; });
    auto innerPan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++innerPans; });
    strip->addGestureRecognizer(outer);
    inner->addGestureRecognizer(innerPan);
    // The delegate is set on the inner pan alone; its answers decide for both recognizers.
    Answers answers;
    innerPan->setDelegate(&answers);

    // Each drag resets both counters. A pan that follows it reports three times: began, changed
    // and ended.
    auto drag = [&] {
        outerPans = innerPans = 0;
        auto touch = window->beginTouch({50, 130});
        window->moveTouch(touch, {90, 130});
        window->moveTouch(touch, {120, 130});
        window->endTouch(touch, {120, 130});
    };
    drag();
    EXPECT_EQ(innerPans, 3);
    EXPECT_EQ(outerPans, 0);

    answers.together = true;
    drag();
    EXPECT_EQ(innerPans, 3);
    EXPECT_EQ(outerPans, 3);

    // An inner recognizer that declines to begin leaves the gesture to the outer one.
    answers.together = false;
    // Simultaneous recognition is off again, so the outer pan's three calls can come only from the
    // inner one declining.
    answers.begin = false;
    drag();
    EXPECT_EQ(innerPans, 0);
    EXPECT_EQ(outerPans, 3);
}
