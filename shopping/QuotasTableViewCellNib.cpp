// The interface file "QuotasTableViewCell": the title at the left (one label, or a bold title over
// a subtitle) and three 70 pt alternative slots at the right, on a clear background.

#include "shopping/QuotasTableViewCell.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double CellWidth = 320;
constexpr double CellHeight = 90;
constexpr double SlotHeight = 80;
constexpr double SlotGap = 0;

std::shared_ptr<ui::Label> addLabel(ui::View& parent, ui::Rect frame, const char* font, double size)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(ui::Color::whiteColor());
    label->setNumberOfLines(0);
    return label;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<QuotasTableViewCell>();
    cell->setFrame({0, 0, CellWidth, CellHeight});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setFrame(cell->bounds()); // the slots keep their places from the right edge
    content.setBackgroundColor(ui::Color::clearColor());

    cell->quotasItemTitlLabel = addLabel(content, {10, 5, 140, CellHeight - 10}, "Ardane-Bold", 15);
    cell->quotasItemTitlLabel->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    cell->textQuotasItemTitlLabel = addLabel(content, {10, 8, 140, 36}, "Ardane-Bold", 15);
    cell->textQuotasItemSubtitlLabel = addLabel(content, {10, 44, 140, 40}, "Ardane-Regular", 12);
    cell->textQuotasItemSubtitlLabel->setTextColor(ui::Color::rgb255(200, 200, 200));

    double x = CellWidth - QuotasTableViewCell::RightMargin - QuotasAlternativeView::Width;
    for (int i = QuotasTableViewCell::SlotCount - 1; i >= 0; --i) {
        auto slot = content.addSubview(
            std::make_shared<QuotasAlternativeView>(ui::Rect{x, 5, QuotasAlternativeView::Width, SlotHeight}));
        slot->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
        slot->setHidden(true);
        cell->quotasAlternativeViews[std::size_t(i)] = slot;
        x -= QuotasAlternativeView::Width + SlotGap;
    }
    return {cell};
}

} // namespace

void registerQuotasTableViewCellNib()
{
    if (!ui::Nib::exists("QuotasTableViewCell"))
        ui::Nib::registerBuilder("QuotasTableViewCell", build);
}
