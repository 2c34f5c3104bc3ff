// The interface file "DutyFreeProductCell", drawn for the phone's row: the picture at the left, the
// wrapping name, the store title and the price lines beside it, and the shopping-list toggle and
// info button at the right end. The cell lays them out again for the width it gets. Both buttons
// send their action up the responder chain.

#include "shopping/DutyFreeProductCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

// The parent keeps the label as a subview and the caller gets the same object back, ready to be
// stored in an outlet.
std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const char* font, double size, ui::Color colour)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>(frame));
    made->setFont(ui::Font::fontWithName(font, size));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    return made;
}

// Fills three outlets through its reference parameters. The title and the amount each take 80 of
// the line's 160 and are placed relative to the line, so the cell's layout moves all three by
// setting the line's frame.
void priceLine(ui::View& parent, double y, std::shared_ptr<ui::View>& line, std::shared_ptr<ui::Label>& title,
               std::shared_ptr<ui::Label>& amount)
{
    line = parent.addSubview(
        std::make_shared<ui::View>(ui::Rect{DutyFreeProductCell::TextLeft, y, DutyFreeProductCell::PriceColumnWidth, 24}));
    title = label(*line, {0, 0, 80, 24}, "Ardane-Regular", 14, ui::Color::rgb255(200, 200, 200));
    amount = label(*line, {80, 0, 80, 24}, "Ardane-Bold", 16, ui::Color::whiteColor());
}

std::shared_ptr<ui::Button> chainButton(ui::View& parent, ui::Rect frame, const char* action)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    // The handler has no fixed target and sends the action with the button itself as sender, so
    // the receiver can read the row from its tag. It captures the pointer, not the text, so
    // `action` must outlive the button, as a string literal does.
    button->addTarget(nullptr, [action](ui::Control& sender) { sender.sendAction(action, sender); },
                      ui::ControlEventTouchUpInside);
    return button;
}

// The owner goes unused, as the outlets belong to the cell and not to a screen. The cell is the
// single top-level view, which is what loadFromNib picks up.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<DutyFreeProductCell>();
    cell->setFrame({0, 0, 320, DutyFreeProductCell::MinimumHeight});
    cell->setBackgroundColor(ui::Color::clearColor());
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());

    cell->thumbImage = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{10, 10, 100, 110}));
    cell->thumbImage->setContentMode(ui::ContentMode::ScaleAspectFit);
    cell->nameLabel = label(content, {DutyFreeProductCell::TextLeft, DutyFreeProductCell::NameTop, 155, 20},
                            "Ardane-Bold", 15, ui::Color::whiteColor());
    // Zero means no limit on lines; without it the name would not wrap and the row would not grow.
    cell->nameLabel->setNumberOfLines(0);
    cell->shopNameLabel = label(content, {DutyFreeProductCell::TextLeft, 34, 155, 20}, "Ardane-Regular", 11,
                                CustomColor::mintColor());
    // 54 is the name's top 10 plus its height 20, the gap of 4 and the store title's 20; the
    // second line follows 24 lower.
    priceLine(content, 54, cell->price1View, cell->price1TitleLabel, cell->price1Label);
    priceLine(content, 78, cell->price2View, cell->price2TitleLabel, cell->price2Label);

    // 278 is 320 less the button column's 42, the same x that layoutSubviews works out for this
    // width.
    cell->note = chainButton(content, {278, 6, 36, 36}, "noteClick:");
    cell->note->setImage(ui::Image::imageNamed("favorite_add"), ui::ControlStateNormal);
    cell->infoButton = chainButton(content, {278, 48, 36, 36}, "infoClick:");
    cell->infoButton->setTitle("i", ui::ControlStateNormal);
    cell->infoButton->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    return {cell};
}

} // namespace

void registerDutyFreeProductCellNib()
{
    // Registers once, however many cells are loaded.
    if (!ui::Nib::exists("DutyFreeProductCell"))
        ui::Nib::registerBuilder("DutyFreeProductCell", build);
}
