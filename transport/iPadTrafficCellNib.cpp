// The interface file "iPadTrafficCell": one 44-point trip row of a half-width table, its columns
// under the view's headings: departure and arrival in bold, kind of service and travel time, and
// the alert and transfer buttons side by side, both reporting to the cell.

#include "transport/iPadTrafficCell.h"

#include "platform/ui/Nib.h"
#include "transport/TripSigns.h"

namespace {

// A text too wide for its column shrinks to no less than 0.75 of its size, so the bold 16-point
// times go down to 12 points.
std::shared_ptr<ui::Label> addLabel(ui::View& content, iPadTrafficCell::Column at, bool bold)
{
    auto label = content.addSubview(std::make_shared<ui::Label>(ui::Rect{at.x, 0, at.width, iPadTrafficCell::Height}));
    label->setFont(ui::Font::fontWithName(bold ? "Ardane-Bold" : "Ardane-Regular", bold ? 16 : 14));
    label->setTextColor(bold ? ui::Color::whiteColor() : ui::Color::rgb255(205, 205, 205));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.75);
    return label;
}

// The sign comes as a function, so the image is fetched only when the button is built. The
// 30-point square is centred in the row: (44 - 30) / 2 = 7.
std::shared_ptr<ui::Button> addButton(iPadTrafficCell& cell, double x, std::shared_ptr<ui::Image> (*sign)())
{
    const double side = 30;
    auto button = cell.contentView()->addSubview(
        std::make_shared<ui::Button>(ui::Rect{x, (iPadTrafficCell::Height - side) / 2, side, side}));
    button->setImage(sign(), ui::ControlStateNormal);
    // Stays hidden until setCellData finds that the trip has something for it.
    button->setHidden(true);
    // The cell owns the button and the button holds the action, so the action takes a plain
    // pointer; an owning one would keep the cell alive for good.
    iPadTrafficCell* owner = &cell;
    button->addTarget(owner, [owner](ui::Control& sender) { owner->buttonClicked(static_cast<ui::Button&>(sender)); },
                      ui::ControlEventTouchUpInside);
    return button;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    using Cell = iPadTrafficCell;
    auto cell = std::make_shared<Cell>();
    cell->setFrame({0, 0, Cell::Width, Cell::Height});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    ui::View& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());

    // A one-point line along the bottom edge, at y = 43, parts the row from the next.
    cell->viewBackground1 = content.addSubview(std::make_shared<ui::View>(ui::Rect{0, Cell::Height - 1, Cell::Width, 1}));
    cell->viewBackground1->setBackgroundColor(ui::Color::rgb255(60, 60, 60));
    // Added before the buttons so that it lies beneath them, and one point short of the row's
    // height so that it leaves the dividing line free.
    cell->viewBackground2 = content.addSubview(std::make_shared<ui::View>(
        ui::Rect{Cell::ButtonsColumn.x, 0, Cell::ButtonsColumn.width, Cell::Height - 1}));
    cell->viewBackground2->setBackgroundColor(ui::Color::clearColor());

    cell->labelDeparture = addLabel(content, Cell::DepartureColumn, true);
    cell->labelName = addLabel(content, Cell::NameColumn, false);
    cell->labelRemarks = addLabel(content, Cell::RemarksColumn, false);
    cell->labelArrival = addLabel(content, Cell::ArrivalColumn, true);
    cell->buttonAlert = addButton(*cell, Cell::ButtonsColumn.x, TripSigns::alert);
    // The alert button covers 256 to 286 and this one 290 to 320, which leaves a gap of 4 and
    // stays within the slot's end at 322.
    cell->buttonTransfer = addButton(*cell, Cell::ButtonsColumn.x + 34, TripSigns::transfer);
    return {cell};
}

} // namespace

void registeriPadTrafficCellNib()
{
    // Called on each loadFromNib, so a builder already registered is left in place.
    if (!ui::Nib::exists("iPadTrafficCell"))
        ui::Nib::registerBuilder("iPadTrafficCell", build);
}
