// The interface file "DutyFreeCategoryCell": the name in white at the left, wrapping within 260 pt
// of the phone's row and widening with a wider row, and the product count in purple at the right
// end.

#include "shopping/DutyFreeCategoryCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<DutyFreeCategoryCell>();
    cell->setFrame({0, 0, 320, 55});
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    cell->categoryNameLabel = content.addSubview(std::make_shared<ui::Label>(ui::Rect{15, DutyFreeCategoryCell::NameTop, 260, DutyFreeCategoryCell::MinimumNameHeight}));
    cell->categoryNameLabel->setFont(ui::Font::fontWithName("Helvetica-Bold", 17));
    cell->categoryNameLabel->setTextColor(ui::Color::whiteColor());
    cell->categoryNameLabel->setNumberOfLines(1);
    cell->categoryNameLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    cell->productsCountLabel = content.addSubview(std::make_shared<ui::Label>(ui::Rect{275, 10, 40, 34}));
    cell->productsCountLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    cell->productsCountLabel->setTextColor(CustomColor::customePurpleColor());
    cell->productsCountLabel->setTextAlignment(ui::TextAlignment::Right);
    cell->productsCountLabel->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    return {cell};
}

} // namespace

void registerDutyFreeCategoryCellNib()
{
    if (!ui::Nib::exists("DutyFreeCategoryCell"))
        ui::Nib::registerBuilder("DutyFreeCategoryCell", build);
}
