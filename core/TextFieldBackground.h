#pragma once
// The program's text-field background: the picture "textFieldBackground" stretched between caps of
// 14/14/15/15 points, laid 4 points beyond every edge of the field. Main thread only.

#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

#include <memory>

class TextFieldBackground {
public:
    TextFieldBackground() = delete;

    // nullptr when the bundle has no such picture.
    static std::shared_ptr<ui::Image> stratchebleBackgroundImage();
    // Puts the picture behind the field's content, reaching 4 points past each edge and following
    // the field's size; the field stops clipping so the overhang shows.
    static void addBackground(ui::TextField& field);
};
