#pragma once
// One category or subcategory row: its name (wrapping) and, for subcategories, the number of
// products at the row's right end. Its views come from the interface file "DutyFreeCategoryCell";
// the name takes whatever width the row has beside the count. Main thread only.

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

    // The name's top, the margins the row keeps around the name, the least height the name gets,
    // and a row's height when it has no name.
    static constexpr double NameTop = 10, NameMargins = 21, MinimumNameHeight = 34, NoNameHeight = 65;
    // A row's height around a name `nameHeight` high.
    static double rowHeightForNameHeight(double nameHeight);

    // The height the row needs at `size`'s width: its name as the label lays it out there.
    ui::Size sizeThatFits(ui::Size size) const override;
    void layoutSubviews() override;
};

void registerDutyFreeCategoryCellNib();
