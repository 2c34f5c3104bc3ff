// The interface file "FlightsCell": one 48-point row on the screen grey, in the columns of the
// board's headers: time in mint, airport in white over up to two lines, flight number and gate in
// light grey, and the status in two small lines with a red dot before it when the flight is
// cancelled or re-timed.

#include "flights/FlightsCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

std::shared_ptr<ui::Label> column(ui::View& content, int tag, FlightsCell::Column at, const ui::Font& font,
                                  const ui::Color& colour, int lines = 1)
{
    const double height = lines == 1 ? 20 : FlightsCell::Height - 8;
    auto label = content.addSubview(
        std::make_shared<ui::Label>(ui::Rect{at.x, (FlightsCell::Height - height) / 2, at.width, height}));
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
    column(content, FlightsCell::TimeTag, FlightsCell::TimeColumn, ui::Font::fontWithName("Ardane-Bold", 15),
           CustomColor::mintColor());
    column(content, FlightsCell::AirportTag, FlightsCell::AirportColumn, ui::Font::fontWithName("Ardane-Regular", 15),
           ui::Color::whiteColor(), 2);
    column(content, FlightsCell::FlightTag, FlightsCell::FlightColumn, ui::Font::fontWithName("Ardane-Regular", 13),
           light);
    auto gate = column(content, FlightsCell::GateTag, FlightsCell::GateColumn,
                       ui::Font::fontWithName("Ardane-Bold", 13), light);
    gate->setTextAlignment(ui::TextAlignment::Center);

    auto marker = content.addSubview(std::make_shared<ui::View>(ui::Rect{248, middle - 3, 6, 6}));
    marker->setTag(FlightsCell::MarkerTag);
    marker->setBackgroundColor(ui::Color::rgb255(230, 70, 70));
    marker->setCornerRadius(3);
    marker->setHidden(true);
    column(content, FlightsCell::RemarksTag, FlightsCell::RemarksColumn, ui::Font::fontWithName("Ardane-Regular", 11),
           ui::Color::whiteColor(), 2);
    return {cell};
}

} // namespace

void registerFlightsCellNib()
{
    if (!ui::Nib::exists("FlightsCell"))
        ui::Nib::registerBuilder("FlightsCell", build);
}
