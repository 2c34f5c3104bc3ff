// The mouse wheel: a desktop window's wheel notches go to the view under the mouse, or the nearest
// of its ancestors that takes wheel steps, in that view's coordinates.

#include "UiTestSupport.h"

#include "platform/ui/ScrollWheelHandler.h"
#include "platform/ui/SdlWindowHost.h"
#include "platform/ui/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace ui;

namespace {

class WheelLog : public View, public ScrollWheelHandler {
public:
    WheelLog(Rect frame, bool takes) : View(frame), m_takes(takes) {}
    bool scrollWheel(Point location, double steps) override
    {
        heard.push_back(std::to_string(int(location.x)) + "," + std::to_string(int(location.y)) + " "
                        + std::to_string(int(steps)));
        return m_takes;
    }
    std::vector<std::string> heard;

private:
    bool m_takes;
};

} // namespace

TEST(ScrollWheel, TheNearestViewThatTakesStepsGetsThem)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto outer = window->addSubview(std::make_shared<WheelLog>(Rect{0, 100, 320, 300}, true));
    auto inner = outer->addSubview(std::make_shared<WheelLog>(Rect{10, 10, 100, 100}, false));
    auto plain = inner->addSubview(std::make_shared<View>(Rect{0, 0, 50, 50}));
    window->makeKeyAndVisible();

    EXPECT_TRUE(window->scrollWheel({30, 130}, 2));
    EXPECT_EQ(inner->heard, std::vector<std::string>{"20,20 2"}) << "asked first, declined";
    EXPECT_EQ(outer->heard, std::vector<std::string>{"30,30 2"});
    EXPECT_FALSE(window->scrollWheel({30, 500}, 1)) << "no view takes steps there";
}

// SDL's display-less driver stands in for a desktop, so the event mapping runs for real.
TEST(ScrollWheel, TheDesktopWheelBecomesSteps)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto target = window->addSubview(std::make_shared<WheelLog>(Rect{0, 0, 320, 568}, true));
    window->makeKeyAndVisible();
    auto host = SdlWindowHost::open(window, 2);
    ASSERT_TRUE(host);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.mouseX = 200; // desktop pixels: zoom 2
    wheel.wheel.mouseY = 300;
    SDL_PushEvent(&wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);
    host->pumpOnce();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"100,150 1", "100,150 -1"}));
}
