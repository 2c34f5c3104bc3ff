// The interface file "TrafficView": the top bar (back, title, information and refresh), the stop
// field with the airport-only switch beside it (view tag 1 holding the switch, tag 11), the two
// direction buttons (from: tag 21), the column headings, the list with its busy overlay and
// messages, the day buttons along the bottom (today: tag 42), the footer shown while a page loads
// (label tag 50) and the stop drop-down over the list.

#include "transport/TrafficViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Vertical layout in points from the top of the screen: the field spans 74 to 108, the direction
// buttons 123 to 163, the headings 180 to 200, and the list starts at 205. The day buttons take
// the last 35 points, and the list gets whatever height remains between.
constexpr double FieldY = 74, FieldWidth = 192, FieldHeight = 34, DirectionY = 123, DirectionHeight = 40,
                 HeadingY = 180, TableY = 205, DayHeight = 35;

// A button's background is set per state as an image, so a plain colour has to be drawn into one.
// Every pixel is the same, so the small size does not show when it fills a larger button.
std::shared_ptr<ui::Image> solid(ui::Color color)
{
    return ui::Image::drawn({4, 4}, 1, [color](ui::GraphicsContext& c) {
        c.setFillColor(color);
        c.fillRect({0, 0, 4, 4});
    });
}

// A tab-like button: grey, purple when selected.
std::shared_ptr<ui::Button> addToggle(ui::View& root, ui::Rect frame, int tag)
{
    auto button = root.addSubview(std::make_shared<ui::Button>(frame));
    button->setTag(tag);
    // Both looks are registered here, so changing the button's selected state is enough to switch
    // background and title colour together.
    button->setBackgroundImage(solid(ui::Color::rgb255(45, 45, 45)), ui::ControlStateNormal);
    button->setBackgroundImage(solid(CustomColor::customePurpleColor()), ui::ControlStateSelected);
    button->setTitleColor(ui::Color::rgb255(200, 200, 200), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 14));
    return button;
}

// Takes only x and width from the caller; the height and baseline are shared by all headings. The
// text is left unset.
std::shared_ptr<ui::Label> addHeading(ui::View& root, TrafficViewController::Column at)
{
    auto label = root.addSubview(std::make_shared<ui::Label>(ui::Rect{at.x, HeadingY, at.width, 20}));
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 12));
    label->setTextColor(CustomColor::mintColor());
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

// The information sign of the top bar.
std::shared_ptr<ui::Image> infoSign()
{
    // The ring is inset by 1 point so that its 1.5-point stroke stays inside the canvas: the outer
    // edge lies at 1 - 0.75 = 0.25. The stem and the dot are 2 wide from x = 10, which centres
    // them on 11.
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(ui::Color::whiteColor());
        c.setLineWidth(1.5);
        c.strokeEllipse({1, 1, 20, 20});
        c.setFillColor(ui::Color::whiteColor());
        c.fillRect({10, 9, 2, 8});
        c.fillRect({10, 5, 2, 2});
    });
}

// The refresh sign: a broken ring with an arrow head.
std::shared_ptr<ui::Image> refreshSign()
{
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(ui::Color::whiteColor());
        c.setLineWidth(2);
        c.strokeEllipse({3, 3, 16, 16});
        // The gap is made by painting over the finished ring, so this must come after the stroke
        // and before the white head. The patch is opaque, so the sign only blends into a bar of
        // the same background colour.
        c.setFillColor(CustomColor::backgroundColor());
        c.fillRect({13, 1, 8, 8});
        c.setFillColor(ui::Color::whiteColor());
        c.fillRect({14, 2, 5, 5});
    });
}

// Carries the views from the functions that build them to connect. The footer is never added to
// root, so Parts is what keeps it alive until the screen takes it over.
struct Parts {
    std::shared_ptr<ui::View> root;
    std::shared_ptr<ScreenTopBar> bar;
    std::shared_ptr<ui::Button> info, refresh, to, from, today, tomorrow;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::View> switchHolder, loadView, footer;
    std::shared_ptr<ui::Switch> airport;
    std::shared_ptr<ui::Label> airportLabel, dep, kind, remarks, arrival, noConnection, noData;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::ActivityIndicatorView> loading;
    std::shared_ptr<AutocompleteView> dropDown;
};

void addTopBar(Parts& p, double width)
{
    p.bar = ScreenTopBar::addTo(*p.root);
    // Positions are relative to the bar. On a 320-point width this button spans 232 to 276 and the
    // refresh button 276 to 320.
    p.info = p.bar->addSubview(std::make_shared<ui::Button>(ui::Rect{width - 88, 0, 44, ScreenTopBar::Height}));
    p.info->setImage(infoSign(), ui::ControlStateNormal);
    p.refresh = p.bar->addSubview(std::make_shared<ui::Button>(ui::Rect{width - 44, 0, 44, ScreenTopBar::Height}));
    p.refresh->setImage(refreshSign(), ui::ControlStateNormal);
}

void addSearchRow(Parts& p, double width)
{
    p.field = p.root->addSubview(std::make_shared<ui::TextField>(ui::Rect{14, FieldY, FieldWidth, FieldHeight}));
    p.field->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    p.field->setTextColor(ui::Color::whiteColor());
    p.field->setReturnKeyType(ui::ReturnKeyType::Search);
    p.field->setAutocorrectionType(ui::AutocorrectionType::No);
    // The switch and its label share the room right of the field, so the label's longest text
    // ("Airport trains only") keeps clear of the screen's edge.
    const double holderX = p.field->frame().maxX(), holderWidth = width - holderX;
    // With a 320-point width the holder starts at 14 + 192 = 206 and is 114 wide. It ends at y =
    // 120, just above the direction buttons at 123.
    p.switchHolder = p.root->addSubview(std::make_shared<ui::View>(ui::Rect{holderX, 66, holderWidth, 54}));
    p.switchHolder->setTag(1);
    p.airport = p.switchHolder->addSubview(std::make_shared<ui::Switch>(ui::Rect{(holderWidth - 51) / 2, 2, 51, 31}));
    p.airport->setTag(11);
    p.airportLabel = p.switchHolder->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 35, holderWidth, 16}));
    p.airportLabel->setTag(10);
    p.airportLabel->setFont(ui::Font::fontWithName("Ardane-Regular", 11));
    p.airportLabel->setTextColor(ui::Color::whiteColor());
    p.airportLabel->setBackgroundColor(ui::Color::clearColor());
}

void addListArea(Parts& p, ui::Size size)
{
    p.to = addToggle(*p.root, {0, DirectionY, size.width / 2, DirectionHeight}, 20);
    p.from = addToggle(*p.root, {size.width / 2, DirectionY, size.width / 2, DirectionHeight}, 21);
    // The direction's picture stands 6 points before its title, the two centred together.
    for (auto* direction : {p.to.get(), p.from.get()}) {
        direction->setImageEdgeInsets({0, -3, 0, 3});
        direction->setTitleEdgeInsets({0, 3, 0, -3});
    }
    using Screen = TrafficViewController;
    // The headings read the same Column values as the rows, so moving a column moves both. The
    // travel-time heading is 194 + 30 - 154 = 70 wide and ends at 224, clear of the arrival column
    // at 268.
    p.dep = addHeading(*p.root, Screen::DepartureColumn);
    p.kind = addHeading(*p.root, Screen::TypeColumn);
    // The travel-time heading may run over the buttons' slot, which has no heading ("Reisetid").
    p.remarks = addHeading(*p.root, {Screen::TravelTimeColumn.x, Screen::ButtonSlotX + Screen::ButtonSlotWidth
                                                                    - Screen::TravelTimeColumn.x});
    p.arrival = addHeading(*p.root, Screen::ArrivalColumn);

    // The list and its busy overlay share this frame, so the overlay covers the list exactly. On a
    // 320 by 480 screen it is 480 - 35 - 205 = 240 high.
    const ui::Rect listFrame{0, TableY, size.width, size.height - DayHeight - TableY};
    p.table = ScreenParts::addList(*p.root, listFrame);
    p.table->setRowHeight(TrafficViewController::RowHeight);
    p.table->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    p.noData = ScreenParts::addEmptyListLabel(*p.root, {20, TableY + 40, size.width - 40, 80});

    // Added after the list and the empty-list label so that it lies over both. The spinner and the
    // connection message are its subviews, so neither can be seen while it is hidden.
    p.loadView = p.root->addSubview(std::make_shared<ui::View>(listFrame));
    p.loadView->setBackgroundColor(ui::Color::rgb255(32, 32, 32, 0.85));
    p.loadView->setHidden(true);
    p.loading = p.loadView->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    p.loading->setFrame({(size.width - 20) / 2, 40, 20, 20});
    // The spinner and the connection message both start at y = 40 in the overlay, so the spinner
    // has to vanish once stopped to leave the message readable.
    p.loading->setHidesWhenStopped(true);
    p.noConnection = ScreenParts::addEmptyListLabel(*p.loadView, {20, 40, size.width - 40, 80});

    p.today = addToggle(*p.root, {0, size.height - DayHeight, size.width / 2, DayHeight}, 42);
    p.tomorrow = addToggle(*p.root, {size.width / 2, size.height - DayHeight, size.width / 2, DayHeight}, 43);
    // The space above the buttons absorbs a change of height, which keeps them at the bottom edge.
    for (auto* day : {p.today.get(), p.tomorrow.get()})
        day->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin);

    p.footer = std::make_shared<ui::View>(ui::Rect{0, 0, size.width, 40});
    auto footerLabel = p.footer->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, size.width, 40}));
    // The label has no outlet of its own, so the tag is the way to reach it from the footer.
    footerLabel->setTag(50);
    footerLabel->setTextAlignment(ui::TextAlignment::Center);
    footerLabel->setFont(ui::Font::fontWithName("Ardane-Regular", 13));
    footerLabel->setTextColor(ui::Color::rgb255(170, 170, 170));
    footerLabel->setBackgroundColor(ui::Color::clearColor());

    // Covers everything from the direction buttons down but leaves the field, which ends at 108,
    // free for typing. It must stay the last view added to root, or later ones would lie over it.
    p.dropDown = AutocompleteView::fromInterfaceFile({0, DirectionY, size.width, size.height - DirectionY});
    p.root->addSubview(p.dropDown);
    p.dropDown->setHidden(true);
}

// Needs every member of Parts filled, as it dereferences them without checks. The drop-down's
// delegation is not made here.
void connect(TrafficViewController& screen, Parts& p)
{
    screen.setView(p.root);
    screen.setTitleLabel(p.bar->titleLabel());
    screen.setTopSwipeView(p.bar);
    screen.mTitle = p.bar->titleLabel();
    screen.mTable = p.table;
    screen.mLoadView = p.loadView;
    screen.mLoading = p.loading;
    screen.mNoConnection = p.noConnection;
    screen.mNoData = p.noData;
    screen.mLoadFooter = p.footer;
    screen.mDevButton = p.info;
    screen.refreshButton = p.refresh;
    screen.textField = p.field;
    screen.toButton = p.to;
    screen.fromButton = p.from;
    screen.todayButton = p.today;
    screen.tomorrowButton = p.tomorrow;
    screen.airportSwitcher = p.airport;
    screen.onlyAirportTextLabel = p.airportLabel;
    screen.tableHeaderDepLabel = p.dep;
    screen.tableHeaderTypeLabel = p.kind;
    screen.tableHeaderRemarksLabel = p.remarks;
    screen.tableHeaderArrivalLabel = p.arrival;
    screen.mAutocomplete = p.dropDown;
    // Stored in the screen's members because a local delegation would end when this function
    // returns.
    screen.tableDelegation = foundation::ScopedDelegation(p.table, &screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    screen.fieldDelegation = foundation::ScopedDelegation(p.field, &screen, &ui::TextField::setDelegate);

    // The screen owns these controls and they hold the closures, so a shared pointer captured here
    // would form a cycle and keep the screen alive. The plain pointer requires that the screen
    // outlives any action sent.
    TrafficViewController* s = &screen;
    const auto on = [s](ui::Control& control, auto action, unsigned events = ui::ControlEventTouchUpInside) {
        control.addTarget(s, [s, action](ui::Control& sender) { action(*s, sender); }, events);
    };
    on(*p.bar->backButton(), [](auto& c, ui::Control&) { c.dismissController(); });
    on(*p.info, [](auto& c, ui::Control&) { c.devButtonClick(); });
    on(*p.refresh, [](auto& c, ui::Control&) { c.refreshClick(); });
    // Both buttons share one handler, which gets the sender to tell them apart. The cast holds
    // because only ui::Button objects are registered with it; the day buttons work the same way.
    for (auto* direction : {p.to.get(), p.from.get()})
        on(*direction, [](auto& c, ui::Control& b) { c.toFromClick(static_cast<ui::Button&>(b)); });
    for (auto* day : {p.today.get(), p.tomorrow.get()})
        on(*day, [](auto& c, ui::Control& b) { c.dayClick(static_cast<ui::Button&>(b)); });
    on(*p.airport, [](auto& c, ui::Control&) { c.airportSwitch(); }, ui::ControlEventValueChanged);
    // Runs on each edit of the text, whereas the return key arrives through the field's delegate.
    on(*p.field, [](auto& c, ui::Control&) { c.doSearch(); }, ui::ControlEventEditingChanged);
}

std::vector<std::shared_ptr<ui::View>> buildView(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::main().bounds().size;
    Parts p;
    p.root = ScreenParts::root(size);
    addTopBar(p, size.width);
    addSearchRow(p, size.width);
    addListArea(p, size);
    // Any other owner, or none, still gets the view, but without outlets or actions, and the
    // footer is freed on return.
    if (auto* screen = dynamic_cast<TrafficViewController*>(owner))
        connect(*screen, p);
    return {p.root};
}

} // namespace

// May be called repeatedly: a builder already registered under the name is kept. Registering
// builds nothing yet, since only the function is handed over.
void registerTrafficViewNib()
{
    if (!ui::Nib::exists("TrafficView"))
        ui::Nib::registerBuilder("TrafficView", buildView);
}
