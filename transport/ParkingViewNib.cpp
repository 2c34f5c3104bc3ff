// The interface file "ParkingView": the top bar (title, loading indicator), the two pages in a
// paging scroller above the tab bar, the picker panel below the screen's bottom edge and the map
// overlay below that. The information page scrolls: the zone map (picture, hide button, zone buttons
// tagged with their zone positions, the bubble), the booking button and note, the message button, the
// calculator (fields tagged 21 and 22, button, price table) and the information web page. The
// position page holds the reminder by hand (zone field 31, note field 32) and by position.

#include "transport/ParkingViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/map/GeoMapView.h"
#include "platform/ui/Nib.h"
#include "transport/ParkingLayoutParts.h"
#include "platform/ui/Screen.h"

#include <array>
#include <map>

namespace {

// Wide enough for the place line in two lines beside the zone's title, in either language.
constexpr double BubbleWidth = 190;
// Applied on both sides: text starts at x = 8 and runs to 190 - 8 = 182, which leaves the 174
// points used as `inner` in buildBubble.
constexpr double BubbleMargin = 8;
constexpr double ZoneButtonWidth = 40, ZoneButtonHeight = 30;
// The panel height includes the bar with the done button, so each picker gets 260 - 44 = 216
// points.
constexpr double PanelHeight = 260, PanelBarHeight = 44;
constexpr double TabBarHeight = 49;
// Lower than the 532-point picture inside it, so the map scrolls vertically over the remaining 232
// points.
constexpr double MapFrameHeight = 300;
constexpr double CalculatorFrameHeight = 360;
constexpr double WebPageHeight = 300;
constexpr double RowHeight = 22;

const ui::Color Text = ui::Color::whiteColor();
const ui::Color Ink = ui::Color::rgb255(33, 33, 33);
const ui::Color Mint = ui::Color::rgb255(163, 231, 214);

// Adds the label to its parent at once, so the order of calls is also the drawing order. The label
// starts without text. White is the default for the dark pages, and the bubble passes Ink instead.
std::shared_ptr<ui::Label> addLabel(ui::View& parent, ui::Rect frame, double size = 13, bool bold = false,
                                    ui::Color color = Text)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName(bold ? "Ardane-Bold" : "Ardane-Light", size));
    label->setTextColor(color);
    return label;
}

// The zone buttons' places on the 304 × 532 map picture, by zone position (12: short-term).
struct ZoneButtonPlace {
    int tag;
    // Top left corner in the picture's coordinates. The picture sits at the origin of the
    // scroller's content, so buildZoneMap uses these numbers as the button frame without
    // conversion.
    double x, y;
};
// The tags must cover every position that buildZoneMap reads back (0 to 7 and 10 to 12). A missing
// one would make its map lookup insert an empty pointer, which the loop adding the targets would
// then dereference.
constexpr ZoneButtonPlace ZoneButtonPlaces[] = {
    {12, 161, 48}, {10, 169, 82}, {0, 185, 117}, {1, 176, 181}, {2, 184, 257}, {6, 103, 279},
    {3, 184, 380}, {4, 105, 436}, {7, 236, 410}, {5, 18, 490}, {11, 92, 86},
};

// Indexes the titles directly by zone position, so the tag must lie within 0 to 12. The two empty
// entries hold places 8 and 9, for which there is no zone, so that tag 10 still finds "P10".
const char* zoneButtonTitle(int tag)
{
    static const char* titles[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "", "", "P10", "P11", "P"};
    return titles[tag];
}

// The price bubble: background 1000, title 20, place line, five captions and prices 22 to 26,
// short-term title and note 120 and 121, electric-car sign 123, title 125 and note 124.
std::shared_ptr<ui::View> buildBubble(ParkingViewController* screen)
{
    // The frame starts at the map's origin and the alpha at 0, so the bubble exists from the start
    // but stays invisible until something raises its alpha.
    auto bubble = std::make_shared<ui::View>(ui::Rect{0, 0, BubbleWidth, 166});
    bubble->setAlpha(0);
    // Only shows prices: a touch on it reaches the zone button or the map beneath.
    bubble->setUserInteractionEnabled(false);
    // Added first so that it lies behind the texts. It is 7 points taller than the bubble's own
    // 166 and so reaches past the lower edge.
    auto background = bubble->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, BubbleWidth, 173}));
    background->setTag(1000);
    const double inner = BubbleWidth - 2 * BubbleMargin;
    auto title = addLabel(*bubble, {BubbleMargin, 6, 60, 20}, 16, true, Ink);
    title->setTag(20);
    // Starts beside the title's text (the screen moves it there) and keeps its right edge.
    auto distance = addLabel(*bubble, {40, 4, BubbleWidth - BubbleMargin - 40, 26}, 10, false, Ink);
    distance->setNumberOfLines(2);
    // Shares its place with the zone title and the first price rows further down, as the
    // short-term texts take the same area. Showing one set requires hiding the other, which is not
    // done here.
    auto shortTitle = addLabel(*bubble, {BubbleMargin, 6, inner, 20}, 15, true, Ink);
    shortTitle->setTag(120);
    auto shortNote = addLabel(*bubble, {BubbleMargin, 28, inner, 70}, 11, false, Ink);
    shortNote->setTag(121);
    shortNote->setNumberOfLines(0);
    std::array<std::shared_ptr<ui::Label>, 5> captions;
    for (int i = 0; i < 5; ++i) {
        // Rows are 14 points apart: row 0 starts at 30 and row 4 at 30 + 4 * 14 = 86, ending at
        // 100, just above the electric-car sign at 104.
        captions[std::size_t(i)] = addLabel(*bubble, {BubbleMargin, 30 + i * 14.0, 84, 14}, 11, false, Ink);
        auto price = addLabel(*bubble, {BubbleWidth - BubbleMargin - 70, 30 + i * 14.0, 70, 14}, 11, true, Ink);
        // Row order fixes the meaning of the tag: 22 is the hour, 23 the day, then one, two and
        // three weeks, matching the order in which the captions are handed to the screen below.
        price->setTag(22 + i);
        price->setTextAlignment(ui::TextAlignment::Right);
    }
    auto sign = bubble->addSubview(std::make_shared<ui::View>(ui::Rect{BubbleMargin, 104, 12, 12}));
    sign->setTag(123);
    sign->setBackgroundColor(ui::Color::rgb255(60, 170, 90));
    sign->setCornerRadius(6);
    auto carTitle = addLabel(*bubble, {24, 102, BubbleWidth - BubbleMargin - 24, 16}, 11, true, Ink);
    carTitle->setTag(125);
    auto carText = addLabel(*bubble, {BubbleMargin, 118, inner, 40}, 10, false, Ink);
    carText->setTag(124);
    carText->setNumberOfLines(0);
    // Captions, place line and car texts are handed over as pointers. The titles, prices,
    // short-term note and sign get no pointer here, so their tags are the means of finding them
    // from the bubble.
    if (screen) {
        screen->parkingInfo = bubble;
        screen->mDistance = distance;
        screen->mPerHour = captions[0];
        screen->mPerDay = captions[1];
        screen->mPerWeek = captions[2];
        screen->mPerTwoWeek = captions[3];
        screen->mPerThreeWeek = captions[4];
        screen->elCarTitle = carTitle;
        screen->elCarText = carText;
    }
    return bubble;
}

// Stacks the map in layers by order of insertion: picture, hide button, zone buttons, bubble. The
// views are built without a screen too; the screen is needed just for the pointers and the touch
// targets.
void buildZoneMap(ui::View& page, ParkingViewController* screen)
{
    const double width = page.frame().size.width - 16;
    auto zoneMap = page.addSubview(std::make_shared<ui::ScrollView>(ui::Rect{8, 8, width, MapFrameHeight}));
    zoneMap->setContentSize({304, 532});
    zoneMap->setBounces(false);
    zoneMap->setClipsToBounds(true);
    auto picture = zoneMap->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 304, 532}));
    picture->setImage(ui::Image::imageNamed("parking_map_iphone"));
    picture->setContentMode(ui::ContentMode::ScaleToFill);
    // Covers the whole picture and must be added before the zone buttons. They then lie above it
    // and take their own touches, while a touch elsewhere on the map falls through to this button
    // and hides the bubble.
    auto hide = zoneMap->addSubview(std::make_shared<ui::Button>(picture->frame()));
    // Keyed by zone position so that the outlets below can be filled by number, whatever the order
    // of ZoneButtonPlaces.
    std::map<int, std::shared_ptr<ui::Button>> buttons;
    for (const auto& place : ZoneButtonPlaces) {
        auto button = zoneMap->addSubview(std::make_shared<ui::Button>(
            ui::Rect{place.x, place.y, ZoneButtonWidth, ZoneButtonHeight}));
        button->setTag(place.tag);
        button->setTitle(zoneButtonTitle(place.tag), ui::ControlStateNormal);
        button->setTitleColor(Text, ui::ControlStateNormal);
        button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 13));
        // Position 12, short-term parking, gets orange to set it apart from the blue numbered
        // zones.
        button->setBackgroundColor(place.tag == 12 ? ui::Color::rgb255(200, 120, 30) : ui::Color::rgb255(30, 90, 160));
        button->setCornerRadius(6);
        buttons[place.tag] = button;
    }
    // Added last so that the bubble is drawn over the zone buttons. As it takes no touches, the
    // buttons under it still work.
    zoneMap->addSubview(buildBubble(screen));
    if (!screen)
        return;
    screen->mParkingMap = zoneMap;
    screen->parkingMapImageView = picture;
    screen->hideInfoButton = hide;
    screen->p0Button = buttons[0];
    screen->p1Button = buttons[1];
    screen->p2Button = buttons[2];
    screen->p3Button = buttons[3];
    screen->p4Button = buttons[4];
    screen->p5Button = buttons[5];
    screen->p6Button = buttons[6];
    screen->p7Button = buttons[7];
    screen->p10Button = buttons[10];
    screen->p11Button = buttons[11];
    screen->parkingButton = buttons[12];
    hide->addTarget(screen, [screen](ui::Control&) { screen->hideInfoClick(); }, ui::ControlEventTouchUpInside);
    // One handler serves all the zone buttons, and the sender's tag tells which zone was touched.
    // The cast in it holds because the handler is attached to nothing but the buttons in this map.
    for (auto& [tag, button] : buttons)
        button->addTarget(screen, [screen](ui::Control& sender) {
            screen->showInfoClick(static_cast<ui::Button&>(sender));
        }, ui::ControlEventTouchUpInside);
}

// The calculator: hint, the two date fields, the button, then the price table's header and ten rows.
void buildCalculator(ui::ScrollView& calculator, ParkingViewController* screen)
{
    // Positions here are fixed for a content width of 304, which is what a 320-point screen leaves
    // after the 16 points of side margin taken in buildInfoPage.
    auto hint = addLabel(calculator, {0, 0, 304, 40}, 12);
    hint->setNumberOfLines(0);
    addLabel(calculator, {0, 46, 60, 30}, 13, true).get()->setText("\u2192");
    // The tag tells the screen which field a delegate call concerns, since it is the delegate of
    // the two date fields here and of the two reminder fields.
    auto from = ParkingLayoutParts::addField(calculator, {64, 46, 236, 30}, ParkingViewController::FromFieldTag);
    addLabel(calculator, {0, 84, 60, 30}, 13, true).get()->setText("\u2190");
    auto till = ParkingLayoutParts::addField(calculator, {64, 84, 236, 30}, ParkingViewController::TillFieldTag);
    auto generate = ParkingLayoutParts::addButton(calculator, {0, 124, 304, 40});
    std::array<std::shared_ptr<ui::Label>, 4> headers;
    // The access column takes the room the walk and shuttle-bus texts need in either language.
    const double columns[] = {0, 36, 88, 252};
    // Each column starts where the one before it ends: 0 + 36 = 36, 36 + 52 = 88, 88 + 164 = 252,
    // and 252 + 52 = 304 fills the width. Change a width together with the starts that follow it.
    const double widths[] = {36, 52, 164, 52};
    for (std::size_t c = 0; c < 4; ++c)
        headers[c] = addLabel(calculator, {columns[c], 176, widths[c], RowHeight}, 12, true, Mint);
    headers[3]->setTextAlignment(ui::TextAlignment::Right);
    // The row index is not the zone position after P7: there are no rows for positions 8 and 9, so
    // row 8 is P10 and row 9 is P11. Code that fills priceRows from the zone table must map
    // between the two.
    static const char* zoneNames[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P10", "P11"};
    std::vector<ParkingViewController::PriceRow> rows;
    for (int r = 0; r < 10; ++r) {
        // Row 0 starts just under the header, which ends at 176 + 22 = 198. Row 9 starts at 200 +
        // 9 * 22 = 398 and ends at 420.
        const double y = 200 + r * RowHeight;
        ParkingViewController::PriceRow row;
        row.zone = addLabel(calculator, {columns[0], y, widths[0], RowHeight}, 12, true);
        row.zone->setText(zoneNames[r]);
        row.type = addLabel(calculator, {columns[1], y, widths[1], RowHeight}, 11);
        row.access = addLabel(calculator, {columns[2], y, widths[2], RowHeight}, 11);
        // A long access text shrinks from 11 to 10 points at the least, so that it stays in its
        // column beside the price.
        row.access->setAdjustsFontSizeToFitWidth(true);
        row.access->setMinimumFontSize(10);
        row.price = addLabel(calculator, {columns[3], y, widths[3], RowHeight}, 12, true);
        row.price->setTextAlignment(ui::TextAlignment::Right);
        rows.push_back(row);
    }
    if (!screen)
        return;
    // The order of headers and rows is part of the contract with the screen: headers run zone,
    // type, access, price, and rows follow zoneNames.
    screen->parkingCalculatorHintLabel = hint;
    screen->fromDateAndTimeTextField = from;
    screen->tillDateAndTimeTextField = till;
    screen->generatePricesButton = generate;
    screen->tableHeaderLabels = headers;
    screen->priceRows = rows;
    // The delegation object must be stored with the screen. Left as a temporary, it would be
    // destroyed at the end of this statement together with the binding it scopes.
    screen->delegations.push_back(foundation::ScopedDelegation(from, screen, &ui::TextField::setDelegate));
    screen->delegations.push_back(foundation::ScopedDelegation(till, screen, &ui::TextField::setDelegate));
    generate->addTarget(screen, [screen](ui::Control&) { screen->generatePrices(); }, ui::ControlEventTouchUpInside);
}

// Lays the blocks out from top to bottom with a running y, so a changed height moves everything
// after it and the content size as well. The sub-builders set their own outlets; the ones created
// here are set at the end.
std::shared_ptr<ui::View> buildInfoPage(ui::Size size, ParkingViewController* screen)
{
    auto page = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, size.width, size.height});
    buildZoneMap(*page, screen);
    const double width = size.width - 16;
    // Starts below the map, with 8 points above and below it: 8 + 300 + 8 = 316.
    double y = 8 + MapFrameHeight + 8;
    auto booking = ParkingLayoutParts::addButton(*page, {8, y, width, 40});
    auto bookingNote = addLabel(*page, {8, y + 42, width, 30}, 11);
    bookingNote->setNumberOfLines(0);
    // Covers the 40-point button, a 2-point gap, the 30-point note and 8 points of space, so the
    // message button starts at 316 + 80 = 396.
    y += 80;
    auto melding = ParkingLayoutParts::addButton(*page, {8, y, width, 40}, ui::Color::rgb255(57, 57, 57));
    melding->setTitle("i", ui::ControlStateNormal);
    y += 48;
    auto calculator = page->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{8, y, width, CalculatorFrameHeight}));
    buildCalculator(*calculator, screen);
    y += CalculatorFrameHeight + 8;
    auto web = page->addSubview(std::make_shared<web::WebView>(ui::Rect{8, y, width, WebPageHeight}));
    // Centred over the web view: half of its own 20 points is taken off the middle in each
    // direction. It is added after the web view so that it is drawn on top.
    auto webIndicator = page->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{size.width / 2 - 10, y + WebPageHeight / 2 - 10, 20, 20}));
    webIndicator->setHidesWhenStopped(true);
    y += WebPageHeight + 8;
    // With y already past the last 8-point gap, the height comes to 1120: the calculator starts at
    // 444, the web page at 812, and 812 + 300 + 8 = 1120.
    page->setContentSize({size.width, y});
    if (screen) {
        screen->infoSubScreenView = page;
        screen->onlineBookingButton = booking;
        screen->onlineBookingLabel = bookingNote;
        screen->mMelding = melding;
        screen->calculatorScrollView = calculator;
        screen->infoWebView = web;
        screen->infoWebLoadingIndicator = webIndicator;
        booking->addTarget(screen, [screen](ui::Control&) { screen->onlineBookingPressed(); },
                           ui::ControlEventTouchUpInside);
        melding->addTarget(screen, [screen](ui::Control&) { screen->meldingClick(); }, ui::ControlEventTouchUpInside);
    }
    return page;
}

// Holds two similar groups, the upper one for a position typed by hand and the lower one for a
// position from the map. Each has its button and a description beside its details.
std::shared_ptr<ui::View> buildReminderPage(ui::Size size, ParkingViewController* screen)
{
    // Placed one page width to the right, which makes it the second page of the paging scroller
    // that build() adds it to.
    auto page = std::make_shared<ui::View>(ui::Rect{size.width, 0, size.width, size.height});
    const double width = size.width - 20;
    auto manual = addLabel(*page, {10, 12, width, 22}, 15, true);
    auto zone = ParkingLayoutParts::addField(*page, {14, 44, 70, 32}, ParkingViewController::ZoneFieldTag);
    // Ends at 100 + (width - 94), which is 14 points from the right edge and mirrors the zone
    // field's left margin. On a 320-point screen width is 300, so the field runs from 100 to 306.
    auto note = ParkingLayoutParts::addField(*page, {100, 44, width - 94, 32}, ParkingViewController::NoteFieldTag);
    auto save = ParkingLayoutParts::addButton(*page, {10, 88, width, 40});
    auto description = addLabel(*page, {10, 134, width / 2, 20}, 12);
    // Description and details get half the width each. The description may shrink to half its 12
    // points before it is cut, since translations differ in length.
    description->setAdjustsFontSizeToFitWidth(true);
    description->setMinimumScaleFactor(0.5);
    auto details = addLabel(*page, {10 + width / 2, 134, width / 2, 20}, 12, true);
    auto byGps = addLabel(*page, {0, 178, size.width, 28}, 20, true);
    byGps->setTextAlignment(ui::TextAlignment::Center);
    auto openMap = ParkingLayoutParts::addButton(*page, {10, 214, width, 40});
    auto gpsDescription = addLabel(*page, {10, 262, width / 2, 20}, 12);
    gpsDescription->setAdjustsFontSizeToFitWidth(true);
    gpsDescription->setMinimumScaleFactor(0.5);
    auto gpsDetails = addLabel(*page, {10 + width / 2, 262, width / 2, 20}, 12, true);
    auto gpsAccuracy = addLabel(*page, {10, 284, width, 20}, 12);
    if (screen) {
        screen->parkingLocationReminderView = page;
        screen->setPositionManuallyLabel = manual;
        screen->parkingZoneForReminderTextField = zone;
        screen->noteForReminderTextField = note;
        screen->savePositionButton = save;
        screen->descriptionForPositionLabel = description;
        screen->detailsForPositionLabel = details;
        screen->positionByGPSLabel = byGps;
        screen->getPositionFromGPSButton = openMap;
        screen->descriptionForPositionGPSLabel = gpsDescription;
        screen->detailsForPositionGPSLabel = gpsDetails;
        screen->accuracyForPositionGPSLabel = gpsAccuracy;
        screen->delegations.push_back(foundation::ScopedDelegation(zone, screen, &ui::TextField::setDelegate));
        screen->delegations.push_back(foundation::ScopedDelegation(note, screen, &ui::TextField::setDelegate));
        save->addTarget(screen, [screen](ui::Control&) { screen->savePositionForReminder(); },
                        ui::ControlEventTouchUpInside);
        openMap->addTarget(screen, [screen](ui::Control&) { screen->getPositionFromGPS(); },
                           ui::ControlEventTouchUpInside);
    }
    return page;
}

// Holds one date picker and one zone picker in the same frame below a shared bar, so the panel can
// serve both the calculator and the reminder while one of the two is hidden.
std::shared_ptr<ui::View> buildPickerPanel(ui::Size screenSize, ParkingViewController* screen)
{
    // The top edge lies exactly at the screen's height, so the panel is out of sight until it is
    // moved up by up to its 260 points.
    auto panel = std::make_shared<ui::View>(ui::Rect{0, screenSize.height, screenSize.width, PanelHeight});
    panel->setBackgroundColor(ui::Color::rgb255(230, 230, 230));
    auto done = panel->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 70, PanelBarHeight}));
    done->setTitleColor(ParkingLayoutParts::purple(), ui::ControlStateNormal);
    auto divider = panel->addSubview(std::make_shared<ui::View>(ui::Rect{0, 8, 1, PanelBarHeight - 16}));
    divider->setBackgroundColor(ui::Color::rgb255(180, 180, 180));
    auto datePicker = panel->addSubview(std::make_shared<ui::DatePicker>(
        ui::Rect{0, PanelBarHeight, screenSize.width, PanelHeight - PanelBarHeight}));
    datePicker->setDatePickerMode(ui::DatePickerMode::DateAndTime);
    auto zonePicker = panel->addSubview(std::make_shared<ui::PickerView>(
        ui::Rect{0, PanelBarHeight, screenSize.width, PanelHeight - PanelBarHeight}));
    // Both pickers fill the same area and this one lies on top, so it has to start hidden for the
    // date picker to be seen and touched.
    zonePicker->setHidden(true);
    if (screen) {
        screen->pickerView = panel;
        screen->pickerDoneButton = done;
        screen->pickerDoneDivider = divider;
        screen->parkingCalculatorDatePicker = datePicker;
        screen->parkingZonePicker = zonePicker;
        // The zone picker needs the screen both as data source for its rows and as delegate, so
        // one scoped object covers the two setters.
        screen->delegations.push_back(
            foundation::ScopedDelegation(zonePicker, screen, &ui::PickerView::setDataSource, &ui::PickerView::setDelegate));
        done->addTarget(screen, [screen](ui::Control&) { screen->pickerDoneClick(); }, ui::ControlEventTouchUpInside);
    }
    return panel;
}

// Builds a full-screen map with its controls laid over it. The map goes in first, since later
// subviews are drawn above it and receive touches before it.
std::shared_ptr<ui::View> buildMapOverlay(ui::Size screenSize, ParkingViewController* screen)
{
    const double w = screenSize.width, h = screenSize.height;
    // Has the size of the screen but starts one screen height down, so moving it up by h covers
    // the whole screen.
    auto overlay = std::make_shared<ui::View>(ui::Rect{0, h, w, h});
    overlay->setBackgroundColor(ui::Color::blackColor());
    overlay->setClipsToBounds(true);
    auto mapView = overlay->addSubview(std::make_shared<map::GeoMapView>(ui::Rect{0, 0, w, h}));
    mapView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto hide = ParkingLayoutParts::addButton(*overlay, {0, ScreenTopBar::Top, 60, ScreenTopBar::Height},
                                              ui::Color(0, 0, 0, 0.6));
    hide->setTitle("\u2039", ui::ControlStateNormal);
    hide->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 30));
    // Starts at x = 60, where the hide button ends, and uses the same translucent black, so the
    // two read as one bar. It must come before the indicator and accuracy labels, which are placed
    // on it.
    auto strip = overlay->addSubview(std::make_shared<ui::View>(ui::Rect{60, ScreenTopBar::Top, w - 60, ScreenTopBar::Height}));
    strip->setBackgroundColor(ui::Color(0, 0, 0, 0.6));
    auto indicator = overlay->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{w - 34, ScreenTopBar::Top + 12, 20, 20}));
    indicator->setHidesWhenStopped(true);
    auto accuracyText = addLabel(*overlay, {70, ScreenTopBar::Top + 12, 160, 20}, 13);
    auto accuracy = addLabel(*overlay, {230, ScreenTopBar::Top + 12, 60, 20}, 13, true);
    // Takes off three gaps of 9 points: left, middle and right. With w = 320 each button is 146.5
    // wide, the second starts at 164.5 and ends at 311, 9 points from the edge.
    const double buttonWidth = (w - 27) / 2;
    auto getPosition = ParkingLayoutParts::addButton(*overlay, {9, h - 54, buttonWidth, 44});
    auto savePosition = ParkingLayoutParts::addButton(*overlay, {9 + buttonWidth + 9, h - 54, buttonWidth, 44});
    if (screen) {
        screen->realMapView = overlay;
        screen->parkingMapView = mapView;
        screen->hideRealMapButton = hide;
        screen->locationUpdatingIndicator = indicator;
        screen->currentAccuracyTextGPSLabel = accuracyText;
        screen->currentAccuracyGPSLabel = accuracy;
        screen->getPositionGPSButton = getPosition;
        screen->savePositionGPSButton = savePosition;
        hide->addTarget(screen, [screen](ui::Control&) { screen->hideRealMapView(); }, ui::ControlEventTouchUpInside);
        getPosition->addTarget(screen, [screen](ui::Control&) { screen->centerMapToCurrentUserLocation(); },
                               ui::ControlEventTouchUpInside);
        savePosition->addTarget(screen, [screen](ui::Control&) { screen->savePosition(); },
                                ui::ControlEventTouchUpInside);
    }
    return overlay;
}

// Called by the nib system with the owner that loads it. Page builders receive the screen and fill
// their own outlets; this function adds the frame around them and wires the top bar and the tab
// bar.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    // Gives null when there is no owner or it is of another class. The views are then built
    // without outlets, targets or delegates, which is why each builder checks the pointer before
    // using it.
    auto* screen = dynamic_cast<ParkingViewController*>(owner);
    const ui::Size size = ui::Screen::main().bounds().size;
    auto root = ScreenParts::root(size);
    auto bar = ScreenTopBar::addTo(*root);
    auto indicator = bar->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{size.width - 38, (ScreenTopBar::Height - 20) / 2, 20, 20}));
    indicator->setHidesWhenStopped(true);

    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    // What is left between the top bar and the tab bar. Both page builders get this size, not the
    // screen's, so that page width and scroller width agree and paging stops exactly on a page.
    const ui::Size pageSize{size.width, size.height - top - TabBarHeight};
    auto pages = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, top, pageSize.width, pageSize.height}));
    pages->setPagingEnabled(true);
    pages->setBounces(false);
    pages->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    pages->addSubview(buildInfoPage(pageSize, screen));
    pages->addSubview(buildReminderPage(pageSize, screen));

    auto tabs = root->addSubview(std::make_shared<ui::TabBar>(ui::Rect{0, size.height - TabBarHeight, size.width, TabBarHeight}));
    tabs->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    tabs->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    std::vector<std::shared_ptr<ui::TabBarItem>> items;
    // Tags 0 and 1 follow the order of the pages. The titles are left blank here.
    for (int tag = 0; tag < 2; ++tag)
        items.push_back(std::make_shared<ui::TabBarItem>("", nullptr, tag));
    tabs->setItems(items);

    // Panel and overlay go into the root after the pages and the tab bar, so that they cover both
    // when moved up. The overlay comes last and therefore also covers the panel.
    auto panel = root->addSubview(buildPickerPanel(size, screen));
    auto overlay = root->addSubview(buildMapOverlay(size, screen));
    // The title label is handed over twice, once through the setter and once as mTitle, so both
    // refer to the same label.
    if (screen) {
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->mTitle = bar->titleLabel();
        screen->loadingIndicator = indicator;
        screen->parkingSubScreensScrollView = pages;
        screen->tabBar = tabs;
        screen->delegations.push_back(foundation::ScopedDelegation(tabs, screen, &ui::TabBar::setDelegate));
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    // The root is the single top-level object; its subviews are reached through it or through the
    // outlets set on the screen.
    return {root};
}

} // namespace

// Has to run before the nib named "ParkingView" is first loaded from the registry, as this is
// where the builder becomes known under that name.
void registerParkingViewNib()
{
    // Makes repeated calls harmless and leaves a builder already registered under the name in
    // place.
    if (!ui::Nib::exists("ParkingView"))
        ui::Nib::registerBuilder("ParkingView", build);
}
