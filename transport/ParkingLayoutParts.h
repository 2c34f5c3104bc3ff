#pragma once
// The controls the phone and tablet parking layouts share: filled buttons with a bold white title
// and the calculator's light white text fields. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <memory>

class ParkingLayoutParts {
public:
    ParkingLayoutParts() = delete;

    static const ui::Color& purple();
    // A button with rounded corners on `background` inside `parent`.
    static std::shared_ptr<ui::Button> addButton(ui::View& parent, ui::Rect frame, const ui::Color& background = purple());
    // A text field tagged `tag` inside `parent`.
    static std::shared_ptr<ui::TextField> addField(ui::View& parent, ui::Rect frame, int tag);
};
