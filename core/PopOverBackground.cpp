/*
 * Both panel styles share one routine and differ only in the picture's name; the picture is made
 * stretchable, sized past the view and inserted at the back.
 */
#include "core/PopOverBackground.h"

#include "platform/ui/ImageView.h"

namespace {

void addBackground(ui::View& view, const char* imageName)
{
    auto image = ui::Image::imageNamed(imageName);
    if (image) {
        ui::Size size = image->size();
        // A picture 100 points high gets caps of 49 and 50, leaving a one-point row to stretch.
        image = image->resizableImageWithCapInsets(
            {size.height / 2 - 1, size.width / 2 - 1, size.height / 2, size.width / 2});
    }
    ui::Rect frame = view.frame();
    // A view 200 wide gets a picture 266 wide, from -33 to 233.
    auto background = std::make_shared<ui::ImageView>(ui::Rect{-33, -33, frame.width() + 66, frame.height() + 66});
    background->setImage(image);
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    background->setBackgroundColor(ui::Color::clearColor());
    view.insertSubview(background, 0);
}

} // namespace

void PopOverBackground::addPopOverBackground(ui::View& view)
{
    addBackground(view, "modalViewBackground");
}

void PopOverBackground::addWhitePopOverBackground(ui::View& view)
{
    addBackground(view, "whiteModalViewBackground");
}
