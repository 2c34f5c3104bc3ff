// The interface file "ShopDutyFreeCell": a 60-point row with the store's name in white and its kind
// in grey below it.

#include "shopping/ShopDutyFreeCell.h"

#include "platform/ui/Nib.h"

namespace {

// The owner is ignored: the outlets belong to the cell itself, so the row can be loaded for
// whichever screen asks.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<ShopDutyFreeCell>();
    cell->setFrame({0, 0, 320, ShopDutyFreeCell::Height});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    // The name covers 8 to 32 and the kind 32 to 52, which leaves 8 points free above and below in
    // the 60-point row. Both end at 275, leaving the right-hand 45 points for the disclosure
    // indicator.
    cell->shopNameLabel = content.addSubview(std::make_shared<ui::Label>(ui::Rect{15, 8, 260, 24}));
    cell->shopNameLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 17));
    cell->shopNameLabel->setTextColor(ui::Color::whiteColor());
    cell->shopType = content.addSubview(std::make_shared<ui::Label>(ui::Rect{15, 32, 260, 20}));
    cell->shopType->setFont(ui::Font::fontWithName("Ardane-Regular", 14));
    cell->shopType->setTextColor(ui::Color::rgb255(170, 170, 170));
    return {cell};
}

} // namespace

void registerShopDutyFreeCellNib()
{
    // Lets loadFromNib register before each load.
    if (!ui::Nib::exists("ShopDutyFreeCell"))
        ui::Nib::registerBuilder("ShopDutyFreeCell", build);
}
