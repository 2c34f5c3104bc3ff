#pragma once
// The program's colour palette: the screens' background grey, the mint of values, the purple of
// accents and the few other colours the screens share. Plain values, usable on any thread.

#include "platform/ui/Color.h"

class CustomColor {
public:
    CustomColor() = delete;

    static ui::Color mintColor();          // 163, 231, 214
    static ui::Color backgroundColor();    // 32, 32, 32
    static ui::Color topBarColor();        // 25, 25, 25
    static ui::Color switchOnColor();      // 132, 33, 107
    static ui::Color customePurpleColor(); // 124, 41, 82
};
