/*
 * Builds each shared colour anew on every call from red, green and blue parts of 0 to 255, keeping
 * no state.
 */
#include "core/CustomColor.h"

ui::Color CustomColor::mintColor() { return ui::Color::rgb255(163, 231, 214); }
ui::Color CustomColor::backgroundColor() { return ui::Color::rgb255(32, 32, 32); }
ui::Color CustomColor::topBarColor() { return ui::Color::rgb255(25, 25, 25); }
ui::Color CustomColor::switchOnColor() { return ui::Color::rgb255(132, 33, 107); }
ui::Color CustomColor::customePurpleColor() { return ui::Color::rgb255(124, 41, 82); }
