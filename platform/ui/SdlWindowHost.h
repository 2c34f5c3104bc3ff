#pragma once
// Shows a window's view tree in a desktop window (SDL2), and turns the mouse into touches, its
// wheel into wheel steps (ScrollWheelHandler) and the keyboard into text and editing keys for the
// first responder (Return as "\n"; the caret keys, deletion, select all, and copy, cut and paste
// through the desktop clipboard; Escape ends the editing).
//
// Once started it is the main run loop's source: the loop sleeps in SDL's event wait until input,
// posted work or the next timer comes, and the host draws just before each sleep: only the window
// area that visible views changed (their damage), and nothing when none did. The desktop window drives the application's lifecycle as a phone's system does:
// minimised, the application is suspended (background, timers held); restored, it resumes
// (foreground, then active); losing the focus resigns active and getting it back becomes active.
// Closing the window, or losing it to another client (killed or destroyed), terminates the
// application and stops the run loop.
//
// The window opens at the zoom asked for, or else at the largest whole or half zoom at which it
// fits the display's usable area; it can be resized, and the view tree keeps its size in points,
// drawn scaled to fit and centred. With QXA_TRACE_INPUT set it logs what input did (the text a
// field holds, where a scroll view moved to, minimised and restored), for end-to-end tests.
// Main thread only.

#include "platform/ui/Geometry.h"

#include <memory>

namespace ui {

class Window;

class SdlWindowHost {
public:
    // nullptr when there is no display (no DISPLAY or WAYLAND_DISPLAY, and no SDL_VIDEODRIVER
    // chosen) or SDL cannot open a window: the program then runs headless. `zoom` is desktop
    // pixels per point; 0 fits the display.
    static std::unique_ptr<SdlWindowHost> open(std::shared_ptr<Window> window, double zoom = 0);
    ~SdlWindowHost();
    SdlWindowHost(const SdlWindowHost&) = delete;
    SdlWindowHost& operator=(const SdlWindowHost&) = delete;

    // Makes the host the main run loop's source, or stops that.
    void start();
    void stop();
    // Handles every waiting event, then draws if anything changed. True while the window is open.
    bool pumpOnce();
    // How many frames were drawn, and the desktop pixels the last one drew (tests).
    int framesDrawn() const;
    Rect lastDrawnArea() const;
    // Desktop pixels per point, as the window is now.
    double zoom() const;

    // The largest whole or half zoom (at least a half) at which `points` fit in `pixels`.
    static double fittingZoom(Size points, Size pixels);

    struct State;

private:
    explicit SdlWindowHost(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace ui
