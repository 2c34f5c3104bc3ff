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

std::shared_ptr<ui::Button> ScreenParts::addArrowButton(ui::View& parent, ui::Rect frame, const char* title)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::grayColor(), ui::ControlStateDisabled);
    button->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(24));
    return button;
}
