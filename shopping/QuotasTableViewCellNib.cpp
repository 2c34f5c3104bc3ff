// The interface file "QuotasTableViewCell": the title at the left (one label, or a bold title over
// a subtitle) and three 70 pt alternative slots at the right, on a clear background.

#include "shopping/QuotasTableViewCell.h"

#include "platform/ui/Nib.h"
#include "shopping/QuotasCellParts.h"

namespace {

constexpr double CellWidth = 320;
constexpr double CellHeight = 90;
constexpr double SlotHeight = 80;
constexpr double SlotGap = 0;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<QuotasTableViewCell>();
    QuotasCellParts::prepare(*cell, {CellWidth, CellHeight});
    cell->setBackgroundColor(ui::Color::clearColor());
    auto& content = *cell->contentView();

    cell->quotasItemTitlLabel = QuotasCellParts::addLabel(content, {10, 5, 140, CellHeight - 10}, "Ardane-Bold", 15);
    cell->quotasItemTitlLabel->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    cell->textQuotasItemTitlLabel = QuotasCellParts::addLabel(content, {10, 8, 140, 36}, "Ardane-Bold", 15);
    cell->textQuotasItemSubtitlLabel = QuotasCellParts::addLabel(content, {10, 44, 140, 40}, "Ardane-Regular", 12);
    cell->textQuotasItemSubtitlLabel->setTextColor(ui::Color::rgb255(200, 200, 200));

    const double x = CellWidth - QuotasTableViewCell::RightMargin - QuotasAlternativeView::Width;
    QuotasCellParts::addSlots(*cell, {x, 5, QuotasAlternativeView::Width, SlotHeight}, SlotGap);
    return {cell};
}

} // namespace

void registerQuotasTableViewCellNib()
{
    if (!ui::Nib::exists("QuotasTableViewCell"))
        ui::Nib::registerBuilder("QuotasTableViewCell", build);
}
