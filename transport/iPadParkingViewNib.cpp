// The layout "iPadParkingView": the upward airport strip on the left, the zones' price table with its
// header, the remark and the info button, the two-page area (the car parks' map in its vertical
// scroller, the calculator with its date fields tagged 21 and 22, button, hint and price table) with
// its page dots, the booking button and note, and the information page with its spinner at the foot.
// The date picker is made here but shown in a popover.

#include "transport/iPadParkingView.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "transport/ParkingLayoutParts.h"

namespace {

constexpr double Width = iPadParkingView::LayoutSize.width;
constexpr double Left = 36;
// The 8 points are the right margin, so content ends at Width - 8. A width of 768, for example,
// gives 724, exactly where the zone header's last column ends (652 + 72).
constexpr double ContentWidth = Width - Left - 8;
constexpr double ZoneRowHeight = 30, ZoneHeaderHeight = 34;
constexpr double PriceRowHeight = 24, PriceHeaderHeight = 28;
// The blocks of the pane are stacked by fixed numbers that have to change together: the pages fill
// 364 to 624, the dots 624 to 642, and the booking row starts at 646.
constexpr double PagesTop = 364, PagesHeight = 260;
constexpr double CalculatorTableX = 320;
// The map picture's own proportions (304 × 532).
constexpr double MapAspect = 532.0 / 304.0;

const ui::Color Text = ui::Color::whiteColor();
const ui::Color HeaderGrey = ui::Color::rgb255(70, 70, 70);

// A header strip whose labels, tagged 1, 2, ..., sit at the given columns (left edge, width).
std::shared_ptr<ui::View> header(double width, double height, std::initializer_list<std::pair<double, double>> columns)
{
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, width, height});
    strip->setBackgroundColor(HeaderGrey);
    int tag = 1;
    for (auto [x, w] : columns) {
        // Each label is 4 points narrower than its column, which leaves a gap to the next. The
        // alignment is chosen before the tag is raised, so columns 1 to 3 are left-aligned and 4
        // onwards right-aligned.
        auto label = ScreenParts::addLabel(*strip, {x, 0, w - 4, height}, "Ardane-Bold", 12, Text,
                                           tag > 3 ? ui::TextAlignment::Right : ui::TextAlignment::Left);
        label->setTag(tag++);
    }
    return strip;
}

// The table has no data source yet; connect sets it once the pane holds the table.
std::shared_ptr<ui::TableView> addTable(ui::View& parent, ui::Rect frame, double rowHeight)
{
    auto table = parent.addSubview(std::make_shared<ui::TableView>(frame));
    table->setRowHeight(rowHeight);
    table->setBackgroundColor(ui::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setBounces(false);
    return table;
}

void buildMapPage(iPadParkingView& pane, ui::View& pages)
{
    auto page = pages.addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, ContentWidth, PagesHeight}));
    auto scroller = page->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, 0, ContentWidth, PagesHeight}));
    scroller->setContentSize({ContentWidth, PagesHeight});
    scroller->setClipsToBounds(true);
    // Half the content width, centred, so a quarter stays free on either side. The height follows
    // from MapAspect: a width of 304 would give 532.
    const double mapWidth = ContentWidth / 2;
    auto map = scroller->addSubview(std::make_shared<ui::ImageView>(
        ui::Rect{(ContentWidth - mapWidth) / 2, 0, mapWidth, mapWidth * MapAspect}));
    map->setContentMode(ui::ContentMode::ScaleAspectFit);
    map->setImage(ui::Image::imageNamed("parking_map_iphone"));
    pane.parkingMapView = page;
    pane.mapScrollView = scroller;
}

void buildCalculatorPage(iPadParkingView& pane, ui::View& pages)
{
    auto page = pages.addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, ContentWidth, PagesHeight}));
    auto hint = ScreenParts::addLabel(*page, {10, 4, 300, 44}, "Ardane-Light", 12, Text);
    hint->setNumberOfLines(0);
    // The pane is the delegate of both fields, and the tags give it a way to tell them apart.
    auto from = ParkingLayoutParts::addField(*page, {14, 60, 290, 30}, iPadParkingView::FromFieldTag);
    auto till = ParkingLayoutParts::addField(*page, {14, 104, 290, 30}, iPadParkingView::TillFieldTag);
    auto generate = ParkingLayoutParts::addButton(*page, {10, 152, 298, 40});
    // The height, 28 + 9 × 24 = 244, holds the header and nine rows and ends at 248, inside the
    // 260-point page. The left edge at 320 clears the button, which ends at 308.
    auto prices = addTable(*page, {CalculatorTableX, 4, ContentWidth - CalculatorTableX - 4,
                                   PriceHeaderHeight + 9 * PriceRowHeight},
                           PriceRowHeight);
    pane.parkingCalculatorView = page;
    pane.parkingCalculatorHintLabel = hint;
    pane.fromDateAndTimeTextField = from;
    pane.tillDateAndTimeTextField = till;
    pane.generatePricesButton = generate;
    pane.parkingPricesTableView = prices;
    // Takes its width from the table, so the table has to exist first.
    pane.parkingPricesHeaderView = header(prices->frame().size.width, PriceHeaderHeight,
                                          {{6, 44}, {50, 70}, {120, 194}, {314, 74}});
}

// Makes the pane the delegate and action target of its parts. The buttons and the date picker are
// dereferenced unchecked, so build has to fill these members before calling this.
void connect(iPadParkingView& pane)
{
    // The closures hold a bare pointer: the pane owns these controls, and a shared pointer here
    // would make pane and control keep each other alive.
    iPadParkingView* target = &pane;
    for (const auto& tableView : {pane.table, pane.parkingPricesTableView})
        pane.delegations.push_back(
            foundation::ScopedDelegation(tableView, target, &ui::TableView::setDataSource, &ui::TableView::setDelegate));
    for (const auto& field : {pane.fromDateAndTimeTextField, pane.tillDateAndTimeTextField})
        pane.delegations.push_back(foundation::ScopedDelegation(field, target, &ui::TextField::setDelegate));
    pane.generatePricesButton->addTarget(target, [target](ui::Control&) { target->generatePrices(); },
                                         ui::ControlEventTouchUpInside);
    pane.onlineBookingButton->addTarget(target, [target](ui::Control&) { target->onOnlineBookingButtonPressed(); },
                                        ui::ControlEventTouchUpInside);
    pane.buttonInfo->addTarget(target, [target](ui::Control&) { target->buttonInfoPressed(); },
                               ui::ControlEventTouchUpInside);
    pane.parkingCalculatorDatePicker->addTarget(target, [target](ui::Control&) { target->newDatePicked(); },
                                                ui::ControlEventValueChanged);
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto pane = std::make_shared<iPadParkingView>(ui::Rect{{0, 0}, iPadParkingView::LayoutSize});
    pane->setBackgroundColor(ui::Color::clearColor());

    pane->labelAirport = ScreenParts::addLabel(*pane, {8, 8, 20, 390}, "Ardane-Bold", 14, CustomColor::mintColor(),
                                               ui::TextAlignment::Center);
    // Room for the header and nine rows: 34 + 9 × 30 = 304, so from 8 the table ends at 312, 6
    // above the remark.
    pane->table = addTable(*pane, {Left, 8, ContentWidth, ZoneHeaderHeight + 9 * ZoneRowHeight}, ZoneRowHeight);
    pane->viewHeader = header(ContentWidth, ZoneHeaderHeight,
                              {{8, 52}, {60, 90}, {150, 214}, {364, 72}, {436, 72}, {508, 72}, {580, 72}, {652, 72}});
    pane->labelRemark = ScreenParts::addLabel(*pane, {Left, 318, ContentWidth - 56, 40}, "HelveticaNeue", 11, Text);
    pane->labelRemark->setNumberOfLines(0);
    pane->buttonInfo = pane->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 48, 318, 36, 36}));
    pane->buttonInfo->setTitle("i", ui::ControlStateNormal);
    pane->buttonInfo->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    pane->buttonInfo->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    pane->buttonInfo->setCornerRadius(18);
    pane->buttonInfo->setBorderWidth(1);
    pane->buttonInfo->setBorderColor(CustomColor::mintColor());

    auto pages = pane->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{Left, PagesTop, ContentWidth, PagesHeight}));
    pages->setPagingEnabled(true);
    pages->setBounces(false);
    pages->setClipsToBounds(true);
    pages->setShowsHorizontalScrollIndicator(false);
    pane->parkingSubScreensScrollView = pages;
    buildMapPage(*pane, *pages);
    buildCalculatorPage(*pane, *pages);
    auto dots = pane->addSubview(std::make_shared<ui::PageControl>(ui::Rect{Left, PagesTop + PagesHeight, ContentWidth, 18}));
    // Matches the two page builders called above; another page needs this number raised too.
    dots->setNumberOfPages(2);
    pane->parkingPageControl = dots;

    pane->onlineBookingButton = ParkingLayoutParts::addButton(*pane, {Left, 646, 300, 34});
    pane->onlineBookingLabel = ScreenParts::addLabel(*pane, {Left + 312, 646, ContentWidth - 312, 34}, "Ardane-Light",
                                                     12, Text);
    pane->infoWebView = pane->addSubview(std::make_shared<web::WebView>(ui::Rect{Left, 688, ContentWidth, 108}));
    // Added after the web view so that it lies on top, and centred on it: 688 + 44 + 10 is 742,
    // the middle of 688 to 796.
    pane->infoActivityIndicator = pane->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{Left + ContentWidth / 2 - 10, 688 + 44, 20, 20}));
    pane->infoActivityIndicator->setHidesWhenStopped(true);

    // It gets no superview here, so the pane's pointer is what keeps it alive.
    pane->parkingCalculatorDatePicker = std::make_shared<ui::DatePicker>(ui::Rect{0, 0, 320, 216});
    connect(*pane);
    // Comes last, so that awakeFromNib finds the outlets set and the delegates connected.
    pane->awakeFromNib();
    return {pane};
}

} // namespace

void registeriPadParkingViewNib()
{
    // A second call finds the name taken and does nothing, so it can be repeated before each load.
    if (!ui::Nib::exists("iPadParkingView"))
        ui::Nib::registerBuilder("iPadParkingView", build);
}
