#include "platform/ui/X11ConnectionWatch.h"

#include "platform/foundation/Log.h"

#include <X11/Xlib.h>

#include <string>

namespace ui {

namespace {

bool s_lost = false;
::Window s_window = 0;
XErrorHandler s_previous = nullptr;

int onError(Display* display, XErrorEvent* error)
{
    if (error->resourceid == s_window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        if (!s_lost)
            foundation::logLine("ui::X11ConnectionWatch: the window was destroyed by another client");
        s_lost = true;
        return 0;
    }
    return s_previous ? s_previous(display, error) : 0;
}

// Xlib's own handler would print and exit; this one only notes the loss.
int onConnectionError(Display*)
{
    if (!s_lost)
        foundation::logLine("ui::X11ConnectionWatch: the connection to the X server was closed");
    s_lost = true;
    return 0;
}

// Returning, instead of exiting, leaves the display dead: every later call on it returns at once.
void onConnectionLost(Display*, void*)
{
    s_lost = true;
}

} // namespace

void X11ConnectionWatch::watch(void* display, unsigned long window)
{
    s_lost = false;
    s_window = window;
    XErrorHandler previous = XSetErrorHandler(&onError);
    if (previous != &onError)
        s_previous = previous;
    XSetIOErrorHandler(&onConnectionError);
    XSetIOErrorExitHandler(static_cast<Display*>(display), &onConnectionLost, nullptr);
}

bool X11ConnectionWatch::lost()
{
    return s_lost;
}

} // namespace ui
