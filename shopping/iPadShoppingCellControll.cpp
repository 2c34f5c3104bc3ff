/*
 * Makes a button whose look is loaded from an interface file, and passes its highlight on to that
 * look. initWithCoder gives the new control as the owner, which lets the builder set the icon
 * background outlet that setHighlighted uses.
 */
#include "shopping/iPadShoppingCellControll.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"

iPadShoppingCellControll::iPadShoppingCellControll(ui::Rect frame)
    : ui::Button(frame)
{
    foundation::logError2("-[iPadShoppingCellControll initWithFrame:]", "indorrect implementation");
}

iPadShoppingCellControll::iPadShoppingCellControll(ui::Rect frame, Decoding)
    : ui::Button(frame)
{
}

std::shared_ptr<iPadShoppingCellControll> iPadShoppingCellControll::initWithCoder(ui::Rect frame)
{
    registeriPadShoppingCellControllNib();
    // The constructor is private, so std::make_shared could not call it; the Decoding tag selects
    // the one that logs nothing.
    auto control = std::shared_ptr<iPadShoppingCellControll>(new iPadShoppingCellControll(frame, Decoding{}));
    if (auto look = ui::Nib::loadFirst("iPadShoppingCellControll", control.get())) {
        look->setBackgroundColor(ui::Color::clearColor());
        look->setFrame(control->bounds());
        look->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        // The look covers the whole button and would otherwise take the touches meant for it.
        look->setUserInteractionEnabled(false);
        control->addSubview(look);
    }
    return control;
}

void iPadShoppingCellControll::setHighlighted(bool highlighted)
{
    ui::Button::setHighlighted(highlighted);
    // The outlet is empty when the control was made in code or no look was loaded.
    if (iconBackgroundImageView)
        iconBackgroundImageView->setHighlighted(highlighted);
}
