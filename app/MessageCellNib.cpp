// The interface file "MessageCell": on the screen grey, a small line "valid from <date>  valid to
// <date>" in grey and mint, the title in white, and the message text below it, growing with the row.

#include "app/MessageCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double LineTop = 8;
constexpr double LineHeight = 15;

std::shared_ptr<ui::Label> label(ui::View& content, ui::Rect frame, const ui::Font& font, const ui::Color& colour)
{
    auto made = content.addSubview(std::make_shared<ui::Label>(frame));
    made->setFont(font);
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    return made;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MessageCell>();
    cell->setFrame({0, 0, Width, MessageCell::EmptyHeight});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    ui::View& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    content.setFrame(cell->bounds()); // the labels' autoresizing starts from the row's own size
    const ui::Font small = ui::Font::fontWithName("Ardane-Regular", 11);
    const ui::Color grey = ui::Color::rgb255(150, 150, 150);
    cell->labelValidFrom = label(content, {10, LineTop, 60, LineHeight}, small, grey);
    cell->labelValidFromDate = label(content, {75, LineTop, 80, LineHeight}, small, CustomColor::mintColor());
    cell->labelValidTo = label(content, {140, LineTop, 60, LineHeight}, small, grey);
    cell->labelValidTo->setTextAlignment(ui::TextAlignment::Right);
    cell->labelValidTo->setAdjustsFontSizeToFitWidth(true);
    cell->labelValidTo->setMinimumScaleFactor(0.7);
    cell->labelValidToDate = label(content, {205, LineTop, 110, LineHeight}, small, CustomColor::mintColor());
    cell->labelValidToDate->setAdjustsFontSizeToFitWidth(true);
    cell->labelValidToDate->setMinimumScaleFactor(0.8);

    cell->labelTitle = label(content, {10, 26, MessageCell::TextWidth, 18}, ui::Font::fontWithName("Ardane-Bold", 14),
                             ui::Color::whiteColor());
    cell->labelTitle->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    // The text takes the row's height less the margin heightForData() adds.
    cell->labelMessage = label(content, {10, 46, MessageCell::TextWidth, MessageCell::EmptyHeight - 50},
                               ui::Font::fontWithName(MessageCell::TextFont, MessageCell::TextFontSize),
                               ui::Color::rgb255(220, 220, 220));
    cell->labelMessage->setLineBreakMode(ui::LineBreakMode::WordWrap);
    cell->labelMessage->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    return {cell};
}

} // namespace

void registerMessageCellNib()
{
    if (!ui::Nib::exists("MessageCell"))
        ui::Nib::registerBuilder("MessageCell", build);
}
