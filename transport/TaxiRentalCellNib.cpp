// The interface file "TaxiRentalCell": a 55-point row on a clear background with the firm's name
// over its number at the left and the round call button at the right. Its owner is the cell it
// fills; the button reports to the cell.

#include "transport/TaxiRentalCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"
#include "transport/PhoneDialing.h"

namespace {

constexpr double Width = 320, Height = 55;

std::shared_ptr<ui::Label> addLabel(ui::View& content, ui::Rect frame, const char* font, double size, ui::Color colour)
{
    auto label = content.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return label;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto* cell = dynamic_cast<TaxiRentalCell*>(owner);
    if (!cell)
        return {};
    cell->setFrame({0, 0, Width, Height});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    // The row's own size, before anything is placed from its foot.
    content.setFrame(cell->bounds());
    content.setBackgroundColor(ui::Color::clearColor());
    cell->nameLabel = addLabel(content, {16, 8, Width - 80, 20}, "Ardane-Bold", 16, ui::Color::whiteColor());
    cell->phoneLabel = addLabel(content, {16, 29, Width - 80, 18}, "Ardane-Regular", 14, CustomColor::mintColor());
    auto call = content.addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 56, (Height - 40) / 2, 40, 40}));
    call->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    call->setImage(PhoneDialing::callPicture(), ui::ControlStateNormal);
    ui::Button* button = call.get();
    call->addTarget(cell, [cell, button](ui::Control&) { cell->phoneButtonPressed(*button); },
                    ui::ControlEventTouchUpInside);
    cell->phoneButton = call;
    return {};
}

} // namespace

void registerTaxiRentalCellNib()
{
    if (!ui::Nib::exists("TaxiRentalCell"))
        ui::Nib::registerBuilder("TaxiRentalCell", build);
}
