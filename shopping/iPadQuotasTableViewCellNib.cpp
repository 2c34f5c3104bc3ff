// The interface file "iPadQuotasTableViewCell": the tablet allowance row, 540 pt wide and as high
// as the tablet table's rows, with three 100 pt slots for the enlarged pictures.

#include "shopping/QuotasTableViewDataSource.h"
#include "shopping/iPadQuotasTableViewCell.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double CellWidth = 540;
constexpr double SlotWidth = 100;
constexpr double SlotGap = 10;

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
    const double height = QuotasTableViewDataSource::RowHeight;
    auto cell = std::make_shared<iPadQuotasTableViewCell>();
    cell->setFrame({0, 0, CellWidth, height});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setFrame(cell->bounds()); // the slots keep their places from the right edge
    content.setBackgroundColor(ui::Color::clearColor());

    cell->quotasItemTitlLabel = addLabel(content, {20, 10, 200, height - 20}, "Ardane-Bold", 18);
    cell->textQuotasItemTitlLabel = addLabel(content, {20, 14, 200, 44}, "Ardane-Bold", 18);
    cell->textQuotasItemSubtitlLabel = addLabel(content, {20, 60, 200, 50}, "Ardane-Regular", 14);
    cell->textQuotasItemSubtitlLabel->setTextColor(ui::Color::rgb255(200, 200, 200));

    double x = CellWidth - 20 - SlotWidth;
    for (int i = QuotasTableViewCell::SlotCount - 1; i >= 0; --i) {
        auto slot = content.addSubview(std::make_shared<QuotasAlternativeView>(ui::Rect{x, 8, SlotWidth, height - 16}));
        slot->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
        slot->alternativeItemTitle->setFont(ui::Font::fontWithName("Ardane-Regular", 12));
        slot->alternativeItemTitle->setNumberOfLines(1);
        slot->setHidden(true);
        cell->quotasAlternativeViews[std::size_t(i)] = slot;
        x -= SlotWidth + SlotGap;
    }
    return {cell};
}

} // namespace

void registerIPadQuotasTableViewCellNib()
{
    if (!ui::Nib::exists("iPadQuotasTableViewCell"))
        ui::Nib::registerBuilder("iPadQuotasTableViewCell", build);
}
