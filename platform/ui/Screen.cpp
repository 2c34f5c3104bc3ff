/*
 * Derives both screen rectangles from the idiom at each call.
 */
#include "platform/ui/Screen.h"

namespace ui {

Screen& Screen::main()
{
    // Never deleted, so static destructors can still use it.
    static Screen* screen = new Screen;
    return *screen;
}

Rect Screen::bounds() const
{
    return {{0, 0}, m_idiom == UserInterfaceIdiom::Pad ? TabletSize : PhoneSize};
}

Rect Screen::applicationFrame() const
{
    Rect b = bounds();
    return {0, 20, b.width(), b.height() - 20};
}

} // namespace ui
