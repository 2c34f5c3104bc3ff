#include "shopping/DutyFreeCategoryCell.h"

#include "platform/ui/Nib.h"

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

void DutyFreeCategoryCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The name takes the row's height less the margins the row height leaves for it.
    if (categoryNameLabel) {
        auto frame = categoryNameLabel->frame();
        categoryNameLabel->setFrame({frame.x(), 10, frame.width(), std::max(0.0, bounds().height() - 21)});
    }
}
