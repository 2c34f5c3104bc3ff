// The interface file "iPadShoppingCellControll": the face of a tablet shop button, a dark rounded
// box with a round icon background at its left that lights up purple while pressed.

#include "shopping/iPadShoppingCellControll.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double IconBackgroundSide = 64;

// The normal and highlighted pictures both come from here, so they have the same size and only the
// colour changes on a press.
std::shared_ptr<ui::Image> disc(ui::Color color)
{
    return ui::Image::drawn({IconBackgroundSide, IconBackgroundSide}, 2, [color](ui::GraphicsContext& c) {
        c.setFillColor(color);
        c.fillEllipse({0, 0, IconBackgroundSide, IconBackgroundSide});
    });
}

// The face is built at 354 by 100, the size of iPadShopButtonView; initWithCoder then fits it to
// the control's bounds, and the box stretches along.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto face = std::make_shared<ui::View>(ui::Rect{0, 0, 354, 100});
    auto box = face->addSubview(std::make_shared<ui::View>(face->bounds()));
    box->setBackgroundColor(ui::Color::rgb255(45, 45, 45));
    box->setCornerRadius(6);
    box->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The top is (100 - 64) / 2 = 18, so the disc is centred at x 46, y 50, right behind the
    // shop's icon. A new side length moves the x centre, because the left edge is fixed at 14.
    auto iconBackground = face->addSubview(std::make_shared<ui::ImageView>(
        ui::Rect{14, (100 - IconBackgroundSide) / 2, IconBackgroundSide, IconBackgroundSide}));
    iconBackground->setImage(disc(ui::Color::rgb255(70, 70, 70)));
    iconBackground->setHighlightedImage(disc(CustomColor::customePurpleColor()));
    // Without this link setHighlighted has nothing to light up. Another kind of owner still gets
    // the face, in its normal colour.
    if (auto* control = dynamic_cast<iPadShoppingCellControll*>(owner))
        control->iconBackgroundImageView = iconBackground;
    return {face};
}

} // namespace

void registeriPadShoppingCellControllNib()
{
    // Each new control asks for the registration, and only the first request adds the builder.
    if (!ui::Nib::exists("iPadShoppingCellControll"))
        ui::Nib::registerBuilder("iPadShoppingCellControll", build);
}
