#pragma once
// One store row of the duty-free stores list: the store's name and its kind. Its views come from
// the interface file "ShopDutyFreeCell". Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class TableView;
}

class ShopDutyFreeCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "ShopDutyFreeCell";
    static constexpr double Height = 60;

    ShopDutyFreeCell();
    static std::shared_ptr<ShopDutyFreeCell> loadFromNib(ui::Responder* owner = nullptr);
    // A row of `table` (dequeued, else loaded with `owner`) showing `store`'s name and kind.
    static std::shared_ptr<ShopDutyFreeCell> forStore(ui::TableView& table, ui::Responder* owner,
                                                      const foundation::Value& store);

    std::shared_ptr<ui::Label> shopNameLabel, shopType;
};

void registerShopDutyFreeCellNib();
