/*
 * Creates the controls the parking layouts share and adds them straight to the parent or cell they
 * are given. Buttons and fields are returned for further setup, while a price row's labels are
 * not, and have to be found again by their tags.
 */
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

void ParkingLayoutParts::layOutPriceRow(ui::TableViewCell& cell, double width, double height, double fontSize,
                                        std::span<const RowColumn> columns)
{
    cell.setFrame({0, 0, width, height});
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell.contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    // Tags follow the order of `columns`, so that order decides which label gets which field;
    // moving a column means moving its field name too.
    int tag = 1;
    for (const auto& column : columns) {
        // The 4 pt taken off the width leave a gap between neighbours: a column at 6, 44 wide,
        // gets a label that ends at 46, before the next column at 50.
        auto label = content.addSubview(std::make_shared<ui::Label>(ui::Rect{column.left, 0, column.width - 4, height}));
        label->setTag(tag++);
        label->setFont(ui::Font::fontWithName(column.fontName, fontSize));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        label->setTextAlignment(column.alignment);
    }
    cell.setBackgroundView(std::make_shared<ui::View>());
}
