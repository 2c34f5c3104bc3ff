#pragma once
// The screen the program shows on: its bounds in points and its scale, fixed by the device family
// chosen at launch (phone 320 × 568, tablet 768 × 1024, both at scale 2). Main thread only.

#include "platform/ui/Geometry.h"
#include "platform/ui/UserInterfaceIdiom.h"

namespace ui {

class Screen {
public:
    static Screen& main();

    Rect bounds() const;
    // The bounds less the status bar (20 points at the top).
    Rect applicationFrame() const;
    double scale() const { return 2; }

    // Set by the application at launch (and by tests).
    void setIdiom(UserInterfaceIdiom idiom) { m_idiom = idiom; }
    UserInterfaceIdiom idiom() const { return m_idiom; }

    static constexpr Size PhoneSize{320, 568};
    static constexpr Size TabletSize{768, 1024};

private:
    Screen() = default;
    UserInterfaceIdiom m_idiom = UserInterfaceIdiom::Phone;
};

} // namespace ui
