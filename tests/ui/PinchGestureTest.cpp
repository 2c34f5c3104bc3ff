// The pinch: two fingers whose distance changes by more than a few points; the scale is their
// distance over the first, the location the point between them; the first finger up ends it.

#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Each state the recognizer reports becomes one line of text, so a whole gesture is checked as a
// list. The view starts at y 100 in the window, so a touch at window y 200 is reported at y 100.
struct PinchGestureTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<View> area = window->addSubview(std::make_shared<View>(Rect{0, 100, 320, 300}));
    std::vector<std::string> heard;
    std::shared_ptr<PinchGestureRecognizer> pinch = std::make_shared<PinchGestureRecognizer>([this](GestureRecognizer& r) {
        // Indexed by the state's number, so the words must stand in the same order as the
        // enumeration.
        static const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
        auto& p = static_cast<PinchGestureRecognizer&>(r);
        Point at = p.locationInView(area.get());
        // std::to_string gives six decimals, and four characters keep two of them: "1.500000"
        // becomes "1.50". Coordinates are cut to whole points.
        heard.push_back(std::string(names[int(r.state())]) + " " + std::to_string(p.scale()).substr(0, 4) + " at "
                        + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    });

    void SetUp() override
    {
        window->makeKeyAndVisible();
        area->addGestureRecognizer(pinch);
    }
};

} // namespace

TEST_F(PinchGestureTest, TwoFingersApartScaleAboutThePointBetweenThem)
{
    auto left = window->beginTouch({140, 200});
    auto right = window->beginTouch({180, 200});
    window->moveTouch(right, {186, 200}); // 6 points: not yet a pinch
    EXPECT_TRUE(heard.empty());
    // The fingers are now 60 apart. The scale is measured from the 40 at touch down and not from
    // the 46 at the last move, giving 1.5, and the middle of 140 and 200 is 170.
    window->moveTouch(right, {200, 200});
    // Moving the other finger counts the same: 80 / 40 = 2, with the middle at 160.
    window->moveTouch(left, {120, 200});
    window->endTouch(left, {120, 200});
    // The gesture ended with the first finger, so lifting the second must add no line.
    window->endTouch(right, {200, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1.50 at 170,100", "changed 2.00 at 160,100", "ended 2.00 at 160,100"}));

    // Together: the scale falls below 1.
    heard.clear();
    left = window->beginTouch({100, 200});
    right = window->beginTouch({200, 200});
    // The distance falls from 100 to 50, a scale of 0.5 about the middle of 150 and 200, which is
    // 175. One move and one lift make the two entries expected below.
    window->moveTouch(left, {150, 200});
    window->endTouch(right, {200, 200});
    window->endTouch(left, {150, 200});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard.front(), "began 0.50 at 175,100");
}

TEST_F(PinchGestureTest, OneFingerIsNoPinch)
{
    auto finger = window->beginTouch({100, 200});
    window->moveTouch(finger, {180, 260});
    window->endTouch(finger, {180, 260});
    EXPECT_TRUE(heard.empty());
    // A lone finger must not leave the recognizer in a failed or finished state, which would show
    // here even though nothing was reported.
    EXPECT_EQ(pinch->state(), GestureRecognizerState::Possible) << "ready for the next touches";
}
