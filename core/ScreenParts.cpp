#include "core/ScreenParts.h"

#include "core/CustomColor.h"

std::shared_ptr<ui::View> ScreenParts::root(ui::Size size)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, size.width, size.height});
    root->setBackgroundColor(CustomColor::backgroundColor());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    return root;
}

std::shared_ptr<ui::TableView> ScreenParts::addList(ui::View& parent, ui::Rect frame)
{
    auto table = parent.addSubview(std::make_shared<ui::TableView>(frame));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(CustomColor::backgroundColor());
    table->setSeparatorColor(ui::Color::rgb255(55, 55, 55));
    return table;
}

std::shared_ptr<ui::Label> ScreenParts::addEmptyListLabel(ui::View& parent, ui::Rect frame)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    label->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    label->setTextColor(ui::Color::rgb255(150, 150, 150));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setHidden(true);
    return label;
}
