/*
 * Drives the tablet's parking pane: it sends the price requests, puts their answers into table
 * rows and handles the date picker, the popovers and the two pages. awakeFromNib builds the rows
 * once; later replies change their price fields in place and reload the table concerned. Both
 * price clients report to this view, and authorizedWithData tells their replies apart by content.
 * The count of open requests is kept in mCalculator, so that object must exist before the first
 * request is sent. The picker's tag says which date field it serves, with 0 for none.
 */
#include "transport/iPadParkingView.h"

#include "core/QXAPopOverController.h"
#include "core/TableViewCellColors.h"
#include "core/TextFieldBackground.h"
#include "info/iPadMessageViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "transport/IPadParkingPriceTableViewCell.h"
#include "transport/ParkingCalculator.h"
#include "transport/ParkingViewController.h"
#include "transport/ParkingZoneTable.h"
#include "transport/ProxyService.h"
#include "transport/SoapRequest.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using foundation::localizedString;

namespace {

void post(const char* name)
{
    foundation::NotificationCenter::defaultCenter().post(name);
}

} // namespace

iPadParkingView::iPadParkingView(ui::Rect frame)
    : ui::View(frame)
{
}

// Here, where the services it owns are complete types.
iPadParkingView::~iPadParkingView() = default;

std::shared_ptr<iPadParkingView> iPadParkingView::loadFromNib()
{
    // The builder must be registered before the layout is loaded. The result is null if the
    // layout's first object is not this pane.
    registeriPadParkingViewNib();
    return std::dynamic_pointer_cast<iPadParkingView>(ui::Nib::loadFirst("iPadParkingView", nullptr));
}

// --- Set-up ---------------------------------------------------------------------------------------

void iPadParkingView::awakeFromNib()
{
    registeriPadParkingCellNib();
    registerIPadParkingPriceTableViewCellNib();
    // Both objects come before the first request: the count is stored in the calculator, and
    // setActiveRequestsCount does nothing without it.
    mZoneTable = std::make_unique<ParkingZoneTable>(ParkingZoneTable::Store::tablet());
    mCalculator = std::make_unique<ParkingCalculator>(CarParks);
    mIsRequireToUpdate = true;
    setActiveRequestsCount(0);
    reloadParkingInfoFromSOAP();
    for (auto* field : {fromDateAndTimeTextField.get(), tillDateAndTimeTextField.get()})
        TextFieldBackground::addBackground(*field);
    buildRows();
    labelAirport->setText(localizedString("parking.airport"));
    // Reads upwards in a strip 20 points wide and 390 high, 8 points from the left edge.
    labelAirport->setQuarterTurns(1);
    labelAirport->setFrame({8, labelAirport->frame().origin.y, 20, 390});
    setUpRemark();
    setUpHeaders();
    table->reloadData();
    parkingPricesTableView->reloadData();
    setUpDates();
    setUpTexts();

    const ui::Size pages = parkingSubScreensScrollView->bounds().size;
    // Two pages wide and just one page high, so the scroller moves sideways between the map and
    // the calculator.
    parkingSubScreensScrollView->setContentSize({2 * pages.width, pages.height});
    parkingSubScreensScrollView->setScrollsToTop(false);
    delegations.push_back(foundation::ScopedDelegation(parkingSubScreensScrollView, this, &ui::ScrollView::setDelegate));
    setSubScreensScrollView();
}

// Makes the rows of both tables in RowZones order, with NoPrice in each price field until a reply
// arrives. It also fills mZoneIndex for rowForZone.
void iPadParkingView::buildRows()
{
    const std::string none(ParkingZoneTable::NoPrice);
    mArrayData.clear();
    mPricesForTable.clear();
    mZoneIndex.clear();
    for (std::size_t row = 0; row < std::size(RowZones); ++row) {
        // Row and zone position differ at the end of the list: row 8 holds position 10, so its
        // zone is "P10" and mZoneIndex["P10"] is 8.
        const std::size_t position = RowZones[row];
        const std::string zone = "P" + std::to_string(position);
        // A position without calculator texts shows the NoPrice text as its type and access.
        const auto [type, access] =
            ParkingZoneTable::calculatorRowTexts(position).value_or(ParkingZoneTable::RowTexts{none, none});
        mArrayData.push_back({{"zone", zone}, {"type", type}, {"access", access}, {"hour", none}, {"day", none},
                              {"week1", none}, {"week2", none}, {"week3", none}});
        mPricesForTable.push_back({{"zone", zone}, {"type", type}, {"access", access}, {"price", none}});
        mZoneIndex[zone] = int(row);
    }
}

void iPadParkingView::setUpRemark()
{
    const std::string remark = localizedString("parking.remark");
    ui::TextAttributes plain;
    plain.font = ui::Font::fontWithName("HelveticaNeue", 11);
    ui::AttributedString text(remark, plain);
    ui::TextAttributes bold;
    bold.font = ui::Font::fontWithName("HelveticaNeue-Bold", 11);
    // Up to three phrases of the remark are set bold by looking them up in the translated text.
    // Just the first occurrence is marked, and a phrase that is empty or not found leaves the
    // remark plain there.
    for (int n = 1; n <= 3; ++n) {
        const std::string part = localizedString("parking.remark.bold_part." + std::to_string(n));
        if (part.empty())
            continue;
        if (auto at = remark.find(part); at != std::string::npos)
            text.addAttributes(bold, {at, part.size()});
    }
    labelRemark->setAttributedText(std::move(text));
}

void iPadParkingView::setUpHeaders()
{
    const char* zoneKeys[] = {"parking.header.zone",    "parking.header.type",     "parking.header.access",
                              "parking.header.perhour", "parking.header.perday",   "parking.header.per1week",
                              "parking.header.per2weeks", "parking.header.per3weeks"};
    const char* priceKeys[] = {"parking.header.zone", "parking.header.type", "parking.header.access",
                               "parking.header.price"};
    // Key i goes to the label tagged i + 1, the same numbering as in the rows:
    // "parking.header.price" at index 3 fills tag 4. Tags without a label are skipped.
    auto fill = [](ui::View& header, const char* const* keys, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (auto* label = dynamic_cast<ui::Label*>(header.viewWithTag(int(i) + 1)))
                label->setText(localizedString(keys[i]));
    };
    fill(*viewHeader, zoneKeys, std::size(zoneKeys));
    fill(*parkingPricesHeaderView, priceKeys, std::size(priceKeys));
}

void iPadParkingView::setUpDates()
{
    // One reading of the clock serves all three dates, so the default start equals the picker's
    // minimum exactly. The default end is 90000 - 86400 = 3600 seconds after it.
    const foundation::Date now = foundation::Date::now();
    // The stay is the airport's: picker, fields and requests all use its zone.
    parkingCalculatorDatePicker->setTimeZone(ParkingCalculator::zone());
    parkingCalculatorDatePicker->setDatePickerMode(ui::DatePickerMode::DateAndTime);
    parkingCalculatorDatePicker->setMinimumDate(now.addingTimeInterval(StartAhead));
    // 0 is neither field tag (21 and 22), so the picker serves no field until one is tapped.
    parkingCalculatorDatePicker->setTag(0);
    fromDateAndTimeDate = now.addingTimeInterval(StartAhead);
    tillDateAndTimeDate = now.addingTimeInterval(EndAhead);
    showDate(FromFieldTag);
    showDate(TillFieldTag);
}

void iPadParkingView::setUpTexts()
{
    generatePricesButton->setTitle(localizedString("parking.generate.prices.button.title"), ui::ControlStateNormal);
    parkingCalculatorHintLabel->setText(localizedString("parking.prices.calculator.hint"));
    onlineBookingButton->setTitle(localizedString("parking.onlinebooking"), ui::ControlStateNormal);
    onlineBookingLabel->setText(localizedString("parking.onlinebooking.note"));
}

void iPadParkingView::setSubScreensScrollView()
{
    ui::Rect frame = parkingCalculatorView->frame();
    // The page is moved on from where it stands: with a scroller 400 points wide, x goes from 0 to
    // 400. Call this once per layout, since a second call would move it another page.
    frame.origin.x += parkingSubScreensScrollView->bounds().size.width;
    parkingCalculatorView->setFrame(frame);
}

// Writes the stored date into the field with this tag; another tag, such as the idle 0, changes
// nothing.
void iPadParkingView::showDate(int tag)
{
    if (tag == FromFieldTag)
        fromDateAndTimeTextField->setText(ParkingCalculator::dateFieldText(fromDateAndTimeDate));
    else if (tag == TillFieldTag)
        tillDateAndTimeTextField->setText(ParkingCalculator::dateFieldText(tillDateAndTimeDate));
}

int iPadParkingView::rowForZone(const std::string& zone) const
{
    auto found = mZoneIndex.find(zone);
    return found == mZoneIndex.end() ? -1 : found->second;
}

// --- Services and the count -----------------------------------------------------------------------

void iPadParkingView::reloadParkingInfoFromSOAP()
{
    // A replaced client keeps its delegate until its open requests end: each of them still reports
    // once and is counted off once, so the count can come back to 0.
    for (auto* service : {&mPriceListService, &mCalculatorService})
        if (*service && (*service)->openRequestCount() > 0)
            mRetiredServices.push_back(std::move(*service));
    // The clients moved out above left empty pointers. A client without open requests is still in
    // place and is destroyed when its successor is assigned below.
    const std::string user = ProxyService::userName();
    const std::string password = ProxyService::password();
    mPriceListService = std::make_unique<ProxyService>(ProxyService::priceListURL(), user, password, this);
    mPriceListService->setLogging(true);
    mLastRequest = ParkingZoneTable::requestPriceList(*mPriceListService);
    // Counted after the price list is asked for; the matching count-off comes from requestEnded,
    // when this client reports back.
    requestSent();
    // This client is made ready here but sends nothing until generatePrices uses it.
    mCalculatorService = std::make_unique<ProxyService>(ProxyService::calculatorURL(), ProxyService::CalculatorNamespace,
                                                        user, password, this);
    mCalculatorService->setLogging(true);
}

int iPadParkingView::activeRequestsCount() const
{
    // Reads 0 before awakeFromNib has made the calculator.
    return mCalculator ? mCalculator->activeRequestsCount() : 0;
}

// Sets the count by handing the calculator the difference to its present value: from 2 to 3 passes
// 1, from 3 to 2 passes -1. The start notice goes out for any result but 0, also when the count
// falls.
void iPadParkingView::setActiveRequestsCount(int count)
{
    if (!mCalculator)
        return;
    count = std::max(count, 0);
    {
        // The lock covers reading the old count and applying the difference. It ends before the
        // notice is posted, because an observer that set the count again would otherwise block on
        // this non-recursive mutex.
        std::lock_guard lock(mCountLock);
        mCalculator->requestSent(count - mCalculator->activeRequestsCount());
    }
    if (count != 0)
        post(RequestsStartedNotification);
}

void iPadParkingView::requestSent()
{
    setActiveRequestsCount(activeRequestsCount() + 1);
}

// Each way a request can end, by reply, failure or disconnection, comes through here once. With 3
// open the count becomes 2 and the loaded notice waits; with 1 open it becomes 0 and the notice is
// posted.
void iPadParkingView::requestEnded()
{
    releaseFinishedClients();
    const int count = activeRequestsCount();
    // An end without a counted request must not post the loaded notice a second time.
    if (count <= 0)
        return;
    setActiveRequestsCount(count - 1);
    if (count == 1)
        post(RequestsLoadedNotification);
}

void iPadParkingView::releaseFinishedClients()
{
    // Safe inside a reply: the reporting request has ended and keeps its handler itself.
    std::erase_if(mRetiredServices, [](const auto& service) { return service->openRequestCount() == 0; });
}

// --- Replies --------------------------------------------------------------------------------------

void iPadParkingView::authorizedWithData(const std::vector<ProxyRow>& rows)
{
    // An empty reply is neither kind: the tables stay as they are.
    if (ParkingCalculator::isCalculatorReply(rows)) {
        // The calculator's rows leave mIsRequireToUpdate alone, since they say nothing about the
        // price list.
        mCalculator->applyReply(rows);
        showCalculatorPrices();
    } else if (!rows.empty()) {
        // Cleared here alone, by a price list that has rows.
        mIsRequireToUpdate = false;
        mZoneTable->applyPriceList(rows);
        showZonePrices();
    }
    // An empty reply ends its request too, so it is counted off like the others.
    requestEnded();
}

void iPadParkingView::failedWithReason(const std::string&)
{
    foundation::logError("failedWithReason", "SOAP is FAILED!");
    // A failure of either client arrives here. The zone table falls back to its stored prices and
    // is shown again, and the flag marks the price list as still to be fetched.
    mIsRequireToUpdate = true;
    mZoneTable->applyStoredFallback();
    showZonePrices();
    requestEnded();
}

void iPadParkingView::disconnected()
{
    requestEnded();
}

void iPadParkingView::showZonePrices()
{
    // The loop stays within both the rows and RowZones, so it does nothing before buildRows has
    // run. Row 8 takes the prices of position 10, as buildRows laid it out.
    for (std::size_t row = 0; row < mArrayData.size() && row < std::size(RowZones); ++row) {
        const ParkingInfoPoint& zone = mZoneTable->zone(RowZones[row]);
        auto& shown = mArrayData[row];
        shown["hour"] = zone.mPerHour;
        shown["day"] = zone.mPerDay;
        shown["week1"] = zone.mPerWeek;
        shown["week2"] = zone.mPerTwoWeek;
        shown["week3"] = zone.mPerThreeWeek;
    }
    // Cells copy the texts into their labels, so changed rows show after a reload.
    if (table)
        table->reloadData();
}

void iPadParkingView::showCalculatorPrices()
{
    // Prices are looked up by zone position, not by row number, in the same order as the zone
    // table.
    for (std::size_t row = 0; row < mPricesForTable.size() && row < std::size(RowZones); ++row)
        mPricesForTable[row]["price"] = mCalculator->price(RowZones[row]);
    if (parkingPricesTableView)
        parkingPricesTableView->reloadData();
}

// --- Actions --------------------------------------------------------------------------------------

void iPadParkingView::generatePrices()
{
    // Closes the picker first and sets its tag to 0, so the run works with the two dates already
    // stored.
    showPickerForField(nullptr);
    // The run clears the prices and takes the last run's open requests off the count.
    mCalculator->generatePrices(*mCalculatorService, fromDateAndTimeDate, tillDateAndTimeDate);
    releaseFinishedClients();
    // Shown at once, so that the prices of the last run disappear while the new requests are open.
    showCalculatorPrices();
    // Each request sent raised the count, which is never 0 after a send: one start notice each.
    for (std::size_t sent = 0; sent < mCalculator->zones().size(); ++sent)
        post(RequestsStartedNotification);
}

void iPadParkingView::onOnlineBookingButtonPressed()
{
    ui::Application::shared().openURL(ParkingViewController::onlineBookingURL());
}

void iPadParkingView::buttonInfoPressed()
{
    auto page = std::make_shared<iPadMessageViewController>("iPadMessageView", "parking", InfoLinkFrame);
    // Each press makes a new page and controller. An open popover is closed without animation
    // before its controller is replaced.
    if (mInfoPopover)
        mInfoPopover->dismissPopoverAnimated(false);
    mInfoPopover = std::make_shared<QXAPopOverController>(page);
    mInfoPopover->setPopoverContentSize(page->view()->frame().size);
    mInfoPopoverDelegation = foundation::ScopedDelegation(mInfoPopover, this, &QXAPopOverController::setDelegate);
    // A frame is given in its superview's coordinates, so the superview is passed along with it.
    mInfoPopover->presentPopoverFromRect(buttonInfo->frame(), *buttonInfo->superview(), ui::PopoverArrowDirectionRight,
                                         true);
}

void iPadParkingView::newDatePicked()
{
    // The tag chosen in showPickerForField decides which date the picker changes. With tag 0
    // neither date is touched and showDate does nothing.
    const int tag = parkingCalculatorDatePicker->tag();
    if (tag == FromFieldTag)
        fromDateAndTimeDate = parkingCalculatorDatePicker->date();
    else if (tag == TillFieldTag)
        tillDateAndTimeDate = parkingCalculatorDatePicker->date();
    showDate(tag);
}

void iPadParkingView::showPickerFromField(ui::TextField* field)
{
    // A second tap on the same field hides the picker; a tap on the other field moves it there. A
    // null field takes the other branch and hides it too.
    if (field && parkingCalculatorDatePicker->tag() == field->tag())
        showPickerForField(nullptr);
    else
        showPickerForField(field);
}

void iPadParkingView::showPickerForField(ui::TextField* field)
{
    if (!field) {
        // The tag is reset here as well as on dismissal, so the next tap on either field opens the
        // picker again.
        parkingCalculatorDatePicker->setTag(0);
        if (mDatePopover)
            mDatePopover->dismissPopoverAnimated(true);
        return;
    }
    ui::DatePicker& picker = *parkingCalculatorDatePicker;
    picker.setHidden(false);
    // Tag and date change together: newDatePicked stores the picker's date under this tag, so a
    // date left from the other field must not stay in it.
    picker.setTag(field->tag());
    picker.setDate(field->tag() == TillFieldTag ? tillDateAndTimeDate : fromDateAndTimeDate);
    // The date popover is built once and kept. When it exists it is closed without animation, so
    // that it can be presented again at the other field.
    if (mDatePopover) {
        mDatePopover->dismissPopoverAnimated(false);
    } else {
        auto content = std::make_shared<ui::ViewController>();
        auto holder = std::make_shared<ui::View>(picker.bounds());
        holder->setBackgroundColor(ui::Color::rgb255(230, 230, 230));
        // The picker moves from the layout into the popover's holder. Its frame loses its position
        // on the page, which would otherwise place it off the holder's corner.
        picker.setFrame(picker.bounds());
        holder->addSubview(parkingCalculatorDatePicker);
        content->setView(holder);
        mDatePopover = std::make_shared<QXAPopOverController>(content);
        mDatePopover->setPopoverContentSize(picker.bounds().size);
        mDatePopoverDelegation = foundation::ScopedDelegation(mDatePopover, this, &QXAPopOverController::setDelegate);
        // Taps on these views reach them while the popover is open, so one tap can switch fields,
        // hide the picker or start the price run.
        mDatePopover->setPassthroughViews({fromDateAndTimeTextField, tillDateAndTimeTextField, generatePricesButton});
    }
    mDatePopover->presentPopoverFromRect(field->frame(), *field->superview(), ui::PopoverArrowDirectionDown, true);
}

void iPadParkingView::popoverControllerDidDismissPopover(ui::PopoverController* popoverController)
{
    // The date popover is kept for the next tap and just its tag is reset; without that, the next
    // tap on the same field would count as a request to hide it. The info popover is dropped, as
    // each press makes a new one.
    if (popoverController == mDatePopover.get())
        parkingCalculatorDatePicker->setTag(0);
    else if (popoverController == mInfoPopover.get())
        mInfoPopover.reset();
}

bool iPadParkingView::textFieldShouldBeginEditing(ui::TextField* textField)
{
    showPickerFromField(textField);
    // Refusing to edit leaves the field as a plain switch for the picker.
    return false;
}

// --- Tables and pages -----------------------------------------------------------------------------

int iPadParkingView::numberOfRowsInSection(ui::TableView& tableView, int)
{
    // The two tables share this source and are told apart by address; any table but the
    // calculator's gets the zone rows.
    return int(&tableView == parkingPricesTableView.get() ? mPricesForTable.size() : mArrayData.size());
}

std::shared_ptr<ui::TableViewCell> iPadParkingView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          ui::IndexPath indexPath)
{
    const std::size_t row = std::size_t(indexPath.row);
    std::shared_ptr<ui::TableViewCell> cell;
    if (&tableView == parkingPricesTableView.get()) {
        auto priceCell = tableView.dequeueReusableCell<IPadParkingPriceTableViewCell>(IPadParkingPriceTableViewCell::Identifier);
        if (!priceCell)
            priceCell = std::dynamic_pointer_cast<IPadParkingPriceTableViewCell>(
                ui::Nib::loadFirst(IPadParkingPriceTableViewCell::NibName, this));
        if (!priceCell)
            return std::make_shared<ui::TableViewCell>();
        // The cell receives a pointer into the row vector, not a copy. The vectors must therefore
        // not grow or be rebuilt while cells show their rows; changing the fields of a row in
        // place is fine.
        priceCell->setData(row < mPricesForTable.size() ? &mPricesForTable[row] : nullptr);
        cell = priceCell;
    } else {
        auto zoneCell = tableView.dequeueReusableCell<iPadParkingCell>(iPadParkingCell::Identifier);
        if (!zoneCell)
            zoneCell = std::dynamic_pointer_cast<iPadParkingCell>(ui::Nib::loadFirst(iPadParkingCell::NibName, this));
        // If the layout does not give this cell type, an empty cell is returned, because the table
        // needs one.
        if (!zoneCell)
            return std::make_shared<ui::TableViewCell>();
        zoneCell->setData(row < mArrayData.size() ? &mArrayData[row] : nullptr);
        cell = zoneCell;
    }
    // The background view is made once per cell, but its colour is set each time: a cell last used
    // for row 2 may come back for row 5.
    if (!cell->backgroundView())
        cell->setBackgroundView(std::make_shared<ui::View>());
    cell->backgroundView()->setBackgroundColor(row % 2 == 0 ? TableViewCellColors::evenColor()
                                                            : TableViewCellColors::oddColor());
    return cell;
}

std::shared_ptr<ui::View> iPadParkingView::viewForHeaderInSection(ui::TableView& tableView, int)
{
    return &tableView == parkingPricesTableView.get() ? parkingPricesHeaderView : viewHeader;
}

double iPadParkingView::heightForHeaderInSection(ui::TableView& tableView, int section)
{
    // The height is taken from the very header that will be shown, so the two agree; no header
    // gives 0.
    auto header = viewForHeaderInSection(tableView, section);
    return header ? header->frame().size.height : 0;
}

void iPadParkingView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void iPadParkingView::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    // The tables' scrolling arrives here too, since this view is also their delegate, and it must
    // not move the page dot.
    if (&scrollView != parkingSubScreensScrollView.get() || !parkingPageControl)
        return;
    const double width = scrollView.bounds().size.width;
    // A scroller not yet laid out has no width to divide by.
    if (width <= 0)
        return;
    // The dot changes halfway between the pages. With a width of 400, offset 199 gives
    // floor(-0.0025) + 1 = 0 and offset 200 gives floor(0) + 1 = 1.
    parkingPageControl->setCurrentPage(int(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1);
}
