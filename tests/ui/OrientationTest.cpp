// Orientation at presentation: a presented screen that cannot show in the window's orientation
// turns the window (and what it renders) to its preferred one, or to its first supported one when
// it prefers one it does not support; the window turns back when the screen is dismissed.

#include "platform/foundation/Log.h"
#include "platform/ui/Device.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Answers both orientation questions with what it was built with. The supported value is a set of
// mask bits and the preferred one a single orientation, and nothing stops a test from choosing a
// preference outside the set.
class Turning : public ViewController {
public:
    Turning(unsigned supported, InterfaceOrientation preferred) : m_supported(supported), m_preferred(preferred) {}
    unsigned supportedInterfaceOrientations() const override { return m_supported; }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override { return m_preferred; }

private:
    unsigned m_supported;
    InterfaceOrientation m_preferred;
};

// Guards the list while the capture is installed. The test touches the list without it only before
// installing the capture and after removing it.
std::mutex g_logMutex;
std::vector<std::string> g_logged;

void capture(std::string_view line)
{
    std::lock_guard lock(g_logMutex);
    // Copies the text, since a view of it need not stay valid after the call.
    g_logged.emplace_back(line);
}

using O = InterfaceOrientation;

TEST(Orientation, TheOrientationAPresentedScreenIsShownIn)
{
    struct Case {
        const char* what;
        unsigned supported;
        O preferred, current, shown;
        bool logged;
    };
    // A supported current orientation wins even over a different preference, as in the first case.
    // If the window must turn, a supported preference is taken; otherwise the first supported one,
    // which is LandscapeRight for the landscape mask and PortraitUpsideDown when that is in the
    // set. The last column expects a log line just where the preference could not be followed:
    // when it is not supported, or when nothing is.
    for (const Case& c : {
             Case{"current supported", InterfaceOrientationMaskAll, O::LandscapeLeft, O::Portrait, O::Portrait, false},
             Case{"turns to its preference", InterfaceOrientationMaskLandscape, O::LandscapeLeft, O::Portrait,
                  O::LandscapeLeft, false},
             Case{"unsupported preference: first supported", InterfaceOrientationMaskLandscape, O::Portrait,
                  O::Portrait, O::LandscapeRight, true},
             Case{"back to portrait", InterfaceOrientationMaskPortrait, O::Portrait, O::LandscapeLeft, O::Portrait,
                  false},
             Case{"upside down first", InterfaceOrientationMaskPortraitUpsideDown | InterfaceOrientationMaskLandscapeLeft,
                  O::Portrait, O::LandscapeRight, O::PortraitUpsideDown, true},
             Case{"supports none: stays", 0, O::LandscapeLeft, O::Portrait, O::Portrait, true},
         }) {
        g_logged.clear();
        foundation::setLogCapture(capture);
        Turning screen(c.supported, c.preferred);
        EXPECT_EQ(ViewController::orientationForPresentation(screen, c.current), c.shown) << c.what;
        foundation::setLogCapture(nullptr);
        // Only whether something was logged counts, not how many lines or their words.
        EXPECT_EQ(!g_logged.empty(), c.logged) << c.what;
    }
}

// The root supports portrait alone, so the window has to turn back once nothing covers it.
struct OrientationTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<ViewController> root = std::make_shared<Turning>(InterfaceOrientationMaskPortrait, O::Portrait);

    OrientationTest()
    {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
};

TEST_F(OrientationTest, ALandscapeScreenTurnsThePhoneWindowAndItsPicturesAndDismissalTurnsThemBack)
{
    // Both ways must end in the same state; the second round also shows that the first left
    // nothing turned.
    for (bool animated : {false, true}) {
        auto landscape = std::make_shared<Turning>(InterfaceOrientationMaskLandscape, O::LandscapeLeft);
        root->presentViewController(landscape, animated);
        // A little beyond the duration, so the transition has surely ended; without animation the
        // extra time does no harm.
        clock.advance(ViewController::modalTransitionDuration + 0.1);
        EXPECT_EQ(window->interfaceOrientation(), O::LandscapeLeft);
        EXPECT_EQ(window->bounds().size, (Size{568, 320}));
        EXPECT_EQ(landscape->view()->frame(), (Rect{0, 0, 568, 320}));
        auto picture = Renderer::render(*window);
        // The render follows the turned bounds at two pixels per point: 568 x 2 = 1136 by 320 x 2
        // = 640.
        EXPECT_EQ(picture->pixelWidth(), 1136);
        EXPECT_EQ(picture->pixelHeight(), 640);

        landscape->dismissViewController(animated);
        clock.advance(ViewController::modalTransitionDuration + 0.1);
        EXPECT_EQ(window->interfaceOrientation(), O::Portrait) << animated;
        EXPECT_EQ(window->bounds().size, (Size{320, 568}));
        EXPECT_EQ(root->view()->frame(), (Rect{0, 0, 320, 568})) << "the screen below follows";
        // Back in portrait the width is 320 x 2 = 640 pixels again.
        EXPECT_EQ(Renderer::render(*window)->pixelWidth(), 640);
    }
}

TEST_F(OrientationTest, AScreenThatShowsInTheWindowsOrientationLeavesItAlone)
{
    // Prefers landscape but also supports portrait, so the preference alone must not turn the
    // window.
    auto any = std::make_shared<Turning>(InterfaceOrientationMaskAll, O::LandscapeLeft);
    root->presentViewController(any, false);
    EXPECT_EQ(window->interfaceOrientation(), O::Portrait);
    EXPECT_EQ(any->view()->frame(), (Rect{0, 0, 320, 568}));
    any->dismissViewController(false);
    EXPECT_EQ(window->bounds().size, (Size{320, 568}));
}

TEST(DeviceVersion, VersionsCompareNumberByNumber)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The pairs are chosen so that simpler comparisons fail: as text "10.0" sorts before "9.0",
    // and as decimals 7.1 and 7.10 are equal, while here 1 is less than 10. Absent parts count as
    // zero, so "9" equals "9.0", and an empty version comes before 7.0.
    for (const Case& c : {Case{"9.0", "9.0", 0}, Case{"9", "9.0", 0}, Case{"10.0", "9.0", 1}, Case{"8.4", "9.0", -1},
                          Case{"9.0.1", "9.0", 1}, Case{"7.1", "7.10", -1}, Case{"", "7.0", -1}}) {
        int result = Device::compareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign is promised, not its size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

} // namespace
