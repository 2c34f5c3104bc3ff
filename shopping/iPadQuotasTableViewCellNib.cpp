// The interface file "iPadQuotasTableViewCell": the tablet allowance row, 540 pt wide and as high
// as the tablet table's rows, with three 100 pt slots for the enlarged pictures and their captions
// in up to three lines.

#include "shopping/QuotasTableViewDataSource.h"
#include "shopping/iPadQuotasTableViewCell.h"

#include "platform/ui/Nib.h"
#include "shopping/QuotasCellParts.h"

namespace {

constexpr double CellWidth = 540;
constexpr double SlotWidth = 100;
constexpr double SlotGap = 10;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    const double height = QuotasTableViewDataSource::RowHeight;
    auto cell = std::make_shared<iPadQuotasTableViewCell>();
    QuotasCellParts::prepare(*cell, {CellWidth, height});
    auto& content = *cell->contentView();

    // The titles end before the leftmost of three slots.
    const double titleWidth = CellWidth - 20 - 3 * SlotWidth - 2 * SlotGap - 20 - 10;
    cell->quotasItemTitlLabel = QuotasCellParts::addLabel(content, {20, 10, titleWidth, height - 20}, "Ardane-Bold", 18);
    cell->textQuotasItemTitlLabel = QuotasCellParts::addLabel(content, {20, 14, titleWidth, 44}, "Ardane-Bold", 18);
    cell->textQuotasItemSubtitlLabel = QuotasCellParts::addLabel(content, {20, 60, titleWidth, 52}, "Ardane-Regular", 14);
    cell->textQuotasItemSubtitlLabel->setTextColor(ui::Color::rgb255(200, 200, 200));

    QuotasCellParts::addSlots(*cell, {CellWidth - 20 - SlotWidth, 8, SlotWidth, height - 16}, SlotGap);
    // Captions are one line of text (the cell joins their lines) that wraps under the picture.
    for (const auto& slot : cell->quotasAlternativeViews)
        slot->alternativeItemTitle->setFont(ui::Font::fontWithName("Ardane-Regular", 12));
    return {cell};
}

} // namespace

void registerIPadQuotasTableViewCellNib()
{
    if (!ui::Nib::exists("iPadQuotasTableViewCell"))
        ui::Nib::registerBuilder("iPadQuotasTableViewCell", build);
}
