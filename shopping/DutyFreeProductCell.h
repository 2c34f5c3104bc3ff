#pragma once
// One product row (products, search, shopping list, tablet panels): name, store title, one or two
// price lines, the picture, the shopping-list toggle (`note`) and the info button. The buttons send
// "noteClick:" and "infoClick:" up the responder chain to the screen showing the cell; their tag is
// the row. Its views come from the interface file "DutyFreeProductCell". Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
}

class DutyFreeProductCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "myCell";

    DutyFreeProductCell();
    ~DutyFreeProductCell() override;

    // The first top-level view of the interface file "DutyFreeProductCell".
    static std::shared_ptr<DutyFreeProductCell> loadFromNib(ui::Responder* owner = nullptr);

    // Fills name, price lines and picture from a product record; the flags change nothing.
    void configureCell(const foundation::Value& product, bool wide, bool alcohol);

    // Set by the tablet list; the phone cell draws no lock.
    long currentPosition() const { return m_currentPosition; }
    void setCurrentPosition(long position) { m_currentPosition = position; }
    void configureLockingViewForCellPosition(long position) {}

    // The price and picture rules shared with the detail screen. `price1View` holds the first
    // line, `price2View` the second; `image` shows the product picture or the no-image picture.
    struct PriceViews {
        ui::View* price1View;
        ui::Label* price1TitleLabel;
        ui::Label* price1Label;
        ui::View* price2View;
        ui::Label* price2TitleLabel;
        ui::Label* price2Label;
    };
    static void applyPrices(const foundation::Value& product, const PriceViews& views);
    static void applyPicture(const std::string& path, ui::ImageView& image);

    // Outlets (set by the interface file).
    std::shared_ptr<ui::Label> nameLabel, shopNameLabel, subTitleLabel, priceLabel;
    std::shared_ptr<ui::Label> price1TitleLabel, price1Label, price2TitleLabel, price2Label;
    std::shared_ptr<ui::View> price1View, price2View, lockView;
    std::shared_ptr<ui::ImageView> thumbImage;
    std::shared_ptr<ui::Button> note, infoButton;

    // The height the row needs at `size`'s width: the wrapped name, the store title and, below
    // them in a narrow row, two price lines.
    ui::Size sizeThatFits(ui::Size size) const override;
    // The name and the store title take the row's width up to the buttons at its right end; from
    // WideRowWidth on, the price lines stand in a column of their own beside the buttons.
    void layoutSubviews() override;

    static constexpr double MinimumHeight = 130;
    static constexpr double NameTop = 10;
    static constexpr double BelowName = 4 + 20 + 24 + 24 + 10; // store, price lines, margin
    static constexpr double BelowNameInWideRow = 4 + 20 + 10;  // store, margin
    static constexpr double TextLeft = 120, TextGap = 3, ButtonColumnWidth = 42;
    static constexpr double WideRowWidth = 480, PriceColumnWidth = 160, PriceColumnGap = 20;
    static bool isWideRow(double width) { return width >= WideRowWidth; }
    // The width of the name and the store title in a row `width` wide.
    static double textWidth(double width);

private:
    long m_currentPosition = 0;
};

// The builder of the interface file "DutyFreeProductCell".
void registerDutyFreeProductCellNib();
