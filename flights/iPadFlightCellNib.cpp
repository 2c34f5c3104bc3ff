// The interface file "iPadFlightCell": one 50-point row of the tablet board, its columns under the
// board's column headers: time in mint, airport in white, flight number, airline (up to two lines),
// gate or belt and check-in in light grey, the status in white over up to two lines, and the
// tracked-flight marker at the right end. The board gives the row its alternating background.

#include "flights/iPadFlightCell.h"

#include "core/CustomColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

std::shared_ptr<ui::Label> column(ui::View& content, iPadFlightCell::Column at, const char* font, double size,
                                  const ui::Color& colour, ui::TextAlignment alignment = ui::TextAlignment::Left)
{
    const double middle = iPadFlightCell::Height / 2;
    auto label = content.addSubview(std::make_shared<ui::Label>(ui::Rect{at.x, middle - 11, at.width, 22}));
    label->setFont(ui::Font::fontWithName(font, size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.75);
    return label;
}

// A column whose longer texts wrap to a second line in the row's height instead of shrinking.
void wrapInTwoLines(ui::Label& label, iPadFlightCell::Column at)
{
    label.setFrame({at.x, 4, at.width, iPadFlightCell::Height - 8});
    label.setNumberOfLines(2);
    label.setAdjustsFontSizeToFitWidth(false);
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    using Cell = iPadFlightCell;
    auto cell = std::make_shared<iPadFlightCell>();
    cell->setFrame({0, 0, Cell::Width, iPadFlightCell::Height});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto selected = std::make_shared<ui::View>();
    selected->setBackgroundColor(ui::Color::rgb255(80, 80, 80));
    cell->setSelectedBackgroundView(selected);

    ui::View& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    const auto light = ui::Color::rgb255(205, 205, 205);
    cell->labelTime = column(content, Cell::TimeColumn, "Ardane-Bold", 17, CustomColor::mintColor());
    cell->labelFrom = column(content, Cell::AirportColumn, "Ardane-Regular", 17, ui::Color::whiteColor());
    cell->labelNumber = column(content, Cell::NumberColumn, "Ardane-Regular", 15, light);
    cell->labelCompany = column(content, Cell::CompanyColumn, "Ardane-Regular", 14, light);
    wrapInTwoLines(*cell->labelCompany, Cell::CompanyColumn); // "Tindekrone Airways"
    cell->labelBeltGate = column(content, Cell::BeltGateColumn, "Ardane-Bold", 16, ui::Color::whiteColor(),
                                 ui::TextAlignment::Center);
    cell->labelCheckin = column(content, Cell::CheckInColumn, "Ardane-Regular", 15, light, ui::TextAlignment::Center);
    cell->labelRemarks = column(content, Cell::RemarksColumn, "Ardane-Regular", 14, ui::Color::whiteColor());
    wrapInTwoLines(*cell->labelRemarks, Cell::RemarksColumn);

    const double marker = 28;
    cell->viewMyFlight = content.addSubview(std::make_shared<ui::ImageView>(
        ui::Rect{Cell::MarkerColumn.x + (Cell::MarkerColumn.width - marker) / 2, (iPadFlightCell::Height - marker) / 2, marker, marker}));
    cell->viewMyFlight->setContentMode(ui::ContentMode::ScaleAspectFit);
    cell->setMy(false);
    return {cell};
}

} // namespace

void registeriPadFlightCellNib()
{
    if (!ui::Nib::exists("iPadFlightCell"))
        ui::Nib::registerBuilder("iPadFlightCell", build);
}
