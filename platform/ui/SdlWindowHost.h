#pragma once
// Shows a window's view tree in a desktop window of the phone's or tablet's size (SDL2), and turns
// the mouse into touches, its wheel into wheel steps (ScrollWheelHandler) and the keyboard into
// text and editing keys for the first responder (Return as "\n"; the caret keys, deletion, select
// all, and copy, cut and paste through the desktop clipboard; Escape ends the editing). It draws
// again whenever a view changed since the last frame. It runs on the main run loop: start() schedules a
// Common-mode timer that pumps events about 60 times a second, so it keeps going during drags.
// Closing the desktop window terminates the application and stops the run loop. Main thread only.

#include "platform/ui/Geometry.h"

#include <cstdint>
#include <memory>

namespace ui {

class Window;

class SdlWindowHost {
public:
    // nullptr when there is no display (no DISPLAY or WAYLAND_DISPLAY, and no SDL_VIDEODRIVER
    // chosen) or SDL cannot open a window: the program then runs headless. `zoom` is desktop
    // pixels per point.
    static std::unique_ptr<SdlWindowHost> open(std::shared_ptr<Window> window, double zoom = 1);
    ~SdlWindowHost();
    SdlWindowHost(const SdlWindowHost&) = delete;
    SdlWindowHost& operator=(const SdlWindowHost&) = delete;

    void start();
    void stop();
    // Handles every waiting event, then draws if anything changed. True while the window is open.
    bool pumpOnce();
    // How many frames were drawn (tests).
    int framesDrawn() const;

    struct State;

private:
    explicit SdlWindowHost(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace ui
