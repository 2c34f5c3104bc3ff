#include "transport/ParkingLayoutParts.h"

#include "platform/ui/Label.h"

const ui::Color& ParkingLayoutParts::purple()
{
    static const ui::Color colour = ui::Color::rgb255(124, 41, 82);
    return colour;
}

std::shared_ptr<ui::Button> ParkingLayoutParts::addButton(ui::View& parent, ui::Rect frame, const ui::Color& background)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->setBackgroundColor(background);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    button->setCornerRadius(4);
    return button;
}

std::shared_ptr<ui::TextField> ParkingLayoutParts::addField(ui::View& parent, ui::Rect frame, int tag)
{
    auto field = parent.addSubview(std::make_shared<ui::TextField>(frame));
    field->setTag(tag);
    field->setFont(ui::Font::fontWithName("Ardane-Light", 15));
    field->setTextColor(ui::Color::whiteColor());
    return field;
}
