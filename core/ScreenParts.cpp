/*
 * Builds the small views that screens are put together from. Apart from root(), a builder makes
 * its view, adds it to the given parent at once and hands back the pointer that addSubview()
 * returned, so the caller need not attach it and can go on adjusting it. No state is kept between
 * calls; what differs from screen to screen comes in as arguments.
 */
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
    // Both flexible flags together keep the margins to the parent's edges fixed, so the list takes
    // up the whole change when the parent is resized.
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(CustomColor::backgroundColor());
    table->setSeparatorColor(ui::Color::rgb255(55, 55, 55));
    return table;
}

std::shared_ptr<ui::Label> ScreenParts::addEmptyListLabel(ui::View& parent, ui::Rect frame)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    // Only the width follows the parent; the height stays that of `frame`, so wrapped text has to
    // fit in it.
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    label->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    label->setTextColor(ui::Color::rgb255(150, 150, 150));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the limit on lines, which lets a long text wrap.
    label->setNumberOfLines(0);
    // Starts hidden so that it does not show before the list is known to be empty; the caller has
    // to unhide it.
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

std::shared_ptr<ui::View> ScreenParts::addRule(ui::View& parent, ui::Rect frame)
{
    auto line = parent.addSubview(std::make_shared<ui::View>(frame));
    line->setBackgroundColor(ui::Color::rgb255(57, 57, 57));
    // Lets a touch on the rule reach what lies beneath it.
    line->setUserInteractionEnabled(false);
    return line;
}

std::shared_ptr<ui::Label> ScreenParts::addLabel(ui::View& parent, ui::Rect frame, const char* font, double size,
                                                 const ui::Color& colour, ui::TextAlignment alignment)
{
    auto text = parent.addSubview(std::make_shared<ui::Label>(frame));
    text->setFont(ui::Font::fontWithName(font, size));
    text->setTextColor(colour);
    text->setTextAlignment(alignment);
    text->setBackgroundColor(ui::Color::clearColor());
    text->setUserInteractionEnabled(false);
    return text;
}

std::shared_ptr<ui::Button> ScreenParts::addIconButton(ui::View& parent, ui::Rect frame, std::shared_ptr<ui::Image> image)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->setImage(std::move(image), ui::ControlStateNormal);
    return button;
}
