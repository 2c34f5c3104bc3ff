/*
 * Lays a stretchable picture behind a text field and insets the field's text to match, both worked
 * out from the same caps and overhang.
 */
#include "core/TextFieldBackground.h"

#include "platform/ui/ImageView.h"

std::shared_ptr<ui::Image> TextFieldBackground::stratchebleBackgroundImage()
{
    auto image = ui::Image::imageNamed("textFieldBackground");
    return image ? image->resizableImageWithCapInsets(Caps) : nullptr;
}

void TextFieldBackground::addBackground(ui::TextField& field)
{
    ui::Rect frame = field.frame();
    // In the field's own coordinates: a 100 by 30 field gets a 108 by 38 picture at (-4, -4).
    auto background = std::make_shared<ui::ImageView>(
        ui::Rect{-Overhang, -Overhang, frame.width() + 2 * Overhang, frame.height() + 2 * Overhang});
    background->setImage(stratchebleBackgroundImage());
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    background->setBackgroundColor(ui::Color::clearColor());
    field.addSubview(background);
    field.sendSubviewToBack(background.get());
    field.setClipsToBounds(false);
    field.setTextInsets(textInsets());
}

ui::EdgeInsets TextFieldBackground::textInsets()
{
    // Gives 10 on the left (14 - 4) and 11 on the right (15 - 4).
    return {0, Caps.left - Overhang, 0, Caps.right - Overhang};
}
