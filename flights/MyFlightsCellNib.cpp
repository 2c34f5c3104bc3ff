// The interface file "MyFlightsCell": one tracked flight on a slightly lighter panel. The direction
// symbol at the left; in the departure group (and, in the same places, the arrival group) the
// airport, airline and flight number, heading and time, and the check-in line; at the right the
// status, gate status, gate (or the far-ahead calendar mark) and the weather; a chevron at the
// right edge that says the row opens its details.

#include "flights/MyFlightsCell.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double RightColumn = 188;
constexpr double RightWidth = 104;
const ui::Color Grey = ui::Color::rgb255(170, 170, 170);

std::shared_ptr<ui::Label> label(ui::View& parent, int tag, ui::Rect frame, const ui::Font& font,
                                 const ui::Color& colour, ui::TextAlignment alignment = ui::TextAlignment::Left)
{
    auto l = parent.addSubview(std::make_shared<ui::Label>(frame));
    l->setTag(tag);
    l->setFont(font);
    l->setTextColor(colour);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setTextAlignment(alignment);
    return l;
}

std::shared_ptr<ui::Image> calendarMark()
{
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(1.5);
        c.strokeRect({2, 4, 18, 16}, 2);
        c.strokeLine({2, 9}, {20, 9});
        c.strokeLine({7, 1.5}, {7, 6});
        c.strokeLine({15, 1.5}, {15, 6});
    });
}

std::shared_ptr<ui::Image> chevron()
{
    return ui::Image::drawn({8, 14}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(ui::Color::rgb255(120, 120, 120));
        c.setLineWidth(2);
        c.strokeLine({1, 1}, {7, 7});
        c.strokeLine({7, 7}, {1, 13});
    });
}

// The labels of one direction; tags run heading, time, flight, airline, airport as (26, 23, 24, 25,
// 22) for departures and (36, 33, 34, 35, 32) for arrivals.
std::shared_ptr<ui::View> group(int tag, int base)
{
    auto g = std::make_shared<ui::View>(ui::Rect{0, 0, RightColumn, MyFlightsCell::Height});
    g->setTag(tag);
    g->setBackgroundColor(ui::Color::clearColor());
    g->setUserInteractionEnabled(false);
    auto regular = ui::Font::fontWithName("Ardane-Regular", 12);
    label(*g, base + 2, {40, 8, 146, 20}, ui::Font::fontWithName("Ardane-Bold", 16), ui::Color::whiteColor());
    label(*g, base + 5, {40, 30, 60, 16}, regular, Grey);
    label(*g, base + 4, {90, 30, 90, 16}, regular, Grey);
    label(*g, base + 6, {40, 48, 70, 16}, regular, Grey);
    label(*g, base + 3, {110, 48, 80, 16}, regular, Grey);
    return g;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MyFlightsCell>();
    cell->setFrame({0, 0, Width, MyFlightsCell::Height});
    cell->setBackgroundColor(CustomColor::backgroundColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    auto selected = std::make_shared<ui::View>();
    selected->setBackgroundColor(ui::Color::rgb255(60, 60, 60));
    cell->setSelectedBackgroundView(selected);

    // The cell lays its content out itself; the content takes the row's size before anything is
    // added, so the flexible panel follows the row and never reaches into the next one.
    ui::View& content = *cell->contentView();
    content.setFrame(cell->bounds());
    content.setBackgroundColor(ui::Color::clearColor());

    auto panel = content.addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, MyFlightsCell::Height}));
    panel->setTag(MyFlightsCell::BackgroundTag);
    panel->setBackgroundColor(ui::Color::rgb255(38, 38, 38));
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    panel->setUserInteractionEnabled(false);

    auto symbol = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{8, 10, 24, 24}));
    symbol->setTag(MyFlightsCell::SymbolTag);
    symbol->setContentMode(ui::ContentMode::ScaleAspectFit);

    auto departures = content.addSubview(group(MyFlightsCell::DepartureGroupTag, 20));
    auto regular = ui::Font::fontWithName("Ardane-Regular", 12);
    label(*departures, MyFlightsCell::CheckInTitleTag, {40, 66, 60, 16}, regular, Grey);
    label(*departures, MyFlightsCell::CheckInTag, {100, 66, 80, 16}, regular, Grey);
    auto arrivals = content.addSubview(group(MyFlightsCell::ArrivalGroupTag, 30));
    arrivals->setHidden(true);

    auto right = ui::TextAlignment::Right;
    label(content, MyFlightsCell::StatusTag, {RightColumn, 8, RightWidth, 20}, regular, ui::Color::whiteColor(), right)
        ->setAdjustsFontSizeToFitWidth(true);
    label(content, MyFlightsCell::GateStatusTag, {RightColumn, 30, RightWidth, 16}, regular, Grey, right);
    label(content, MyFlightsCell::GateTag, {RightColumn, 48, RightWidth, 16}, ui::Font::fontWithName("Ardane-Bold", 13),
          ui::Color::whiteColor(), right);
    auto future = content.addSubview(std::make_shared<ui::ImageView>(calendarMark()));
    future->setTag(MyFlightsCell::FutureMarkTag);
    future->setFrame({RightColumn + RightWidth - 22, 30, 22, 22});
    future->setHidden(true);

    auto weather = content.addSubview(WeatherItemView::fromInterfaceFile({RightColumn + RightWidth - 76, 62, 76, 22}));
    weather->setUserInteractionEnabled(false);
    cell->weatherItemView = weather;

    auto remove = content.addSubview(std::make_shared<RemoveButton>(ui::Rect{RightColumn + 30, 30, 74, 28}));
    remove->setTag(MyFlightsCell::RemoveButtonTag);
    remove->setBackgroundImage(ui::Image::imageNamed("purpleBackground.png"), ui::ControlStateNormal);
    remove->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 12));
    remove->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    remove->setHidden(true);
    cell->buttonDelete = remove;

    auto more = content.addSubview(std::make_shared<ui::ImageView>(chevron()));
    more->setTag(MyFlightsCell::HomeHiddenTag);
    more->setFrame({Width - 18, (MyFlightsCell::Height - 14) / 2, 8, 14});
    more->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerMyFlightsCellNib()
{
    registerWeatherItemViewNib();
    if (!ui::Nib::exists("MyFlightsCell"))
        ui::Nib::registerBuilder("MyFlightsCell", build);
}
