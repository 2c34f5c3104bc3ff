#include "platform/ui/SdlWindowHost.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ui {

struct SdlWindowHost::State {
    std::shared_ptr<Window> window;
    double zoom = 1;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    std::shared_ptr<Touch> touch;
    std::uint64_t drawnChange = ~0ull;
    int frames = 0;
    bool open = true;
    foundation::TimerRef timer;

    ~State()
    {
        if (timer)
            timer->invalidate();
        if (surface)
            cairo_surface_destroy(surface);
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Point toWindow(int x, int y) const { return {x / zoom, y / zoom}; }

    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            Application::shared().terminate();
            foundation::RunLoop::main().stop();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !touch)
                touch = window->beginTouch(toWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (touch && (e.motion.state & SDL_BUTTON_LMASK))
                window->moveTouch(touch, toWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touch) {
                auto ending = std::move(touch);
                window->endTouch(ending, toWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            double steps = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            window->scrollWheel(toWindow(e.wheel.mouseX, e.wheel.mouseY), steps);
            break;
        }
        case SDL_TEXTINPUT:
            if (Responder* responder = Responder::currentFirstResponder())
                responder->insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (Responder* responder = Responder::currentFirstResponder())
                pressKey(*responder, e.key.keysym);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                drawnChange = ~0ull;
            break;
        default:
            break;
        }
    }

    // The keys a desktop text field answers to; letters arrive as text input instead. Escape ends
    // the editing as the on-screen keyboard's hide key does.
    static void pressKey(Responder& responder, const SDL_Keysym& key)
    {
        if (key.mod & (KMOD_CTRL | KMOD_GUI)) {
            switch (key.sym) {
            case SDLK_a: responder.selectAll(); return;
            case SDLK_c: copy(responder); return;
            case SDLK_x:
                if (copy(responder))
                    responder.deleteBackward();
                return;
            case SDLK_v: paste(responder); return;
            default: break;
            }
        }
        switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: responder.insertText("\n"); break;
        case SDLK_BACKSPACE: responder.deleteBackward(); break;
        case SDLK_DELETE: responder.deleteForward(); break;
        case SDLK_LEFT: responder.moveCaret(CaretMove::Left); break;
        case SDLK_RIGHT: responder.moveCaret(CaretMove::Right); break;
        case SDLK_HOME: responder.moveCaret(CaretMove::Home); break;
        case SDLK_END: responder.moveCaret(CaretMove::End); break;
        case SDLK_ESCAPE: responder.resignFirstResponder(); break;
        default: break;
        }
    }

    // The selection onto the desktop clipboard; false when there was nothing to take.
    static bool copy(const Responder& responder)
    {
        std::string text = responder.selectedText();
        return !text.empty() && SDL_SetClipboardText(text.c_str()) == 0;
    }

    static void paste(Responder& responder)
    {
        char* text = SDL_GetClipboardText();
        if (text && *text)
            responder.insertText(text);
        SDL_free(text);
    }

    // A turned window (landscape after portrait) gets a desktop window and canvas of its new size.
    void followWindowSize()
    {
        Rect b = window->bounds();
        int w = int(std::lround(b.width() * zoom)), h = int(std::lround(b.height() * zoom));
        if (w == width && h == height)
            return;
        SDL_Texture* resized = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!resized)
            return;
        SDL_DestroyTexture(texture);
        texture = resized;
        cairo_surface_destroy(surface);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        width = w;
        height = h;
        SDL_SetWindowSize(sdlWindow, w, h);
        drawnChange = ~0ull;
    }

    void draw()
    {
        window->layoutIfNeeded();
        followWindowSize();
        std::uint64_t change = View::changeCount();
        if (change == drawnChange)
            return;
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, zoom, zoom);
        Renderer::draw(*window, cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // Drawing may lay views out again; what counts is the state that was drawn.
        drawnChange = View::changeCount();
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
    }
};

std::unique_ptr<SdlWindowHost> SdlWindowHost::open(std::shared_ptr<Window> window, double zoom)
{
    if (!window)
        return nullptr;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        foundation::logLine(std::string("ui::SdlWindowHost: no display, running headless (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = std::move(window);
    state->zoom = zoom > 0 ? zoom : 1;
    Rect b = state->window->bounds();
    state->width = int(std::lround(b.width() * state->zoom));
    state->height = int(std::lround(b.height() * state->zoom));
    state->sdlWindow = SDL_CreateWindow("QXA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state->width,
                                        state->height, SDL_WINDOW_SHOWN);
    if (state->sdlWindow)
        state->renderer = SDL_CreateRenderer(state->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (state->renderer)
        state->texture = SDL_CreateTexture(state->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           state->width, state->height);
    if (!state->texture) {
        foundation::logLine(std::string("ui::SdlWindowHost: cannot open a window, running headless (")
                            + SDL_GetError() + ")");
        return nullptr;
    }
    state->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, state->width, state->height);
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindowHost>(new SdlWindowHost(std::move(state)));
}

SdlWindowHost::SdlWindowHost(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

SdlWindowHost::~SdlWindowHost() = default;

void SdlWindowHost::start()
{
    if (m_state->timer)
        return;
    m_state->timer = foundation::RunLoop::main().scheduleTimer(
        0, 1.0 / 60, [this](foundation::Timer& timer) {
            if (!pumpOnce())
                timer.invalidate();
        },
        foundation::RunLoopMode::Common);
}

void SdlWindowHost::stop()
{
    if (m_state->timer) {
        m_state->timer->invalidate();
        m_state->timer = nullptr;
    }
}

bool SdlWindowHost::pumpOnce()
{
    SDL_Event event;
    while (m_state->open && SDL_PollEvent(&event))
        m_state->handle(event);
    if (m_state->open)
        m_state->draw();
    return m_state->open;
}

int SdlWindowHost::framesDrawn() const
{
    return m_state->frames;
}

} // namespace ui
