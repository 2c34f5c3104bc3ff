/*
 * Helpers for putting an allowance row together in code. prepare() comes first, because it gives
 * the content view the size that the slots added later are placed against.
 */
#include "shopping/QuotasCellParts.h"

void QuotasCellParts::prepare(QuotasTableViewCell& cell, ui::Size size)
{
    cell.setFrame({{0, 0}, size});
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell.contentView();
    content.setFrame(cell.bounds()); // the slots keep their places from the right edge
    content.setBackgroundColor(ui::Color::clearColor());
}

std::shared_ptr<ui::Label> QuotasCellParts::addLabel(ui::View& parent, ui::Rect frame, const char* font, double size)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(ui::Color::whiteColor());
    label->setNumberOfLines(0);
    return label;
}

void QuotasCellParts::addSlots(QuotasTableViewCell& cell, ui::Rect last, double gap)
{
    // Runs from the last slot to the first, so index 2 is the rightmost. With the last slot at x
    // 240, 70 wide and no gap, slots 2, 1 and 0 stand at 240, 170 and 100.
    ui::Rect frame = last;
    for (int i = QuotasTableViewCell::SlotCount - 1; i >= 0; --i) {
        auto slot = cell.contentView()->addSubview(std::make_shared<QuotasAlternativeView>(frame));
        slot->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
        // Slots start hidden; setQuotasItem() uncovers those an allowance needs.
        slot->setHidden(true);
        cell.quotasAlternativeViews[std::size_t(i)] = slot;
        frame.origin.x -= frame.width() + gap;
    }
}
