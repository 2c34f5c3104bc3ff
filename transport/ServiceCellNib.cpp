// The interface file "ServiceCell": a 60-point row on a clear background with the firm's name over
// its number at the left, the round call button at the right and the divider along the foot. The
// button calls the cell.

#include "transport/ServiceCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"
#include "transport/PhoneDialing.h"

namespace {

constexpr double Width = 320, Height = ServiceCell::Height;

std::shared_ptr<ui::Label> addLabel(ui::View& content, ui::Rect frame, const char* font, double size, ui::Color colour)
{
    auto label = content.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return label;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<ServiceCell>();
    cell->setFrame({0, 0, Width, Height});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    // The row's own size, before anything is placed from its foot.
    content.setFrame(cell->bounds());
    content.setBackgroundColor(ui::Color::clearColor());
    cell->labelTitle = addLabel(content, {16, 9, Width - 80, 21}, "Ardane-Bold", 16, ui::Color::whiteColor());
    cell->labelPhone = addLabel(content, {16, 31, Width - 80, 18}, "Ardane-Regular", 14, CustomColor::mintColor());
    auto call = content.addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 56, (Height - 40) / 2, 40, 40}));
    call->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    call->setImage(PhoneDialing::callPicture(), ui::ControlStateNormal);
    ServiceCell* target = cell.get();
    call->addTarget(target, [target](ui::Control&) { target->call(); }, ui::ControlEventTouchUpInside);
    cell->buttonCall = call;
    auto divider = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, Height - 1, Width, 1}));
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
