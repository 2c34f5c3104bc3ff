#include "shopping/DutyFreeCategoryCell.h"

#include "platform/ui/Nib.h"

#include <algorithm>

DutyFreeCategoryCell::DutyFreeCategoryCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<DutyFreeCategoryCell> DutyFreeCategoryCell::loadFromNib(ui::Responder* owner)
{
    registerDutyFreeCategoryCellNib();
    auto cell = std::dynamic_pointer_cast<DutyFreeCategoryCell>(ui::Nib::loadFirst("DutyFreeCategoryCell", owner));
    if (cell)
        cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

double DutyFreeCategoryCell::rowHeightForNameHeight(double nameHeight)
{
    return std::max(nameHeight, MinimumNameHeight) + NameMargins;
}

ui::Size DutyFreeCategoryCell::sizeThatFits(ui::Size size) const
{
    if (!categoryNameLabel || categoryNameLabel->text().empty())
        return {size.width, NoNameHeight};
    // The name's width follows the row's (the content view may not have its new width yet).
    const double width = categoryNameLabel->frame().width() + size.width - contentView()->bounds().width();
    return {size.width, rowHeightForNameHeight(categoryNameLabel->sizeThatFits({std::max(0.0, width), 0}).height)};
}

void DutyFreeCategoryCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The name takes the row's height less the margins the row height leaves for it.
    if (categoryNameLabel) {
        auto frame = categoryNameLabel->frame();
        categoryNameLabel->setFrame(
            {frame.x(), NameTop, frame.width(), std::max(0.0, bounds().height() - NameMargins)});
    }
}
