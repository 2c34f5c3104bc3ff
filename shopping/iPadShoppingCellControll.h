#pragma once
// The pressable face of a tablet shop button, whose look comes from the interface file
// "iPadShoppingCellControll": a highlight reaches the icon's background. Only the interface-file
// form is meant; one made in code logs its misuse and stays bare. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <memory>

class iPadShoppingCellControll : public ui::Button {
public:
    // Made in code: a bare button and an error line.
    explicit iPadShoppingCellControll(ui::Rect frame);
    // Made by an interface file: takes the look of "iPadShoppingCellControll" filling its bounds.
    static std::shared_ptr<iPadShoppingCellControll> initWithCoder(ui::Rect frame);

    void setHighlighted(bool highlighted) override;

    // Outlet of the look, set by its interface file.
    std::shared_ptr<ui::ImageView> iconBackgroundImageView;

private:
    struct Decoding {};
    iPadShoppingCellControll(ui::Rect frame, Decoding);
};

// The builder of the interface file "iPadShoppingCellControll".
void registeriPadShoppingCellControllNib();
