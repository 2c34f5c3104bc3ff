// The interface file "ServiceCell": a 60-point row on a clear background with the firm's name over
// its number at the left, the round call button at the right and the divider along the foot. The
// button calls the cell.

#include "transport/ServiceCell.h"

#include "platform/ui/Nib.h"
#include "transport/FirmRow.h"

namespace {

constexpr double Width = 320, Height = ServiceCell::Height;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<ServiceCell>();
    auto parts = FirmRow::layOut(*cell, {Width, Height}, {16, 9, Width - 80, 21}, {16, 31, Width - 80, 18});
    cell->labelTitle = parts.name;
    cell->labelPhone = parts.phone;
    ServiceCell* target = cell.get();
    parts.call->addTarget(target, [target](ui::Control&) { target->call(); }, ui::ControlEventTouchUpInside);
    cell->buttonCall = parts.call;
    auto divider = cell->contentView()->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, Height - 1, Width, 1}));
    divider->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    divider->setContentMode(ui::ContentMode::ScaleToFill);
    cell->serviceCellDiciderImage = divider;
    return {cell};
}

} // namespace

void registerServiceCellNib()
{
    if (!ui::Nib::exists("ServiceCell"))
        ui::Nib::registerBuilder("ServiceCell", build);
}
