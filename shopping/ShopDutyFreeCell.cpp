/*
 * Builds store rows from the interface file and fills their two labels, preferring a row the table
 * has finished with over a new one.
 */
#include "shopping/ShopDutyFreeCell.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

ShopDutyFreeCell::ShopDutyFreeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<ShopDutyFreeCell> ShopDutyFreeCell::loadFromNib(ui::Responder* owner)
{
    // The builder has to be registered before loadFirst can find it by name.
    registerShopDutyFreeCellNib();
    return std::dynamic_pointer_cast<ShopDutyFreeCell>(ui::Nib::loadFirst("ShopDutyFreeCell", owner));
}

std::shared_ptr<ShopDutyFreeCell> ShopDutyFreeCell::forStore(ui::TableView& table, ui::Responder* owner,
                                                             const foundation::Value& store)
{
    auto cell = table.dequeueReusableCell<ShopDutyFreeCell>(ReuseIdentifier);
    if (!cell)
        cell = loadFromNib(owner);
    // Both texts are set on each call, since a dequeued row still shows its previous store.
    cell->shopNameLabel->setText(store["name"].stringValue());
    cell->shopType->setText(store["type"].stringValue());
    return cell;
}
