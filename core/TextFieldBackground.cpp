#include "core/TextFieldBackground.h"

#include "platform/ui/ImageView.h"

std::shared_ptr<ui::Image> TextFieldBackground::stratchebleBackgroundImage()
{
    auto image = ui::Image::imageNamed("textFieldBackground");
    return image ? image->resizableImageWithCapInsets({14, 14, 15, 15}) : nullptr;
}

void TextFieldBackground::addBackground(ui::TextField& field)
{
    ui::Rect frame = field.frame();
    auto background = std::make_shared<ui::ImageView>(ui::Rect{-4, -4, frame.width() + 8, frame.height() + 8});
    background->setImage(stratchebleBackgroundImage());
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    background->setBackgroundColor(ui::Color::clearColor());
    field.addSubview(background);
    field.sendSubviewToBack(background.get());
    field.setClipsToBounds(false);
}
