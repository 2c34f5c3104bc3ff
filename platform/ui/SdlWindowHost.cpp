#include "platform/ui/SdlWindowHost.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/X11ConnectionWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <cairo.h>

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ui {

namespace {

// Room kept for the window manager's title bar when it does not tell its frame's size.
constexpr int TitleBarAllowance = 32;
constexpr double LargestZoom = 4;

int pixels(double points, double zoom)
{
    return std::max(1, int(std::lround(points * zoom)));
}

// The display's usable area (without panels and docks) less the window's frame.
Size usableArea(SDL_Window* window)
{
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        return {0, 0};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + bottom == 0)
        top = TitleBarAllowance;
    return {double(usable.w - left - right), double(usable.h - top - bottom)};
}

} // namespace

struct SdlWindowHost::State : foundation::RunLoopSource {
    std::shared_ptr<Window> window;
    Size points;      // the view tree's size the canvas was made for
    double zoom = 1;  // desktop pixels per point
    Point offset;     // where the scaled view tree starts in the canvas (letterboxing)
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    cairo_surface_t* surface = nullptr;
    int width = 0;    // canvas pixels
    int height = 0;
    Uint32 wakeEvent = 0;
    std::shared_ptr<Touch> touch;
    bool wholeCanvasStale = true; // exposed, resized or restored: every pixel is drawn again
    SDL_Rect drawnArea{};         // canvas pixels the last frame drew
    int frames = 0;
    bool open = true;
    bool minimised = false;
    bool started = false;
    bool trace = false; // QXA_TRACE_INPUT: a log line for what input did (end-to-end tests)
    bool editingText = false; // a text field had the keyboard after the last event

    ~State() override
    {
        if (started)
            foundation::RunLoop::main().setSource(nullptr);
        if (surface)
            cairo_surface_destroy(surface);
        // After losing the X connection every call on it would only report the loss again.
        if (X11ConnectionWatch::lost())
            return;
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // --- RunLoopSource ---
    bool dispatchEvents() override
    {
        bool any = false;
        SDL_Event event;
        while (open && SDL_PollEvent(&event)) {
            any = true;
            handle(event);
            logEditingEnd();
        }
        return any;
    }

    void beforeWaiting() override
    {
        if (open && !minimised && surface && !X11ConnectionWatch::lost())
            draw();
    }

    void waitForEvents(double seconds) override
    {
        int ms = int(std::ceil(seconds * 1000));
        if (ms > 0 && open)
            SDL_WaitEventTimeout(nullptr, ms);
    }

    void wake() override
    {
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    }

    // --- Events ---
    Point toWindow(int x, int y) const { return {(x - offset.x) / zoom, (y - offset.y) / zoom}; }

    void log(const std::string& what) const
    {
        if (trace)
            foundation::logLine("ui::SdlWindowHost: " + what);
    }

    static std::string className(const View& view)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && name ? name : typeid(view).name();
        std::free(name);
        return text;
    }

    void logField() const
    {
        auto* field = dynamic_cast<TextField*>(Responder::currentFirstResponder());
        if (trace && field && !field->isSecureTextEntry())
            log("text field holds \"" + field->text() + "\"");
    }

    // A text field that gave up the keyboard (Return, Escape, Cancel, a tap elsewhere).
    void logEditingEnd()
    {
        bool editing = dynamic_cast<TextField*>(Responder::currentFirstResponder()) != nullptr;
        if (editingText && !editing)
            log("editing ended");
        editingText = editing;
    }

    // Where the scroll view under a point of the window now shows its content.
    void logScrollOffset(Point location) const
    {
        if (!trace)
            return;
        for (View* view = window->hitTest(window->convertPointFromWindow(location)); view; view = view->superview())
            if (auto* scroll = dynamic_cast<ScrollView*>(view)) {
                Point offset = scroll->contentOffset();
                log("scrolled to " + std::to_string(int(offset.x)) + "," + std::to_string(int(offset.y)));
                return;
            }
    }

    void close()
    {
        open = false;
        Application::shared().terminate();
        foundation::RunLoop::main().stop();
    }

    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !touch) {
                touch = window->beginTouch(toWindow(e.button.x, e.button.y));
                if (trace && touch)
                    log("touch on " + className(*touch->view()));
            }
            break;
        case SDL_MOUSEMOTION:
            if (touch && (e.motion.state & SDL_BUTTON_LMASK))
                window->moveTouch(touch, toWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touch) {
                auto ending = std::move(touch);
                window->endTouch(ending, toWindow(e.button.x, e.button.y));
                logScrollOffset(toWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            double steps = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            bool used = window->scrollWheel(toWindow(e.wheel.mouseX, e.wheel.mouseY), steps);
            if (!used && trace) {
                Point at = toWindow(e.wheel.mouseX, e.wheel.mouseY);
                View* under = window->hitTest(window->convertPointFromWindow(at));
                log("wheel unused over " + (under ? className(*under) : std::string("nothing")) + " at "
                    + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
            }
            logScrollOffset(toWindow(e.wheel.mouseX, e.wheel.mouseY));
            break;
        }
        case SDL_TEXTINPUT:
            if (Responder* responder = Responder::currentFirstResponder())
                responder->insertText(e.text.text);
            logField();
            break;
        case SDL_KEYDOWN:
            if (Responder* responder = Responder::currentFirstResponder()) {
                pressKey(*responder, e.key.keysym);
                logField();
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            break;
        default:
            break;
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& e)
    {
        Application& application = Application::shared();
        switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            wholeCanvasStale = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!minimised)
                log("minimised");
            minimised = true;
            application.suspend();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised)
                log("restored");
            minimised = false;
            wholeCanvasStale = true;
            application.resume();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            application.resignActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The focus may come back before the restore does: either way the program comes
            // back as a phone's does, through the foreground.
            if (!minimised)
                application.resume();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resizeCanvas(e.data1, e.data2);
            break;
        default:
            break;
        }
    }

    // --- Drawing ---
    // A canvas of the window's pixel size, the view tree scaled to fit it and centred.
    bool resizeCanvas(int w, int h)
    {
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (w != width || h != height) {
            SDL_Texture* resized = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!resized)
                return false;
            if (texture)
                SDL_DestroyTexture(texture);
            texture = resized;
            if (surface)
                cairo_surface_destroy(surface);
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            width = w;
            height = h;
        }
        points = window->bounds().size;
        zoom = std::min(width / points.width, height / points.height);
        offset = {(width - points.width * zoom) / 2, (height - points.height * zoom) / 2};
        wholeCanvasStale = true;
        return true;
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

    // A turned window (landscape after portrait) gets a desktop window of its new shape.
    void followWindowSize()
    {
        Size now = window->bounds().size;
        if (now == points)
            return;
        int w = pixels(now.width, zoom), h = pixels(now.height, zoom);
        SDL_SetWindowSize(sdlWindow, w, h);
        resizeCanvas(w, h);
    }

    // The canvas pixels that window area `points` touches, with a pixel's margin for smoothed
    // edges; empty when it lies outside the canvas.
    SDL_Rect canvasArea(Rect points) const
    {
        if (points.isEmpty())
            return {};
        Point origin = window->bounds().origin;
        int x0 = std::max(0, int(std::floor(offset.x + (points.minX() - origin.x) * zoom)) - 1);
        int y0 = std::max(0, int(std::floor(offset.y + (points.minY() - origin.y) * zoom)) - 1);
        int x1 = std::min(width, int(std::ceil(offset.x + (points.maxX() - origin.x) * zoom)) + 1);
        int y1 = std::min(height, int(std::ceil(offset.y + (points.maxY() - origin.y) * zoom)) + 1);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // Draws what changed since the last frame: the views' damage, or everything after an expose,
    // a resize or a restore. Nothing when no visible view changed.
    void draw()
    {
        window->layoutIfNeeded();
        followWindowSize();
        Rect damage = View::takeDamage();
        SDL_Rect area = wholeCanvasStale ? SDL_Rect{0, 0, width, height} : canvasArea(damage);
        if (area.w <= 0 || area.h <= 0)
            return;
        wholeCanvasStale = false;
        cairo_t* cr = cairo_create(surface);
        cairo_rectangle(cr, area.x, area.y, area.w, area.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, offset.x, offset.y);
        cairo_scale(cr, zoom, zoom);
        Renderer::draw(*window, cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // Drawing may lay views out again; what counts is the state that was drawn.
        View::takeDamage();
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface) + area.y * stride + area.x * 4;
        SDL_UpdateTexture(texture, &area, pixels, stride);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        drawnArea = area;
        if (frames++ == 0)
            log("first frame drawn");
    }

    // Named only once shown: SDL's show waits for the window manager to map the window, and
    // waits for ever if another client (which finds the window by its name) kills the connection
    // meanwhile.
    void show()
    {
        SDL_ShowWindow(sdlWindow);
        SDL_SetWindowTitle(sdlWindow, "QXA");
    }

    void watchX11Connection()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11)
            X11ConnectionWatch::watch(info.info.x11.display, info.info.x11.window, [] {
                SDL_Event quit{}; // ends SDL's wait and closes the app as a close does
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
    }
};

double SdlWindowHost::fittingZoom(Size points, Size pixels)
{
    for (double zoom = LargestZoom; zoom > 0.5; zoom -= 0.5)
        if (points.width * zoom <= pixels.width && points.height * zoom <= pixels.height)
            return zoom;
    return 0.5;
}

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
    // SDL falls back to an invisible window when the desktop named cannot be reached.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!std::getenv("SDL_VIDEODRIVER") && driver != "x11" && driver != "wayland") {
        foundation::logLine("ui::SdlWindowHost: cannot reach the display, running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = std::move(window);
    const char* trace = std::getenv("QXA_TRACE_INPUT");
    state->trace = trace && *trace && std::string_view(trace) != "0";
    Size points = state->window->bounds().size;
    // Made hidden first: the zoom that fits depends on the display it opens on and its frame.
    state->sdlWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels(points.width, 1),
                                        pixels(points.height, 1), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (state->sdlWindow) {
        state->watchX11Connection();
        if (zoom <= 0)
            zoom = fittingZoom(points, usableArea(state->sdlWindow));
        SDL_SetWindowSize(state->sdlWindow, pixels(points.width, zoom), pixels(points.height, zoom));
        SDL_SetWindowPosition(state->sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // The canvas reaches the window through the display's shared memory: a window surface
        // kept in an OpenGL texture would run a software GL's threads for every frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        state->renderer = SDL_CreateRenderer(state->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    state->wakeEvent = SDL_RegisterEvents(1);
    // A window lost while it opened still ends the program as a close does: its queued quit comes
    // first in the loop.
    if (X11ConnectionWatch::lost())
        return std::unique_ptr<SdlWindowHost>(new SdlWindowHost(std::move(state)));
    if (!state->renderer || !state->resizeCanvas(pixels(points.width, zoom), pixels(points.height, zoom))) {
        foundation::logLine(std::string("ui::SdlWindowHost: cannot open a window, running headless (")
                            + SDL_GetError() + ")");
        return nullptr;
    }
    state->show();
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
    m_state->started = true;
    foundation::RunLoop::main().setSource(m_state.get());
}

void SdlWindowHost::stop()
{
    if (m_state->started)
        foundation::RunLoop::main().setSource(nullptr);
    m_state->started = false;
}

bool SdlWindowHost::pumpOnce()
{
    m_state->dispatchEvents();
    m_state->beforeWaiting();
    return m_state->open;
}

int SdlWindowHost::framesDrawn() const
{
    return m_state->frames;
}

Rect SdlWindowHost::lastDrawnArea() const
{
    const SDL_Rect& area = m_state->drawnArea;
    return {double(area.x), double(area.y), double(area.w), double(area.h)};
}

double SdlWindowHost::zoom() const
{
    return m_state->zoom;
}

} // namespace ui
