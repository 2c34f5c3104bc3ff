/*
 * Drives the phone's parking screen: two pages side by side in a paging scroll view, the zone
 * information and the location reminder, kept in step with a tab bar. A zone button's tag picks
 * the entry of the zone table that fills one shared bubble, which is then placed by the button and
 * faded in. Tabs and scrolling can each move the other, and isPageControlUsed tells which of them
 * leads. Date and zone fields open pickers instead of the keyboard. Most methods use the layout's
 * views without a check, so the view must be loaded first.
 */
#include "transport/ParkingViewController.h"

#include "core/FeedConfiguration.h"
#include "core/Utils.h"
#include "info/MessageViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/map/GeoMapView.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasure.h"
#include "transport/ProxyService.h"
#include "transport/QXAMapAnnotation.h"
#include "transport/TabPages.h"

#include <algorithm>
#include <cmath>

void registerParkingViewNib();

using foundation::localizedString;

namespace {

// Zone buttons' top-left corners as fractions of the page's width and height, on screens wider than
// 320 points.
struct ButtonFraction {
    int tag;
    double x, y;
};
// Tag 11 has no entry, so its button keeps the frame the layout gave it.
constexpr ButtonFraction ButtonFractions[] = {
    {ParkingViewController::ShortTermTag, 0.53, 0.09}, {10, 0.557, 0.155}, {0, 0.61, 0.22}, {1, 0.58, 0.34},
    {2, 0.605, 0.483}, {6, 0.339, 0.524}, {3, 0.605, 0.714}, {4, 0.347, 0.82}, {7, 0.777, 0.77}, {5, 0.058, 0.96},
};
// Height over width of the map picture: a page 400 pt wide gets a picture 627.44 pt high.
constexpr double MapPictureRatio = 1.5686;

// Null when the tag is absent or belongs to a view that is not a label, since dynamic_cast passes
// a null pointer through.
ui::Label* labelWithTag(const ui::View& view, int tag)
{
    return dynamic_cast<ui::Label*>(view.viewWithTag(tag));
}

void setTagText(const ui::View& view, int tag, const std::string& text)
{
    if (auto* label = labelWithTag(view, tag))
        label->setText(text);
}

void setTagHidden(const ui::View& view, int tag, bool hidden)
{
    if (auto* v = view.viewWithTag(tag))
        v->setHidden(hidden);
}

} // namespace

ParkingViewController::ParkingViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
{
    // Done in the constructor so that the builder is registered before the view is loaded.
    registerParkingViewNib();
}

ParkingViewController::~ParkingViewController()
{
    // The services go first: replies still on the way reach nobody.
    mPriceListService.reset();
    mCalculatorService.reset();
    mLocationManager.reset();
}

void ParkingViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    customizeTabBar();
    if (Utils::isiOS7()) {
        parkingZonePicker->setBackgroundColor(ui::Color::whiteColor());
        pickerView->setBackgroundColor(ui::Color::whiteColor());
    }
    pickerDoneButton->setTitle(localizedString("done"), ui::ControlStateNormal);
    pickerDoneButton->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    setUpReminderFields();
    setUpServices();
    loadingIndicator->startAnimating();
    titleLabel()->setText(localizedString("parking.title"));
    setUpBubbleCaptions();
    for (const auto& scroll : {mParkingMap, calculatorScrollView}) {
        // The map, the calculator and the pages all report to this one delegate, so the scroll
        // callbacks below can come from any of the three.
        delegations.push_back(foundation::ScopedDelegation(scroll, this, &ui::ScrollView::setDelegate));
        scroll->setBounces(false);
    }
    mParkingMap->setClipsToBounds(true);
    calculatorScrollView->setContentSize({304, 500});
    // A starting value for reopenLastBubble; showInfoClick replaces it with the button's tag when
    // that tag is within the zone table.
    lastParkingInfoPopupID = 2;
    showInfoClick(*p2Button);
    setUpCalculator();
    setUpBooking();
    setUpPages();
    setUpReminder();
    placeBarControls();
    // The delegate is set before the load begins, so that webViewDidStartLoad can start the page's
    // own indicator.
    delegations.push_back(foundation::ScopedDelegation(infoWebView, this, &web::WebView::setDelegate));
    infoWebView->loadRequest(foundation::URLRequest(localizedString("parking.info.url")));
}

void ParkingViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    hideRealMapView();
    updateView();
    services::Analytics::logEvent("PARKING_SCREEN_OPENED");
}

void ParkingViewController::viewDidAppear(bool animated)
{
    MenuItemViewController::viewDidAppear(animated);
    // The bubble takes its place from the button's frame, which layoutZoneMap may have moved since
    // viewDidLoad, so it is placed again here. Each appearance therefore returns to this button's
    // zone, whichever was open before.
    if (p2Button)
        showInfoClick(*p2Button);
}

void ParkingViewController::setUpBubbleCaptions()
{
    mPerHour->setText(localizedString("parking.perhour"));
    mPerDay->setText(localizedString("parking.perday"));
    mPerWeek->setText(localizedString("parking.perweek"));
    mPerTwoWeek->setText(localizedString("parking.pertwoweek"));
    mPerThreeWeek->setText(localizedString("parking.perthreeweek"));
}

void ParkingViewController::setUpBooking()
{
    onlineBookingButton->setTitle(localizedString("parking.onlinebooking"), ui::ControlStateNormal);
    onlineBookingLabel->setText(localizedString("parking.onlinebooking.note"));
}

void ParkingViewController::setUpPages()
{
    subViewsMutableArray = {infoSubScreenView, parkingLocationReminderView};
    auto& pages = *parkingSubScreensScrollView;
    pages.setPagingEnabled(true);
    pages.setScrollsToTop(false);
    delegations.push_back(foundation::ScopedDelegation(parkingSubScreensScrollView, this, &ui::ScrollView::setDelegate));
    const ui::Size size = pages.frame().size;
    // Room for two pages side by side; layoutPages sets it again once the final size is known.
    pages.setContentSize({size.width * 2, size.height});
}

void ParkingViewController::placeBarControls()
{
    const double width = ui::Screen::main().bounds().size.width;
    ui::Rect done = pickerDoneButton->frame();
    // Placed from the right edge of the screen inwards: on a screen 375 pt wide, a 60 pt button
    // starts at 315 and the divider ends there. The indicator stands 18 pt from the edge, so one
    // 20 pt wide starts at 337.
    done.origin.x = width - done.size.width;
    pickerDoneButton->setFrame(done);
    ui::Rect divider = pickerDoneDivider->frame();
    divider.origin.x = done.origin.x - divider.size.width;
    pickerDoneDivider->setFrame(divider);
    ui::Rect indicator = loadingIndicator->frame();
    indicator.origin.x = width - 18 - indicator.size.width;
    loadingIndicator->setFrame(indicator);
}

// --- Layout ---------------------------------------------------------------------------------------

void ParkingViewController::viewDidLayoutSubviews()
{
    MenuItemViewController::viewDidLayoutSubviews();
    layoutPages();
}

void ParkingViewController::layoutPages()
{
    // A layout pass may come before the outlets are connected.
    if (!parkingSubScreensScrollView)
        return;
    const ui::Size size = parkingSubScreensScrollView->frame().size;
    const double w = std::floor(size.width), h = std::floor(size.height);
    infoSubScreenView->setFrame({0, 0, w, h});
    // The reminder starts where the first page ends, which is the offset that a tab tagged 1
    // scrolls to.
    parkingLocationReminderView->setFrame({w, 0, w, h});
    parkingSubScreensScrollView->setContentSize({2 * w, h});
    layoutZoneMap(w, h);
}

void ParkingViewController::layoutZoneMap(double w, double h)
{
    // Narrow screens keep the button frames of the layout and only get a fixed scrolling area.
    if (ui::Screen::main().bounds().size.width <= 320) {
        mParkingMap->setContentSize({304, 532});
        return;
    }
    const ui::Rect picture{0, 0, w, w * MapPictureRatio};
    parkingMapImageView->setFrame(picture);
    // Only the height follows the picture; the content width stays as it was.
    mParkingMap->setContentSize({mParkingMap->contentSize().width, picture.size.height});
    hideInfoButton->setFrame(picture);
    for (const auto& fraction : ButtonFractions) {
        ui::Button* button = zoneButton(fraction.tag);
        if (!button)
            continue;
        ui::Rect frame = button->frame();
        // Only the corner moves, the button's size is kept. On a page of 400 by 600, tag 2 goes to
        // x 242, y 289.8. The y fraction is of the page's height, not of the picture's.
        frame.origin = {w * fraction.x, h * fraction.y};
        button->setFrame(frame);
    }
}

// --- Bubble ---------------------------------------------------------------------------------------

ui::Button* ParkingViewController::zoneButton(int tag) const
{
    // Tags have gaps: 8 and 9, for example, match no button and give null, so callers must test
    // the result.
    switch (tag) {
    case 0: return p0Button.get();
    case 1: return p1Button.get();
    case 2: return p2Button.get();
    case 3: return p3Button.get();
    case 4: return p4Button.get();
    case 5: return p5Button.get();
    case 6: return p6Button.get();
    case 7: return p7Button.get();
    case 10: return p10Button.get();
    case 11: return p11Button.get();
    case ShortTermTag: return parkingButton.get();
    default: return nullptr;
    }
}

void ParkingViewController::showInfoClick(ui::Button& sender)
{
    const int t = sender.tag();
    // The tag is used as an index into the zone table, so one outside it is ignored and the bubble
    // stays as it was.
    if (t < 0 || std::size_t(t) >= mZoneTable->details().size())
        return;
    const ParkingInfoPoint& zone = mZoneTable->zone(std::size_t(t));
    ui::View& bubble = *parkingInfo;
    lastParkingInfoPopupID = t;

    auto* title = labelWithTag(bubble, 20);
    title->setText(zone.mTitle);
    title->setHidden(false);
    ui::Rect distanceFrame = mDistance->frame();
    // The distance label starts 2 pt after the title's text and keeps its right edge. With the
    // title at 10, its text 60 wide and the right edge at 200, the label starts at 72 and is 128
    // wide. A title that reaches past the edge gives width 0, not a negative one.
    const double right = distanceFrame.maxX();
    distanceFrame.origin.x = title->frame().origin.x + ui::TextMeasure::lineWidth(zone.mTitle, title->font()) + 2;
    distanceFrame.size.width = std::max(0.0, right - distanceFrame.origin.x);
    mDistance->setFrame(distanceFrame);

    // One bubble serves every zone, so what the short-term case changes is first put back: 120 and
    // 121 hidden, 123 to 125 shown.
    setTagHidden(bubble, 120, true);
    setTagHidden(bubble, 121, true);
    for (int tag : {123, 124, 125})
        setTagHidden(bubble, tag, false);
    setTagText(bubble, 125, localizedString("parking.elkar"));
    setTagText(bubble, 124, localizedString("parking.elkar.note"));
    mDistance->setHidden(t == 0 || t == 7);

    const std::array<ui::Label*, 5> captions{mPerHour.get(), mPerDay.get(), mPerWeek.get(), mPerTwoWeek.get(),
                                             mPerThreeWeek.get()};
    // Both arrays run in the same order as tags 22 to 26, from the hour to three weeks; a change
    // to one must be made in the others.
    const std::array<const std::string*, 5> prices{&zone.mPerHour, &zone.mPerDay, &zone.mPerWeek, &zone.mPerTwoWeek,
                                                   &zone.mPerThreeWeek};
    // Tag 11 shows a note in place of prices, and the short-term car park shows two texts of its
    // own in place of title and prices.
    const bool showsPrices = t != 11 && t != ShortTermTag;
    for (int i = 0; i < 5; ++i) {
        setTagText(bubble, 22 + i, showsPrices ? *prices[std::size_t(i)] : std::string());
        setTagHidden(bubble, 22 + i, !showsPrices);
        captions[std::size_t(i)]->setHidden(!showsPrices);
    }
    if (showsPrices) {
        mDistance->setText(zone.mPlace + " - " + zone.mDistance);
    } else if (t == 11) {
        mDistance->setText(localizedString("parking.p6.note"));
    } else {
        mDistance->setText("");
        title->setHidden(true);
        setTagText(bubble, 120, localizedString("parking.korttidsparkering"));
        setTagText(bubble, 121, localizedString("parking.korttidsparkering.note"));
        setTagHidden(bubble, 120, false);
        setTagHidden(bubble, 121, false);
        for (int tag : {123, 124, 125})
            setTagHidden(bubble, tag, true);
    }

    // These zones get the low bubble without the two elCar labels. For ShortTermTag neither branch
    // runs and the labels are left as they are.
    const bool small = t == 0 || t == 3 || t == 4 || t == 5 || t == 7;
    if (small) {
        elCarTitle->setHidden(true);
        elCarText->setHidden(true);
    } else if (t != ShortTermTag) {
        elCarTitle->setHidden(false);
        elCarText->setHidden(false);
    }
    const double ph = small ? 106 : 166;
    auto* background = dynamic_cast<ui::ImageView*>(bubble.viewWithTag(1000));
    // The background is higher than the bubble's own frame, by 12 pt for the low one and 7 pt for
    // the high one. Setting the whole frame also undoes the shift that the cases hanging below a
    // button make further down.
    background->setFrame({0, 0, bubble.frame().size.width, small ? 118.0 : 173.0});

    const ui::Rect b = sender.frame();
    const double pw = bubble.frame().size.width;
    // Centres the bubble on the button, cut to whole points: a button at x 200, 40 wide, and a
    // bubble 240 wide give 100. `above` puts the bubble's foot at the button's middle: with y 300,
    // height 40 and a 166 pt bubble it is 154, and 154 + 166 is 320.
    const double k = std::trunc(b.origin.x + b.size.width / 2 - pw / 2);
    const double above = std::trunc(b.origin.y + b.size.height / 2 - ph);
    std::string picture = "parking_info_iphone.png";
    ui::Point origin;
    switch (t) {
    // This button lies near the left edge, where a centred bubble would run off the page: at x
    // 21.75, 30 wide, a 200 pt bubble gives k = -63, and the shift brings it to 11. Case 7, near
    // the right edge, is shifted the other way.
    case 5:
        picture = "parking_info_iphone_P5.png";
        origin = {k + 74, above - 6};
        break;
    case 7:
        picture = "parking_info_iphone_P7.png";
        origin = {k - 75, above - 6};
        break;
    case 3:
    case 4:
        origin = {k + 1, above - 6};
        break;
    // These buttons are near the top of the map with little room above them, so the bubble hangs
    // from the button's lower edge instead.
    case 0:
    case 10:
    case ShortTermTag: {
        picture = "P10_bubble.png";
        ui::Rect frame = background->frame();
        frame.origin = {2, -14};
        background->setFrame(frame);
        origin = {k - 2, b.origin.y + b.size.height};
        break;
    }
    default:
        origin = {k + 1, above};
        break;
    }
    background->setImage(ui::Image::imageNamed(picture));
    bubble.setFrame({origin.x, origin.y, pw, ph});
    // Raised above its sibling views, so that none of them covers it.
    if (auto* parent = bubble.superview())
        parent->bringSubviewToFront(&bubble);
    ui::Animation::animate(BubbleDuration, 0, ui::AnimationCurve::EaseInOut, [&bubble] { bubble.setAlpha(1); });
}

void ParkingViewController::hideInfoClick()
{
    if (!parkingInfo)
        return;
    ui::View& bubble = *parkingInfo;
    // Only the opacity changes. The texts and lastParkingInfoPopupID stay, so reopenLastBubble can
    // bring the same zone back.
    ui::Animation::animate(BubbleDuration, 0, ui::AnimationCurve::EaseInOut, [&bubble] { bubble.setAlpha(0); });
}

void ParkingViewController::reopenLastBubble()
{
    // Goes through showInfoClick, so the bubble is filled afresh from the zone table and shows its
    // present contents.
    if (auto* button = zoneButton(lastParkingInfoPopupID))
        showInfoClick(*button);
}

// --- Pages and tabs -------------------------------------------------------------------------------

void ParkingViewController::customizeTabBar()
{
    setTabPage(0);
    static constexpr TabPages::ItemLook looks[] = {
        {"parking.tab.info", "parking_4_tab_item_info", "parking_4_tab_item_info_selected"},
        {"parking.tab.position", "parking_2_tab_item_locate", "parking_2_tab_item_locate_selected"},
    };
    const auto& items = tabBar->items();
    // Stops at the shorter of the two lists, so a bar with fewer items is not read past its end.
    for (std::size_t i = 0; i < items.size() && i < 2; ++i)
        TabPages::dress(*items[i], looks[i], 12);
}

void ParkingViewController::setTabPage(int page)
{
    if (tabBar)
        TabPages::select(*tabBar, page);
}

void ParkingViewController::didSelectItem(ui::TabBar&, ui::TabBarItem& item)
{
    // Set before the animated scroll, so that scrollViewDidScroll ignores the offsets on the way
    // and does not put the selection back to the page being left.
    isPageControlUsed = true;
    const double width = parkingSubScreensScrollView->frame().size.width;
    parkingSubScreensScrollView->setContentOffset({width * double(item.tag()), 0}, true);
}

void ParkingViewController::changePage()
{
    hidePickerView();
    const double width = parkingSubScreensScrollView->frame().size.width;
    // With no item selected, the first page is shown.
    const long tag = tabBar->selectedItem() ? tabBar->selectedItem()->tag() : 0;
    parkingSubScreensScrollView->setContentOffset({width * double(tag), 0}, true);
    isPageControlUsed = true;
}

void ParkingViewController::scrollViewWillBeginDragging(ui::ScrollView&)
{
    // A finger now leads, so the tab bar follows the scrolling again. Dragging the map or the
    // calculator also comes here and closes the bubble.
    isPageControlUsed = false;
    hideInfoClick();
}

void ParkingViewController::scrollViewDidScroll(ui::ScrollView&)
{
    if (isPageControlUsed || !parkingSubScreensScrollView)
        return;
    const double width = parkingSubScreensScrollView->frame().size.width;
    if (width <= 0)
        return;
    // The offset is read from the pages and not from the sender, so scrolling the map or the
    // calculator does not change the page worked out here.
    const double x = parkingSubScreensScrollView->contentOffset().x;
    // Rounds to the nearer page, turning over at half a width. At width 375, offset 150 gives
    // floor(-0.1) + 1 = 0 and offset 200 gives floor(0.03) + 1 = 1.
    const int page = int(std::floor((x - width / 2) / width)) + 1;
    setTabPage(page);
}

void ParkingViewController::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    isPageControlUsed = false;
}

// --- Links and pages ------------------------------------------------------------------------------

std::string ParkingViewController::onlineBookingURL()
{
    std::string host = FeedConfiguration::value("ParkingBookingHost");
    // The query adds its own "/", so a configured host may end in none, one or several. An empty
    // value ends the loop at once.
    while (host.ends_with('/'))
        host.pop_back();
    const std::string domain = FeedConfiguration::value("OperatorGroupDomain");
    // The domain comes from the configuration and is escaped, so that a character such as "&"
    // cannot start another parameter.
    return host + "/?utm_source=" + foundation::escapeQueryComponent(domain) + "&utm_medium=QXA&utm_campaign=venstremeny";
}

void ParkingViewController::onlineBookingPressed()
{
    ui::Application::shared().openURL(onlineBookingURL());
}

void ParkingViewController::meldingClick()
{
    auto message = std::make_shared<MessageViewController>("MessageView", "message.parking", ui::Rect{30, 343, 240, 47});
    presentViewController(message, true);
}

void ParkingViewController::webViewDidStartLoad(web::WebView&)
{
    infoWebLoadingIndicator->startAnimating();
}

void ParkingViewController::webViewDidFinishLoad(web::WebView&)
{
    infoWebLoadingIndicator->stopAnimating();
}

void ParkingViewController::didFailLoadWithError(web::WebView&, const foundation::Error&)
{
    // A failed load has to stop the indicator as well, or it would go on turning over an empty
    // page.
    infoWebLoadingIndicator->stopAnimating();
}

// --- Text fields ----------------------------------------------------------------------------------

bool ParkingViewController::textFieldShouldBeginEditing(ui::TextField* textField)
{
    // Returning false keeps the field from taking the keyboard, so a picker can stand in for it;
    // only the note field is typed into. A field with any other tag cannot be edited.
    switch (textField->tag()) {
    case FromFieldTag:
    case TillFieldTag:
        // The keyboard may still be open from the note field, so it is closed before the picker
        // comes up.
        stopKeyboard();
        // Both date fields share one picker. It is given the field's present date, and its tag
        // then tells which of the two it is set for.
        parkingCalculatorDatePicker->setDate(textField->tag() == FromFieldTag ? fromDateAndTimeDate : tillDateAndTimeDate);
        parkingCalculatorDatePicker->setTag(textField->tag());
        showPickerView(true);
        return false;
    case NoteFieldTag:
        // The reverse case: an open picker makes way for the keyboard.
        hidePickerView();
        return true;
    case ZoneFieldTag:
        stopKeyboard();
        showPickerView(false);
        return false;
    default:
        return false;
    }
}
