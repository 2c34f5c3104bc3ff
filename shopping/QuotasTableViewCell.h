#pragma once
// One allowance row: its title (or title and subtitle) at the left and up to three alternatives
// filling the rightmost of three slots. Views come from the interface file named after the class.
// Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"
#include "shopping/QuotasAlternativeView.h"

#include <array>
#include <memory>
#include <string_view>

class QuotasTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "QuotasTableViewCell";
    static constexpr int SlotCount = 3;
    static constexpr double WideSlotWidth = 110;
    static constexpr std::size_t WideTitleLength = 40; // characters; longer makes the slot wide
    static constexpr double RightMargin = 10;
    static constexpr double TwoBottlesShift = 20;

    QuotasTableViewCell();
    ~QuotasTableViewCell() override;

    // The first top-level cell of the interface file "QuotasTableViewCell"; nullptr when none.
    static std::shared_ptr<QuotasTableViewCell> quotasTableViewCell();

    const foundation::Value& quotasItem() const { return m_quotasItem; }
    // Shows one allowance; the allowance already shown changes nothing.
    void setQuotasItem(const foundation::Value& item);
    // Width and left edge of the rightmost slot.
    virtual void changeWidhtForLastElement();

    // Outlets.
    std::shared_ptr<ui::Label> quotasItemTitlLabel, textQuotasItemTitlLabel, textQuotasItemSubtitlLabel;
    std::array<std::shared_ptr<QuotasAlternativeView>, SlotCount> quotasAlternativeViews;

    void layoutSubviews() override;

protected:
    // The first top-level view of `nibName` when it is a T.
    template<typename T>
    static std::shared_ptr<T> loadCell(std::string_view nibName);
    // Runs after the allowance is shown and laid out.
    virtual void didShowQuotasItem() {}

private:
    foundation::Value m_quotasItem;
};

template<typename T>
std::shared_ptr<T> QuotasTableViewCell::loadCell(std::string_view nibName)
{
    for (auto& view : ui::Nib::load(nibName, nullptr))
        if (auto cell = std::dynamic_pointer_cast<T>(view))
            return cell;
    return nullptr;
}

// The builder of the interface file "QuotasTableViewCell".
void registerQuotasTableViewCellNib();
