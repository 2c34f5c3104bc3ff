/*
 * Builds the shared row in one pass: the cell and its content view take the given size, then two
 * labels of flexible width and a button held to the right edge are added, and the three parts go
 * back to the caller. Nothing is kept between calls, and a second call on the same cell would add
 * a second set of parts.
 */
#include "transport/FirmRow.h"

#include "core/CustomColor.h"
#include "transport/PhoneDialing.h"

namespace {

std::shared_ptr<ui::Label> addLabel(ui::View& content, ui::Rect frame, const char* font, double size, ui::Color colour)
{
    auto label = content.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return label;
}

} // namespace

FirmRow::Parts FirmRow::layOut(ui::TableViewCell& cell, ui::Size size, ui::Rect nameFrame, ui::Rect phoneFrame)
{
    cell.setFrame({{0, 0}, size});
    cell.setBackgroundColor(ui::Color::clearColor());
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell.contentView();
    // The row's own size, before anything is placed from its foot.
    content.setFrame(cell.bounds());
    content.setBackgroundColor(ui::Color::clearColor());
    Parts parts;
    parts.name = addLabel(content, nameFrame, "Ardane-Bold", 16, ui::Color::whiteColor());
    parts.phone = addLabel(content, phoneFrame, "Ardane-Regular", 14, CustomColor::mintColor());
    // A 40 pt square centred in height, its right edge 16 pt from the row's: a 320 by 60 row puts
    // it at x 264, y 10. The flexible left margin keeps that gap when the row widens.
    parts.call = content.addSubview(
        std::make_shared<ui::Button>(ui::Rect{size.width - 56, (size.height - 40) / 2, 40, 40}));
    parts.call->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    parts.call->setImage(PhoneDialing::callPicture(), ui::ControlStateNormal);
    return parts;
}
