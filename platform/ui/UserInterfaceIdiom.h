#pragma once
// The device family the program was launched for: phone or tablet layouts.

namespace ui {

enum class UserInterfaceIdiom { Phone, Pad };

} // namespace ui
