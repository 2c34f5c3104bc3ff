#include "platform/ui/X11ConnectionWatch.h"

#include "platform/foundation/Log.h"

#include <X11/Xlib.h>

#include <string>

namespace ui {

namespace {

bool s_lost = false;
::Window s_window = 0;
XErrorHandler s_previous = nullptr;
void (*s_onLost)() = nullptr;

void noteLoss(const char* what)
{
    if (s_lost)
        return;
    s_lost = true;
    foundation::logLine(std::string("ui::X11ConnectionWatch: ") + what);
    if (s_onLost)
        s_onLost();
}

int onError(Display* display, XErrorEvent* error)
{
    if (error->resourceid == s_window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        noteLoss("the window was destroyed by another client");
        return 0;
    }
    return s_previous ? s_previous(display, error) : 0;
}

// Xlib's own handler would print and exit; this one only notes the loss.
int onConnectionError(Display*)
{
    noteLoss("the connection to the X server was closed");
    return 0;
}

// Returning, instead of exiting, leaves the display dead: every later call on it returns at once.
void onConnectionLost(Display*, void*)
{
    noteLoss("the connection to the X server was closed");
}

} // namespace

void X11ConnectionWatch::watch(void* display, unsigned long window, void (*onLost)())
{
    s_lost = false;
    s_onLost = onLost;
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
