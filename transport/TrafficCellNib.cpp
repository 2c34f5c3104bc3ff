// The interface file "TrafficCell": a row of one trip with its departure (tag 11), kind of service
// (12), travel time (14) and arrival (13), and the transfer (15) and deviation (16) buttons sharing
// one slot; the buttons report to the owner screen.

#include "transport/TrafficViewController.h"

#include "platform/ui/Nib.h"
#include "transport/TripSigns.h"

namespace {

// Prefers the named image and calls the drawing function only when there is none, so a missing
// picture file still gives the button a sign.
std::shared_ptr<ui::Image> picture(const char* name, std::shared_ptr<ui::Image> (*drawn)())
{
    auto image = ui::Image::imageNamed(name);
    return image ? image : drawn();
}

// The label is as high as the row and starts at y 0; only x and width come from the column. The
// tag matters most: TrafficViewController::fillCell finds the label by it and skips a label it
// cannot find.
std::shared_ptr<ui::Label> addLabel(ui::View& content, TrafficViewController::Column at, int tag, bool bold)
{
    auto label = content.addSubview(
        std::make_shared<ui::Label>(ui::Rect{at.x, 0, at.width, TrafficViewController::RowHeight}));
    label->setTag(tag);
    label->setFont(ui::Font::fontWithName(bold ? "Ardane-Bold" : "Ardane-Regular", bold ? 16 : 14));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

std::vector<std::shared_ptr<ui::View>> buildCell(ui::Responder* owner)
{
    using Screen = TrafficViewController;
    const double width = 320, height = Screen::RowHeight;
    // The identifier is the one cellForRowAtIndexPath asks for when it reuses a row. With a
    // different one here, finished rows would not be found again.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, Screen::CellIdentifier);
    cell->setFrame({0, 0, width, height});
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    addLabel(content, Screen::DepartureColumn, Screen::DepartureTag, true);
    addLabel(content, Screen::TypeColumn, Screen::TypeTag, false);
    addLabel(content, Screen::TravelTimeColumn, Screen::TravelTimeTag, false);
    addLabel(content, Screen::ArrivalColumn, Screen::ArrivalTag, true);
    // A square centred in the row's height: a row 44 high and a slot 24 wide would give y 10. Both
    // buttons start on this same frame, and fillCell moves them sideways once it knows which of
    // them show.
    const ui::Rect slot{Screen::ButtonSlotX, (height - Screen::ButtonSlotWidth) / 2, Screen::ButtonSlotWidth,
                        Screen::ButtonSlotWidth};
    auto transfer = content.addSubview(std::make_shared<TaggedButton>(slot));
    transfer->setTag(Screen::TransferTag);
    transfer->setImage(picture("train_table_transfer_iPhone.png", TripSigns::transfer), ui::ControlStateNormal);
    // Both buttons stay hidden until fillCell has a record that calls for them.
    transfer->setHidden(true);
    auto deviation = content.addSubview(std::make_shared<TaggedButton>(slot));
    deviation->setTag(Screen::DeviationTag);
    deviation->setImage(picture("train_table_alert_iPhone.png", TripSigns::alert), ui::ControlStateNormal);
    deviation->setHidden(true);
    // The owner is whatever was passed to the nib loader; the screen passes itself. With another
    // owner the row is still built, but its buttons do nothing.
    if (auto* screen = dynamic_cast<Screen*>(owner)) {
        // The handlers need the button as a TaggedButton, because the screen reads the row from
        // its marker, and the control they are given does not have that type. Raw pointers are
        // captured so that a handler does not share ownership of its own button.
        TaggedButton* t = transfer.get();
        TaggedButton* d = deviation.get();
        transfer->addTarget(screen, [screen, t](ui::Control&) { screen->transferClick(*t); }, ui::ControlEventTouchUpInside);
        deviation->addTarget(screen, [screen, d](ui::Control&) { screen->deviationClick(*d); },
                             ui::ControlEventTouchUpInside);
    }
    return {cell};
}

} // namespace

void registerTrafficCellNib()
{
    // The screen's constructor calls this each time a screen is made, so only the first call may
    // register.
    if (!ui::Nib::exists("TrafficCell"))
        ui::Nib::registerBuilder("TrafficCell", buildCell);
}
