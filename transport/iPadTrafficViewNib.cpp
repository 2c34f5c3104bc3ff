// The interface file "iPadTrafficView": along the top the stop field, the airport-only label and
// switch and the holder of the day switch; below them the routes area with the two direction
// headings and destinations over the tables (to the airport left, tag 1; from it right), each under
// its column headings (tags 1 to 5); the bus fare panel at the foot; the stop drop-down over the
// routes area and the no-data text over both; and, outside the tree, the two "loading more"
// footers (label tag 1) and the busy indicator with its bar.

#include "transport/iPadTrafficView.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Nib.h"
#include "transport/iPadTrafficCell.h"

namespace {

using View = iPadTrafficView;
using Cell = iPadTrafficCell;

// Vertical bands, in the 768 by 800 layout: the top row ends at 10 + 34 = 44, the routes area
// starts at 54, and the tables start 58 below that. Across, two halves of 383 with the right one
// at 385 leave a gap of 2 and end exactly at 768, so HalfWidth and RightX have to change together.
constexpr double TopRowY = 10, TopRowHeight = 34, RoutesY = 54, HalfWidth = 383, RightX = 385, HeadingHeight = 26,
                 TablesY = 58, FaresHeight = 42;

// The colour is built on the first call and lives until the program ends, so the returned
// reference can be kept by callers.
const ui::Color& grey()
{
    static const ui::Color colour = ui::Color::rgb255(205, 205, 205);
    return colour;
}

// The frame is just a start: addRoutes gives the three headings of a direction the same x, so they
// lie on top of each other until they are moved apart. No text is set here either.
std::shared_ptr<ui::Label> addHeading(ui::View& parent, double x, double size, const ui::Color& colour)
{
    return ScreenParts::addLabel(parent, {x, 4, 100, 26}, "Ardane-Bold", size, colour);
}

// Column headings over one table, at the columns of its rows.
std::shared_ptr<ui::View> addColumnHeadings(ui::View& parent, double x)
{
    auto header = parent.addSubview(std::make_shared<ui::View>(ui::Rect{x, 0, HalfWidth, HeadingHeight}));
    header->setBackgroundColor(CustomColor::topBarColor());
    // The train and bus headings share the name column and so have identical frames; with text in
    // both they would print over each other. The column positions are those of a row, and they
    // line up because the header and its table start at the same x.
    const std::pair<int, Cell::Column> columns[] = {{View::HeaderDepTag, Cell::DepartureColumn},
                                                    {View::HeaderTrainTag, Cell::NameColumn},
                                                    {View::HeaderBusTag, Cell::NameColumn},
                                                    {View::HeaderRemarksTag, Cell::RemarksColumn},
                                                    {View::HeaderArrivalTag, Cell::ArrivalColumn}};
    for (auto [tag, column] : columns) {
        auto label = ScreenParts::addLabel(*header, {column.x, 0, column.width, HeadingHeight}, "Ardane-Bold", 12,
                                           CustomColor::mintColor());
        label->setTag(tag);
    }
    return header;
}

std::shared_ptr<ui::TableView> addTable(ui::View& parent, double x, double height, int tag)
{
    // The height passed in is that of the whole tables area, headings included. With 642 the table
    // starts at 26 and is 616 high, so it ends at the foot of the area.
    auto table = ScreenParts::addList(parent, {x, HeadingHeight, HalfWidth, height - HeadingHeight});
    // Tags repeat between kinds of view: the to-table, a footer's label and the departure heading
    // all carry 1. A lookup by tag has to start from the right parent, or it can find the wrong
    // view.
    table->setTag(tag);
    table->setRowHeight(Cell::Height);
    return table;
}

// The footer gets no parent here, so the outlet that receives it is what keeps it alive. Each
// direction needs its own, since a view can sit in one parent at a time.
std::shared_ptr<ui::View> makeFooter()
{
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, HalfWidth, 40});
    auto label = ScreenParts::addLabel(*footer, {0, 0, HalfWidth, 40}, "Ardane-Regular", 13,
                                       ui::Color::rgb255(170, 170, 170), ui::TextAlignment::Center);
    label->setTag(View::FooterLabelTag);
    return footer;
}

void addTopRow(View& view)
{
    view.fieldSearch = view.addSubview(std::make_shared<ui::TextField>(ui::Rect{20, TopRowY, 280, TopRowHeight}));
    view.fieldSearch->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    view.fieldSearch->setTextColor(ui::Color::whiteColor());
    view.fieldSearch->setReturnKeyType(ui::ReturnKeyType::Search);
    view.fieldSearch->setAutocorrectionType(ui::AutocorrectionType::No);
    view.labelAirport = ScreenParts::addLabel(view, {306, TopRowY, 196, TopRowHeight}, "Ardane-Regular", 13,
                                              ui::Color::whiteColor(), ui::TextAlignment::Right);
    // The switch is 31 high in a row of 34, and the offset of 2 roughly centres it.
    view.switchAirport = view.addSubview(std::make_shared<ui::Switch>(ui::Rect{510, TopRowY + 2, 51, 31}));
    view.viewDayButtons = view.addSubview(std::make_shared<ui::View>(ui::Rect{578, TopRowY, 170, TopRowHeight}));
}

void addRoutes(View& view)
{
    // 754 - 54 = 700. The drop-down made in build uses the same top and height, so a change here
    // must be matched there to keep the routes covered.
    const double height = View::RoutesBottom - RoutesY;
    auto routes = view.addSubview(std::make_shared<ui::View>(ui::Rect{0, RoutesY, View::LayoutSize.width, height}));
    view.viewRoutes = routes;
    const ui::Color white = ui::Color::whiteColor();
    view.labelTrafficTo = addHeading(*routes, 0, 18, white);
    view.labelTo = addHeading(*routes, 0, 18, grey());
    view.labelToQXA = addHeading(*routes, 0, 18, CustomColor::mintColor());
    view.labelTrafficFrom = addHeading(*routes, RightX, 18, white);
    view.labelFrom = addHeading(*routes, RightX, 18, grey());
    view.labelFromQXA = addHeading(*routes, RightX, 18, CustomColor::mintColor());
    view.labelDestinationToQXA = ScreenParts::addLabel(*routes, {0, 32, HalfWidth, 20}, "Ardane-Regular", 14, grey(),
                                                       ui::TextAlignment::Center);
    view.labelDestinationFromQXA = ScreenParts::addLabel(*routes, {RightX, 32, HalfWidth, 20}, "Ardane-Regular", 14,
                                                         grey(), ui::TextAlignment::Center);

    // 700 - 58 = 642, measured inside the routes area, so the tables end at 54 + 58 + 642 = 754,
    // which is RoutesBottom.
    const double tablesHeight = height - TablesY;
    auto tables = routes->addSubview(std::make_shared<ui::View>(ui::Rect{0, TablesY, View::LayoutSize.width, tablesHeight}));
    view.viewTables = tables;
    view.viewHeaderToQXA = addColumnHeadings(*tables, 0);
    view.viewHeaderFromQXA = addColumnHeadings(*tables, RightX);
    view.tableToQXA = addTable(*tables, 0, tablesHeight, View::ToTableTag);
    view.tableFromQXA = addTable(*tables, RightX, tablesHeight, View::ToTableTag + 1);
}

// The fares, as on the stops' own boards.
void addBusPrices(View& view)
{
    // The panel's top is 800 - 42 = 758, 4 below the foot of the routes area; a taller panel would
    // run into the tables.
    auto panel = view.addSubview(std::make_shared<ui::View>(
        ui::Rect{0, View::LayoutSize.height - FaresHeight, View::LayoutSize.width, FaresHeight}));
    panel->setBackgroundColor(CustomColor::topBarColor());
    view.viewBusPrices = panel;
    const struct {
        double x, width;
        const char* key;
        bool bold;
    } labels[] = {{20, 150, "traffic.fares.title", true},
                  {180, 180, "traffic.fares.adult", false},
                  {370, 180, "traffic.fares.reduced", false},
                  {570, 180, "traffic.fares.payment", false}};
    // These labels get their text while the layout is built, unlike the headings above, which are
    // left blank here.
    for (const auto& label : labels)
        ScreenParts::addLabel(*panel, {label.x, 0, label.width, FaresHeight}, label.bold ? "Ardane-Bold" : "Ardane-Regular",
                              13, label.bold ? CustomColor::mintColor() : grey())
            ->setText(foundation::localizedString(label.key));
}

void addIndicator(View& view)
{
    // The container is clear and as large as the layout, so the bar is what shows. The bar is
    // centred across, at (768 - 120) / 2 = 324, but starts at the top edge.
    view.viewIndicator = std::make_shared<ui::View>(ui::Rect{{0, 0}, View::LayoutSize});
    view.viewIndicator->setBackgroundColor(ui::Color::clearColor());
    const double width = 120, height = 50;
    view.viewIndicatorBar = view.viewIndicator->addSubview(
        std::make_shared<ui::View>(ui::Rect{(View::LayoutSize.width - width) / 2, 0, width, height}));
    view.viewIndicatorBar->setBackgroundColor(ui::Color::rgb255(0, 0, 0, 0.7));
    view.viewIndicatorBar->setCornerRadius(8);
    auto spinner = view.viewIndicatorBar->addSubview(
        std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    // Centred in the bar: (120 - 20) / 2 = 50 across and (50 - 20) / 2 = 15 down.
    spinner->setFrame({(width - 20) / 2, (height - 20) / 2, 20, 20});
    // The spinner is started once here, so whoever shows the indicator need not start it.
    spinner->startAnimating();
}

// Needs the tables, the field and the switch in their outlets, so it runs after they are made. The
// handlers hold a plain pointer because the view owns these controls; a shared pointer in them
// would form a cycle and the view would never be freed.
void connect(View& view)
{
    View* v = &view;
    view.tableToDelegation = foundation::ScopedDelegation(view.tableToQXA, v, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    view.tableFromDelegation = foundation::ScopedDelegation(view.tableFromQXA, v, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    view.fieldDelegation = foundation::ScopedDelegation(view.fieldSearch, v, &ui::TextField::setDelegate);
    // The cast holds because this handler is registered on a text field alone; the same goes for
    // the switch below.
    view.fieldSearch->addTarget(
        v, [v](ui::Control& sender) { v->searchFieldValueChanged(static_cast<ui::TextField&>(sender)); },
        ui::ControlEventEditingChanged);
    view.switchAirport->addTarget(
        v, [v](ui::Control& sender) { v->onlyAirportSwitchChanged(static_cast<ui::Switch&>(sender)); },
        ui::ControlEventValueChanged);
}

// The order of adding is the order of stacking: the drop-down comes after the routes and covers
// them, and the no-data label comes after both. The view is the single top-level object returned;
// the footers and the indicator live through its outlets.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto view = std::make_shared<View>(ui::Rect{{0, 0}, View::LayoutSize});
    view->setBackgroundColor(CustomColor::backgroundColor());
    addTopRow(*view);
    addRoutes(*view);
    addBusPrices(*view);
    view->viewAutocomplete = view->addSubview(
        iPadAutocompleteView::make({0, RoutesY, View::LayoutSize.width, View::RoutesBottom - RoutesY}));
    view->autocompleteDelegation = foundation::ScopedDelegation(view->viewAutocomplete, view.get(), &iPadAutocompleteView::setParent);
    // Hidden from the start, as it would otherwise lie over the whole routes area.
    view->viewAutocomplete->setHidden(true);
    // Over the drop-down too: a stop search without results says so there.
    view->labelNoData = ScreenParts::addEmptyListLabel(*view, {40, RoutesY + TablesY + 60, View::LayoutSize.width - 80, 80});
    view->viewFooterToQXA = makeFooter();
    view->viewFooterFromQXA = makeFooter();
    addIndicator(*view);
    connect(*view);
    return {view};
}

} // namespace

void registeriPadTrafficViewNib()
{
    // Makes repeated calls harmless: a builder already registered under this name stays in place.
    if (!ui::Nib::exists(View::NibName))
        ui::Nib::registerBuilder(View::NibName, build);
}
