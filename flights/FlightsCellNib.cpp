// The interface file "FlightsCell": one 48-point row on the screen grey, in the columns of the
// board's headers: time in mint, airport in white, flight number and gate in light grey, and the
// status in two small lines with a red dot before it when the flight is cancelled or re-timed.

#include "flights/FlightsCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

std::shared_ptr<ui::Label> column(ui::View& content, int tag, ui::Rect frame, const ui::Font& font,
                                  const ui::Color& colour, int lines = 1)
{
    auto label = content.addSubview(std::make_shared<ui::Label>(frame));
    label->setTag(tag);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setNumberOfLines(lines);
    label->setAdjustsFontSizeToFitWidth(lines == 1);
    label->setMinimumScaleFactor(0.75);
    return label;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<FlightsCell>();
    cell->setFrame({0, 0, 320, FlightsCell::Height});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto selected = std::make_shared<ui::View>();
    selected->setBackgroundColor(ui::Color::rgb255(60, 60, 60));
    cell->setSelectedBackgroundView(selected);

    ui::View& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    const auto light = ui::Color::rgb255(200, 200, 200);
    const double middle = FlightsCell::Height / 2;
    column(content, FlightsCell::TimeTag, {8, middle - 10, 44, 20}, ui::Font::fontWithName("Ardane-Bold", 15),
           CustomColor::mintColor());
    auto airport = column(content, FlightsCell::AirportTag, {58, middle - 10, 96, 20},
                          ui::Font::fontWithName("Ardane-Regular", 15), ui::Color::whiteColor());
    airport->setAdjustsFontSizeToFitWidth(false);
    column(content, FlightsCell::FlightTag, {156, middle - 10, 56, 20}, ui::Font::fontWithName("Ardane-Regular", 13),
           light);
    auto gate = column(content, FlightsCell::GateTag, {212, middle - 10, 34, 20},
                       ui::Font::fontWithName("Ardane-Bold", 13), light);
    gate->setTextAlignment(ui::TextAlignment::Center);

    auto marker = content.addSubview(std::make_shared<ui::View>(ui::Rect{248, middle - 3, 6, 6}));
    marker->setTag(FlightsCell::MarkerTag);
    marker->setBackgroundColor(ui::Color::rgb255(230, 70, 70));
    marker->setCornerRadius(3);
    marker->setHidden(true);
    column(content, FlightsCell::RemarksTag, {257, 4, 60, FlightsCell::Height - 8},
           ui::Font::fontWithName("Ardane-Regular", 11), ui::Color::whiteColor(), 2);
    return {cell};
}

} // namespace

void registerFlightsCellNib()
{
    if (!ui::Nib::exists("FlightsCell"))
        ui::Nib::registerBuilder("FlightsCell", build);
}
