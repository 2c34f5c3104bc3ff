#pragma once
// The program's text-field background: the picture "textFieldBackground" stretched between caps of
// 14/14/15/15 points, laid 4 points beyond every edge of the field, with the field's text kept
// inside its border. Main thread only.

#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

#include <memory>

class TextFieldBackground {
public:
    // The picture's stretch caps; its border and rounded corners lie within them.
    static constexpr ui::EdgeInsets Caps{14, 14, 15, 15};
    // How far the added picture reaches past each edge of the field.
    static constexpr double Overhang = 4;

    TextFieldBackground() = delete;

    // nullptr when the bundle has no such picture.
    static std::shared_ptr<ui::Image> stratchebleBackgroundImage();
    // Puts the picture behind the field's content, reaching 4 points past each edge and following
    // the field's size; the field stops clipping so the overhang shows, and keeps its text within
    // the picture's caps (textInsets()).
    static void addBackground(ui::TextField& field);
    // The side caps less the overhang: the room at each side of an added picture's field.
    static ui::EdgeInsets textInsets();
};
