// The interface file "iPadFlightView": the tablet's flight screen, 768 × 1024 points in portrait, on
// the screen grey. Under the status bar a dark title bar holds the menu button and the airport's
// name; below it the header picture (the campaign banner stands in for it), then a strip of four
// boxes (weather, security queue, webcam, information) and the tracked-flight panel, whose top
// 44 points carry its caption and the future-flight button. The board area lies over the panel's
// lower edge: the board's title with the refresh button, the direction and day switches, the
// direction heading with the search button (the search bar slides in over it from the right), the
// column headers and the list. The loading overlay and the no-data line are placed over the list
// when they show.

#include "flights/iPadFlightViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "flights/iPadFlightCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

#include <cmath>

namespace {

// Positions are chained: each top adds the height of the part above, giving the header at 60, the
// boxes at 210, the panel at 270 and the board at 312. A new height moves the parts below it by
// itself, but other files repeat some of the numbers.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double StatusBar = 20;
constexpr double TitleBarHeight = 40;
// The same 60 stands in topPosition(), where search mode puts the board; the two must agree.
constexpr double HeaderTop = StatusBar + TitleBarHeight;
constexpr double HeaderHeight = 150;
constexpr double BoxesTop = HeaderTop + HeaderHeight;
constexpr double BoxesHeight = 60;
constexpr double PanelTop = BoxesTop + BoxesHeight;
// Equal to ClosedHeight and CellTop in the panel's code, which collapses the panel to this height
// and hangs the flight cell just below it.
constexpr double PanelCaptionHeight = 44;
// The board overlaps the collapsed panel by 2 points, as it does the open one.
constexpr double RoutesTop = PanelTop + PanelCaptionHeight - 2;
// With HeadingHeight this makes 138, the headers' top, which headers() and the search code's
// HeadersTop write out as a number.
constexpr double SelectorsHeight = 94;
constexpr double HeadingHeight = 44; // the search bar's place
constexpr double HeadersHeight = 30;
// The search bar is 768 - 152 = 616 wide, so in search mode it ends 12 points before the cancel
// button, which starts at 628.
constexpr double SearchAreaWidth = 152; // the search and cancel buttons' end of the heading

const ui::Color Line = ui::Color::rgb255(57, 57, 57);
const ui::Color Quiet = ui::Color::rgb255(150, 150, 150);

std::shared_ptr<ui::Image> menuMark()
{
    return ui::Image::drawn({24, 18}, 2, [](ui::GraphicsContext& c) {
        c.setFillColor(CustomColor::mintColor());
        // Bars at y 1, 8 and 15; the last ends at 17.4, inside the 18-point picture. The radius of
        // 1.2 is half the bar's height and rounds its ends fully.
        for (int i = 0; i < 3; ++i)
            c.fillRect({0, 1.0 + 7 * i, 24, 2.4}, 1.2);
    });
}

std::shared_ptr<ui::Image> refreshMark()
{
    return ui::Image::drawn({24, 24}, 2, [](ui::GraphicsContext& c) {
        cairo_t* cr = c.cairo();
        cairo_set_source_rgb(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Cairo's angles run clockwise from the right, as y grows downwards. The arc starts 0.5
        // radians past the top and stops 0.2 short of it, which leaves a 0.7 radian opening for
        // the arrowhead.
        cairo_arc(cr, 12, 12, 8, -M_PI / 2 + 0.5, 1.5 * M_PI - 0.2);
        cairo_stroke(cr);
        // The stroke has emptied the path, so the arrowhead starts a new one: a triangle pointing
        // right, its tip at y 4.2, close to the circle's top at 12 - 8 = 4.
        cairo_move_to(cr, 11.5, 1.2);
        cairo_line_to(cr, 16.2, 4.2);
        cairo_line_to(cr, 11.5, 7.2);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

std::shared_ptr<ui::Image> plusMark()
{
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(1.6);
        // The circle is inset by 1 point because a stroke spreads half its width to either side:
        // 0.8 here, so nothing is cut off at the edge.
        c.strokeEllipse({1, 1, 20, 20});
        c.strokeLine({11, 6}, {11, 16});
        c.strokeLine({6, 11}, {16, 11});
    });
}

std::shared_ptr<ui::Image> searchMark()
{
    return ui::Image::drawn({18, 18}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        c.strokeEllipse({1.5, 1.5, 11, 11});
        // The ring's centre is 7 and its radius 5.5, so on the diagonal it passes about 10.9; a
        // handle from 11 joins it there.
        c.strokeLine({11, 11}, {16.5, 16.5});
    });
}

std::shared_ptr<ui::Image> infoMark()
{
    return ui::Image::drawn({28, 28}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.8);
        c.strokeEllipse({1, 1, 26, 26});
        c.fillEllipse({12.6, 6.6, 2.8, 2.8});
        c.fillRect({12.7, 11.5, 2.6, 10}, 1.2);
    });
}

std::shared_ptr<ui::Image> cameraMark()
{
    return ui::Image::drawn({32, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.8);
        c.strokeRect({1, 5, 30, 16}, 3);
        c.fillRect({10, 1, 12, 5}, 1.5);
        c.strokeEllipse({10.5, 7.5, 11, 11});
    });
}

// The header picture: the top bar's dark grey growing a shade lighter downwards, a thin mint line
// at its foot; the airport's marks lie on it as views.
std::shared_ptr<ui::Image> headerPicture()
{
    return ui::Image::drawn({Width, HeaderHeight}, 2, [](ui::GraphicsContext& c) {
        cairo_t* cr = c.cairo();
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, HeaderHeight);
        cairo_pattern_add_color_stop_rgb(shade, 0, 25 / 255.0, 25 / 255.0, 25 / 255.0);
        cairo_pattern_add_color_stop_rgb(shade, 1, 44 / 255.0, 44 / 255.0, 44 / 255.0);
        cairo_set_source(cr, shade);
        cairo_rectangle(cr, 0, 0, Width, HeaderHeight);
        cairo_fill(cr);
        // The context took its own reference with cairo_set_source, so this gives back just the
        // one from the create call; without it the pattern would leak.
        cairo_pattern_destroy(shade);
        // Faint runway stripes towards the right end.
        cairo_set_source_rgba(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0, 0.07);
        for (int i = 0; i < 7; ++i) {
            // Stripes start at 430, 478 and so on to 718, each 18 wide and leaning 60 to the right
            // towards the top. The last reaches 796 and is cut off at the picture's edge at 768.
            double x = 430 + 48 * i;
            cairo_move_to(cr, x, HeaderHeight);
            cairo_line_to(cr, x + 60, 0);
            cairo_line_to(cr, x + 78, 0);
            cairo_line_to(cr, x + 18, HeaderHeight);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0);
        cairo_rectangle(cr, 0, HeaderHeight - 2, Width, 2);
        cairo_fill(cr);
    });
}

// A mint-edged pill with a mark before its title.
std::shared_ptr<ui::Button> pill(ui::View& parent, ui::Rect frame, std::shared_ptr<ui::Image> mark)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->setCornerRadius(frame.height() / 2);
    button->setBorderWidth(1);
    button->setBorderColor(CustomColor::mintColor());
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(CustomColor::mintColor(), ui::ControlStateHighlighted);
    // The opposite insets draw mark and title apart. A null mark, as the cancel button passes,
    // leaves out both insets.
    if (mark) {
        button->setImage(std::move(mark), ui::ControlStateNormal);
        button->setTitleEdgeInsets({0, 8, 0, 0});
        button->setImageEdgeInsets({0, -6, 0, 0});
    }
    return button;
}

// A box of the strip that opens a panel: a mark and a caption, the whole box the button.
std::shared_ptr<ui::Button> panelBox(ui::View& strip, ui::Rect frame, std::shared_ptr<ui::Image> mark,
                                     const std::string& caption)
{
    auto button = strip.addSubview(std::make_shared<ui::Button>(frame));
    // The mark must not be null here, unlike in pill: its size sets both the picture's frame and
    // where the caption begins.
    ui::Size size = mark->size();
    auto picture = button->addSubview(std::make_shared<ui::ImageView>(mark));
    picture->setFrame({24, (frame.height() - size.height) / 2, size.width, size.height});
    // A touch on the picture has to fall through to the button, or the box would have a dead spot.
    picture->setUserInteractionEnabled(false);
    // Starts 8 points after the mark and ends 8 before the box does. For the 32-point camera in a
    // 191-point box: start at 64, width 191 - 40 - 32 = 119, end at 183.
    auto text = ScreenParts::addLabel(*button, {32 + size.width, 0, frame.width() - 40 - size.width, frame.height()}, "Ardane-Medium",
                      15, ui::Color::whiteColor());
    text->setText(caption);
    text->setAdjustsFontSizeToFitWidth(true);
    text->setMinimumScaleFactor(0.75);
    return button;
}

// Takes the strip's changeable parts back to build(), which hands them to the screen. The views
// are held by their parents as well, so the struct itself may go.
struct Boxes {
    std::shared_ptr<ImageViewWithUrlImage> weatherIcon;
    std::shared_ptr<ui::Label> temperature;
    std::shared_ptr<ui::Label> waitingCaption;
    std::shared_ptr<ui::Label> waitingTime;
    std::shared_ptr<ui::Button> webcam;
    std::shared_ptr<ui::Button> info;
};

Boxes boxes(ui::View& root)
{
    auto strip = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, BoxesTop, Width, BoxesHeight}));
    strip->setBackgroundColor(CustomColor::backgroundColor());
    ScreenParts::addRule(*strip, {0, BoxesHeight - 1, Width, 1});
    // Four columns of 192 points, with rules at 192, 384 and 576 that stop 12 points short of the
    // strip's top and bottom.
    const double column = Width / 4;
    for (int i = 1; i < 4; ++i)
        ScreenParts::addRule(*strip, {column * i, 12, 1, BoxesHeight - 24});

    Boxes b;
    b.weatherIcon = strip->addSubview(std::make_shared<ImageViewWithUrlImage>(ui::Rect{24, 10, 40, 40}));
    b.weatherIcon->setContentMode(ui::ContentMode::ScaleAspectFit);
    b.weatherIcon->setBackgroundColor(ui::Color::clearColor());
    b.temperature = ScreenParts::addLabel(*strip, {74, 10, column - 84, 40}, "Ardane-Medium", 24, ui::Color::whiteColor());
    b.temperature->setHidden(true);

    b.waitingCaption = ScreenParts::addLabel(*strip, {column + 16, 8, column - 32, 18}, "Ardane-Medium", 12, Quiet,
                             ui::TextAlignment::Center);
    b.waitingCaption->setHidden(true);
    b.waitingTime = ScreenParts::addLabel(*strip, {column + 16, 26, column - 32, 26}, "Ardane-Bold", 20, CustomColor::mintColor(),
                          ui::TextAlignment::Center);
    b.waitingTime->setHidden(true);

    // One point in from the column and one short of the strip's height, so the button covers
    // neither the rule on its left nor the one at the foot.
    b.webcam = panelBox(*strip, {2 * column + 1, 0, column - 1, BoxesHeight - 1}, cameraMark(),
                        foundation::localizedString("home.webcamera"));
    b.info = panelBox(*strip, {3 * column + 1, 0, column - 1, BoxesHeight - 1}, infoMark(),
                      foundation::localizedString("info.title"));
    return b;
}

// The tracked-flight panel: its caption strip; the panel's own code puts the flight below it.
struct Panel {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::Label> caption;
    std::shared_ptr<ui::Button> futureFlight;
};

Panel panel(ui::View& root)
{
    Panel p;
    // Built collapsed: at 44 points showMyFlight takes it for closed, and the first tracked flight
    // of the board's direction opens it.
    p.view = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, PanelTop, Width, PanelCaptionHeight}));
    p.view->setBackgroundColor(CustomColor::topBarColor());
    // The flight cell sits at y 44, right under the caption. Clipping keeps it out of sight while
    // the panel is closed.
    p.view->setClipsToBounds(true);
    p.caption = ScreenParts::addLabel(*p.view, {20, 0, 360, PanelCaptionHeight - 2}, "Ardane-Bold", 20, ui::Color::whiteColor());
    p.caption->setText(foundation::localizedString("myflight.list"));
    p.futureFlight = pill(*p.view, {Width - 20 - 190, 5, 190, 32}, plusMark());
    p.futureFlight->setTitle(foundation::localizedString("myflight.future.flight"), ui::ControlStateNormal);
    return p;
}

// The column headers; the labels carry the tags 1 to 8 and lie over the columns of the rows.
std::shared_ptr<ui::View> headers(bool arrivals)
{
    using Cell = iPadFlightCell;
    // Taken from the cell's own columns, so headers and rows stay in line when a column changes.
    // Arrivals use another x for two of them, the company and the belt or gate, and keep their
    // widths.
    const Cell::Column columns[] = {
        Cell::TimeColumn,
        Cell::AirportColumn,
        Cell::NumberColumn,
        {arrivals ? Cell::ArrivalCompanyX : Cell::CompanyColumn.x, Cell::CompanyColumn.width},
        {arrivals ? Cell::ArrivalBeltGateX : Cell::BeltGateColumn.x, Cell::BeltGateColumn.width},
        Cell::CheckInColumn,
        Cell::RemarksColumn,
        Cell::MarkerColumn,
    };
    auto row = std::make_shared<ui::View>(ui::Rect{0, 138, Width, HeadersHeight});
    row->setBackgroundColor(CustomColor::topBarColor());
    row->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    for (int i = 0; i < 8; ++i) {
        // Counted from 0: belt or gate, check-in and marker are centred, the others start at the
        // left. Their tags are one higher, 5, 6 and 8.
        bool centred = i == 4 || i == 5 || i == 7;
        auto text = ScreenParts::addLabel(*row, {columns[i].x, 0, columns[i].width, HeadersHeight}, "Ardane-Bold", 12, Quiet,
                          centred ? ui::TextAlignment::Center : ui::TextAlignment::Left);
        text->setTag(i + 1);
        text->setAdjustsFontSizeToFitWidth(true);
        text->setMinimumScaleFactor(0.7);
    }
    return row;
}

// The board area: title and refresh, the switches' areas, the heading with the search buttons,
// the headers and the list. The search bar waits outside until search mode brings it in.
struct Board {
    std::shared_ptr<ui::View> routes;
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Button> refresh;
    std::shared_ptr<ui::View> selectors;
    std::shared_ptr<ui::View> destButtons;
    std::shared_ptr<ui::View> dayButtons;
    std::shared_ptr<ui::ImageView> type;
    std::shared_ptr<ui::Label> typeText;
    std::shared_ptr<ui::Button> search;
    std::shared_ptr<ui::Button> cancel;
    std::shared_ptr<ui::SearchBar> searchBar;
    std::shared_ptr<ui::View> arrivalHeaders;
    std::shared_ptr<ui::View> departureHeaders;
    std::shared_ptr<ui::TableView> table;
};

// Builds the board in its own coordinates, where 0 is RoutesTop on the screen. The search and
// cancel buttons lie on one spot, and so do the two header rows; alpha decides which button shows,
// the hidden flag which row.
Board board(ui::View& root)
{
    Board b;
    // Added to the root after the panel, so it lies above the panel's last 2 points. It starts at
    // 312 and reaches the foot, 712 high.
    b.routes = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, RoutesTop, Width, Height - RoutesTop}));
    // Cuts off the search bar while that waits beyond the right edge.
    b.routes->setClipsToBounds(true);
    b.routes->setBackgroundColor(CustomColor::backgroundColor());
    ScreenParts::addRule(*b.routes, {0, 0, Width, 1})->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    b.selectors = b.routes->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, SelectorsHeight}));
    b.selectors->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    b.title = b.selectors->addSubview(std::make_shared<ui::Label>(ui::Rect{20, 4, 400, 40}));
    b.title->setTextColor(ui::Color::whiteColor());
    b.title->setBackgroundColor(ui::Color::clearColor());
    b.refresh = ScreenParts::addIconButton(*b.selectors, {Width - 60, 2, 44, 44}, refreshMark());
    b.refresh->setAdjustsImageWhenDisabled(true);
    // This area and the next are left empty for the direction and day switches. They run from 20
    // to 320 and from 336 to 748, with a 16-point gap.
    b.destButtons = b.selectors->addSubview(std::make_shared<ui::View>(ui::Rect{20, 48, 300, 38}));
    b.destButtons->setBackgroundColor(ui::Color::clearColor());
    b.dayButtons = b.selectors->addSubview(std::make_shared<ui::View>(ui::Rect{336, 48, Width - 356, 38}));
    b.dayButtons->setBackgroundColor(ui::Color::clearColor());

    const double headingTop = SelectorsHeight;
    auto departure = ui::Image::imageNamed("departure_symbol_iPhone");
    b.type = b.routes->addSubview(std::make_shared<ui::ImageView>(ui::Rect{20, headingTop + 8, 28, 28}));
    // Both directions' pictures sit in one view: the normal state shows departure, the highlighted
    // state arrival.
    b.type->setImage(departure);
    b.type->setHighlightedImage(ui::Image::imageNamed("arrival_symbol_iPhone"));
    b.type->setContentMode(ui::ContentMode::ScaleAspectFit);
    b.type->setHidden(true);
    b.typeText = ScreenParts::addLabel(*b.routes, {58, headingTop + 2, 400, 40}, "Ardane-Bold", 18, CustomColor::mintColor());

    const ui::Rect searchFrame{Width - 20 - (SearchAreaWidth - 32), headingTop + 5, SearchAreaWidth - 32, 34};
    b.search = pill(*b.routes, searchFrame, searchMark());
    b.cancel = pill(*b.routes, searchFrame, nullptr);
    // Lies over the search button with the same frame. At alpha 0 it takes no touches, so the
    // search button below still works until searchButtonAction swaps the two.
    b.cancel->setAlpha(0);

    // Not added to the board yet: searchButtonAction does that. Until then the screen's
    // searchBarView is what keeps it alive.
    b.searchBar = std::make_shared<ui::SearchBar>(ui::Rect{Width, headingTop, Width - SearchAreaWidth, HeadingHeight});
    b.searchBar->setBackgroundColor(CustomColor::backgroundColor());

    b.arrivalHeaders = b.routes->addSubview(headers(true));
    // Departures show first; both rows share one frame, so one has to be hidden.
    b.arrivalHeaders->setHidden(true);
    b.departureHeaders = b.routes->addSubview(headers(false));

    const double tableTop = headingTop + HeadingHeight + HeadersHeight;
    b.table = b.routes->addSubview(
        std::make_shared<ui::TableView>(ui::Rect{0, tableTop, Width, Height - RoutesTop - tableTop}));
    // The flexible height lets the list follow the board: showMyFlight sets just the board's frame
    // and relies on this.
    b.table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    b.table->setRowHeight(iPadFlightCell::Height);
    b.table->setSeparatorColor(Line);
    b.table->setSeparatorInset({0, 0, 0, 0});
    return b;
}

// The loading overlay over the whole screen, letting touches through; its bar is put over the list
// when it shows.
struct Overlay {
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::View> bar;
    std::shared_ptr<ui::Label> text;
};

Overlay overlay()
{
    Overlay o;
    // Has no parent here; build() hands it to the screen as viewIndicator, which holds it until it
    // is shown.
    o.view = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    o.view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    o.view->setBackgroundColor(ui::Color::clearColor());
    o.view->setUserInteractionEnabled(false);
    o.bar = o.view->addSubview(std::make_shared<ui::View>(ui::Rect{(Width - 360) / 2, 0, 360, 64}));
    o.bar->setBackgroundColor(ui::Color::rgb255(15, 15, 15, 0.88));
    o.bar->setCornerRadius(10);
    auto spinner = o.bar->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::Rect{22, 14, 36, 36}));
    spinner->setColor(CustomColor::mintColor());
    spinner->startAnimating();
    o.text = ScreenParts::addLabel(*o.bar, {70, 0, 270, 64}, "Ardane-Medium", 17, ui::Color::whiteColor());
    return o;
}

// Builds the view tree and connects it to its owner, as loading an interface file would. Order
// among the root's children is drawing order: the board has to come after the panel it overlaps,
// and the no-data line after the board.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(CustomColor::backgroundColor());

    // Status bar and title bar.
    auto titleBar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, HeaderTop}));
    titleBar->setBackgroundColor(CustomColor::topBarColor());
    auto menu = ScreenParts::addIconButton(*titleBar, {8, StatusBar, 52, TitleBarHeight}, menuMark());
    auto logo = titleBar->addSubview(std::make_shared<ui::ImageView>(ui::Image::imageNamed("topbar_logo")));
    logo->setFrame({(Width - 92) / 2, StatusBar + 9, 92, 21});
    logo->setContentMode(ui::ContentMode::ScaleAspectFit);

    // Header picture inside the banner's bar.
    auto topBar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, HeaderTop, Width, HeaderHeight}));
    topBar->setClipsToBounds(true);
    topBar->setBackgroundColor(CustomColor::topBarColor());
    auto imageHeader = topBar->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, HeaderHeight}));
    imageHeader->setImage(headerPicture());
    auto mark = imageHeader->addSubview(std::make_shared<ui::ImageView>(ui::Image::imageNamed("home-logo")));
    mark->setFrame({40, (HeaderHeight - 84) / 2, 84, 84});
    auto name = imageHeader->addSubview(std::make_shared<ui::ImageView>(ui::Image::imageNamed("topbar_logo")));
    name->setFrame({146, (HeaderHeight - 56) / 2, 246, 56});
    name->setContentMode(ui::ContentMode::ScaleAspectFit);

    Boxes box = boxes(*root);
    Panel flightPanel = panel(*root);
    Board area = board(*root);

    auto noConnect = ScreenParts::addLabel(*root, {60, 0, Width - 120, 60}, "Ardane-Regular", 18, Quiet, ui::TextAlignment::Center);
    noConnect->setNumberOfLines(0);
    noConnect->setHidden(true);
    Overlay loading = overlay();

    // With another kind of owner the tree is still built and returned, but no outlet, delegate or
    // button action is set.
    if (auto* screen = dynamic_cast<iPadFlightViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(area.title);
        screen->labelTitle = area.title;
        screen->labelHeader = flightPanel.caption;
        screen->buttonRefresh = area.refresh;
        screen->searchButton = area.search;
        screen->cancelSearchButton = area.cancel;
        screen->viewIndicator = loading.view;
        screen->viewIndicatorBar = loading.bar;
        screen->labelIndicatorText = loading.text;
        screen->labelNoConnect = noConnect;
        screen->viewMyFlightPanel = flightPanel.view;
        screen->viewDestButtons = area.destButtons;
        screen->viewDayButtons = area.dayButtons;
        screen->selectorsView = area.selectors;
        screen->viewRoutes = area.routes;
        screen->viewHeaderArrivals = area.arrivalHeaders;
        screen->viewHeaderDepartures = area.departureHeaders;
        screen->tableRoutes = area.table;
        screen->viewType = area.type;
        screen->labelType = area.typeText;
        screen->searchBarView = area.searchBar;
        screen->labelWaitingCaption = box.waitingCaption;
        screen->labelWaitingTime = box.waitingTime;
        screen->weatherIcon = box.weatherIcon;
        screen->temperatureLabel = box.temperature;
        screen->imageHeader = imageHeader;
        screen->topBar = topBar;
        screen->buttonInfo = box.info;
        screen->buttonWebcam = box.webcam;
        screen->buttonFutureFlight = flightPanel.futureFlight;

        // Stored in the screen itself, as is the search bar's below, so neither delegation object
        // outlasts the screen it points to.
        screen->tableDelegation =
            foundation::ScopedDelegation(area.table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        screen->searchBarDelegation = foundation::ScopedDelegation(area.searchBar, screen, &ui::SearchBar::setDelegate);
        // Wires a button to a screen method. The handler keeps a plain pointer, since the screen
        // holds the buttons through its view and a shared one would make a ring; it therefore must
        // not run after the screen is gone.
        auto on = [screen](const std::shared_ptr<ui::Button>& button, void (iPadFlightViewController::*action)()) {
            button->addTarget(screen, [screen, action](ui::Control&) { (screen->*action)(); },
                              ui::ControlEventTouchUpInside);
        };
        on(menu, &iPadFlightViewController::menuButtonPressed);
        on(area.refresh, &iPadFlightViewController::buttonRefreshPressed);
        on(area.search, &iPadFlightViewController::searchButtonAction);
        on(area.cancel, &iPadFlightViewController::cancelSearchButtonAction);
        on(box.info, &iPadFlightViewController::buttonInfoPressed);
        on(box.webcam, &iPadFlightViewController::buttonWebcamPressed);
        on(flightPanel.futureFlight, &iPadFlightViewController::buttonFutureFlightPressed);
    }
    // Just the root: the overlay and the search bar have no parent and reach the screen through
    // its outlets.
    return {root};
}

} // namespace

void registeriPadFlightViewNib()
{
    // A second call does nothing, and a builder already registered under this name stays in place.
    // The name must be the one the screen is loaded by.
    if (!ui::Nib::exists("iPadFlightView"))
        ui::Nib::registerBuilder("iPadFlightView", build);
}
