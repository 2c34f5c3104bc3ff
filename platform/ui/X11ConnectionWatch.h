#pragma once
// Keeps the program alive, for an orderly way out, when another client takes its desktop window
// away: a killed X connection or an error about the destroyed window would otherwise make Xlib end
// the process at once with status 1. The loss is handed to `onLost` (which may only queue an
// event) and lost() tells it afterwards. Main thread only (the handlers run inside Xlib calls made
// there).

namespace ui {

class X11ConnectionWatch {
public:
    // `display` is the Xlib Display* the window lives on, `window` its X window id.
    static void watch(void* display, unsigned long window, void (*onLost)());
    static bool lost();
};

} // namespace ui
