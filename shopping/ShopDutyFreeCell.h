#pragma once
// One store row of the duty-free stores list: the store's name and its kind. Its views come from
// the interface file "ShopDutyFreeCell". Main thread only.

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class ShopDutyFreeCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "ShopDutyFreeCell";
    static constexpr double Height = 60;

    ShopDutyFreeCell();
    static std::shared_ptr<ShopDutyFreeCell> loadFromNib(ui::Responder* owner = nullptr);

    std::shared_ptr<ui::Label> shopNameLabel, shopType;
};

void registerShopDutyFreeCellNib();
