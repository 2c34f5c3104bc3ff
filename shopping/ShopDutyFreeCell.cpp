#include "shopping/ShopDutyFreeCell.h"

#include "platform/ui/Nib.h"

ShopDutyFreeCell::ShopDutyFreeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<ShopDutyFreeCell> ShopDutyFreeCell::loadFromNib(ui::Responder* owner)
{
    registerShopDutyFreeCellNib();
    return std::dynamic_pointer_cast<ShopDutyFreeCell>(ui::Nib::loadFirst("ShopDutyFreeCell", owner));
}
