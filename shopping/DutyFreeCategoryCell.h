#pragma once
// One category or subcategory row: its name (wrapping) and, for subcategories, the number of
// products. Its views come from the interface file "DutyFreeCategoryCell". Main thread only.

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class DutyFreeCategoryCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "DutyFreeCategoryCell";

    DutyFreeCategoryCell();
    // Loaded cells have a clear background.
    static std::shared_ptr<DutyFreeCategoryCell> loadFromNib(ui::Responder* owner = nullptr);

    std::shared_ptr<ui::Label> categoryNameLabel, productsCountLabel;

    void layoutSubviews() override;
};

void registerDutyFreeCategoryCellNib();
