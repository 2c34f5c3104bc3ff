#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/SdlWindowHost.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace ui;

namespace {

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

void mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

} // namespace

// SDL's display-less driver stands in for a desktop, so the event mapping runs for real.
TEST(SdlWindowHost, MouseBecomesTouchesAndKeysBecomeText)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto button = window->addSubview(std::make_shared<Button>(Rect{10, 10, 100, 40}));
    auto field = window->addSubview(std::make_shared<TextField>(Rect{10, 100, 200, 30}));
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, ControlEventTouchUpInside);
    window->makeKeyAndVisible();

    auto host = SdlWindowHost::open(window, 2);
    ASSERT_TRUE(host);
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), 1);
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), 1) << "nothing changed, nothing drawn";

    mouse(SDL_MOUSEBUTTONDOWN, 120, 60); // desktop pixels: zoom 2
    mouse(SDL_MOUSEMOTION, 130, 62);
    mouse(SDL_MOUSEBUTTONUP, 130, 62);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 230);
    mouse(SDL_MOUSEBUTTONUP, 100, 230);
    host->pumpOnce();
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(field->isFirstResponder());
    int frames = host->framesDrawn();

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Bodø");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    host->pumpOnce();
    EXPECT_EQ(field->text(), "Bod");
    EXPECT_EQ(host->framesDrawn(), frames + 1) << "a change draws one frame";

    int returns = 0;
    field->addTarget(nullptr, [&](Control&) { ++returns; }, ControlEventEditingDidEndOnExit);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    host->pumpOnce();
    EXPECT_EQ(returns, 1);
}

TEST(SdlWindowHost, HeadlessWithoutADisplay)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(SdlWindowHost::open(std::make_shared<Window>(Rect{0, 0, 320, 568})));
}
