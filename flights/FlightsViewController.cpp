/*
 * Shows one day's departures or arrivals, loaded from the feed in hour windows and narrowed by a
 * search text. A load runs from requestWindow through the operation queue to finishedWindow, which
 * reads the list back from StorageManager and may ask for a next window. setDataArray then keeps
 * the full list in mDataArray and, in a later main-thread turn, the filtered rows reach
 * mFilteredData, which the table reads. mCurrentDay, mStart and mFinish describe the window in
 * hand, and the day must be set before the window is worked out. The direction lives in the
 * departures button's selected state.
 */
#include "flights/FlightsViewController.h"

#include "core/CustomColor.h"
#include "core/DataParserRequestsQueue.h"
#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/TitleLabel.h"
#include "core/Utils.h"
#include "flights/BoardWindow.h"
#include "flights/FlightFilter.h"
#include "flights/FlightsCell.h"
#include "flights/FutureFlightsViewController.h"
#include "flights/QXADisplayHelper.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMeasure.h"

#include <unicode/unistr.h>

#include <algorithm>

using foundation::Date;
using foundation::localizedString;

namespace {

constexpr const char* AwakeNotification = "AwakeNotification";
// The day of the last full reload or wake-up, which awakeFromSleep compares with today.
constexpr const char* FlightCurrentDateKey = "FlightCurrentDate";
constexpr double HeaderFadeDuration = 0.4;
constexpr double PickerSlideDuration = 0.4;

int hourNow()
{
    return Utils::getHours(Date::now());
}

bool onSameDeviceDay(Date a, Date b)
{
    // Days are split at the device's midnight: 23:50 and 00:10 fall on different days though
    // twenty minutes apart.
    auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::device());
    auto x = calendar.components(a);
    auto y = calendar.components(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

} // namespace

FlightsViewController::FlightsViewController()
    : MenuItemViewController("FlightsView")
{
    registerFlightsViewNib();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // These observers run from construction on, so the handlers may be called before there is a
    // view and check for it themselves.
    mKeyboardShowToken = center.addObserver(ui::Keyboard::WillShowNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillShow(notice); });
    mKeyboardHideToken = center.addObserver(ui::Keyboard::WillHideNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillHide(notice); });
}

FlightsViewController::~FlightsViewController()
{
    // A feed worker may be inside the completion observer, waiting for the main thread; letting
    // go of that token here would wait for the worker in turn. It is released off the main thread,
    // and the handler finds this screen gone.
    if (mDataToken)
        foundation::dispatchGlobal([token = std::shared_ptr<foundation::ObserverToken>(std::move(mDataToken))] {});
    if (mOperation)
        mOperation->cancel();
}

// --- Hour windows --------------------------------------------------------------------------------

bool FlightsViewController::windowHoldsDay(int fromTime, int toTime, int currentDay, Date now)
{
    // `fromTime` counts back from now and `toTime` forward, so a negative value points the other
    // way. At 10:00, 33 and 0 run from 01:00 yesterday to now and hold yesterday; -23 and 1 would
    // start after they end, which the `from <= to` test refuses.
    Date from = now.addingTimeInterval(-fromTime * 3600.0);
    Date to = now.addingTimeInterval(toTime * 3600.0);
    Date dayStart = Utils::homeDayStart(currentDay, now);
    Date dayEnd = Utils::homeDayStart(currentDay + 1, now);
    return from <= to && from < dayEnd && to >= dayStart;
}

// Also stores the result in mFinish, so mStart and mCurrentDay must be set before the call. At
// hour 10 today with mStart 1 it gives 14 + 1 = 15; on another day it gives 24 + mStart.
int FlightsViewController::getTimeTo()
{
    mFinish = BoardWindow::timeTo(mCurrentDay, hourNow(), mStart);
    return mFinish;
}

// Sets mStart and mFinish for a newly chosen day and returns the window's end. At hour 10,
// tomorrow gives mStart 15 and end 39. Yesterday first gives mStart -33 and mFinish -9; then
// mStart becomes 33 and the returned end 0, while mFinish stays -9 and is what finishedWindow
// tests for a next window.
int FlightsViewController::dayChangeWindowEnd()
{
    int hour = hourNow();
    mStart = mCurrentDay == 0 ? 1 : 24 * mCurrentDay + 1 - hour;
    mFinish = 0;
    int end = getTimeTo();
    if (mCurrentDay < 0) {
        mStart = 33;
        end = 0;
    }
    return end;
}

// --- Appearance ----------------------------------------------------------------------------------

void FlightsViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    mPaging = true;
    if (mTable) {
        mTableDelegation = foundation::ScopedDelegation(mTable, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        mTable->setTableFooterView(nullptr);
    }

    static constexpr std::pair<int, const char*> Texts[] = {
        {1, "flights.title"},  {2, "flights.load.data"},   {11, "flights.time"},    {12, "flights.destination"},
        {13, "flights.flight"}, {14, "flights.gate"},       {15, "flights.remarks"}, {21, "flights.time"},
        {22, "flights.from"},   {23, "flights.flight"},     {24, "flights.belt"},    {25, "flights.remarks"},
        {3, "all"},
    };
    for (auto [tag, key] : Texts) {
        if (auto* label = dynamic_cast<ui::Label*>(view()->viewWithTag(tag)))
            label->setText(localizedString(key));
    }
    _configureSearchBar();

    auto& center = foundation::NotificationCenter::defaultCenter();
    mAwakeToken = center.addObserver(AwakeNotification, nullptr, [this](const auto&) { awakeFromSleep(); });
    // Weak, because these notices can come on another thread while the screen is being freed. It
    // also has to wait until now: in the constructor weak_from_this() is still empty.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mDataToken = center.addObserver(DataOperationDidFinish, nullptr, [weak](const foundation::Notification& notice) {
        auto handle = [&weak, &notice] {
            if (auto self = std::static_pointer_cast<FlightsViewController>(weak.lock()))
                self->dataParserOperationDidFinish(notice);
        };
        // The notice is held by reference, which works only because this call waits until the
        // handler has run.
        foundation::dispatchMainSync(handle);
    });
    mAirportsToken = center.addObserver(QxaAirportsWasLoadedNotification, nullptr, [weak](const auto&) {
        auto reload = [weak] {
            if (auto self = std::static_pointer_cast<FlightsViewController>(weak.lock()))
                self->airportsWereUpdated();
        };
        // Off the main thread nothing waits: the queued copy of `weak` simply finds no screen if
        // it has gone by then.
        if (foundation::RunLoop::isMainThread())
            reload();
        else
            foundation::dispatchMain(reload);
    });

    if (dataContainerView)
        dataContainerView->setBackgroundColor(CustomColor::backgroundColor());
    configDatePicker();
    mSelectedDate = Date::now();
    if (datePickerButton) {
        datePickerButton->setTitle(relateDisplayString(mSelectedDate), ui::ControlStateNormal);
        updateLayoutButton(*datePickerButton);
    }
    if (const auto& title = titleLabel())
        title->setFont(ui::Font::fontWithName("Ardane-Bold", 17.5));
    if (customSearchBarView)
        mSearchBarDelegation = foundation::ScopedDelegation(customSearchBarView, this, &NewCustomSearchBar::setDelegate);
}

void FlightsViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    // Each appearance goes back to today, whatever day was picked before; the search text is kept.
    fullReload();
    services::Analytics::logEvent("FLIGHTS_SCREEN_OPENED");
}

void FlightsViewController::viewWillDisappear(bool animated)
{
    if (mOperation)
        mOperation->cancel();
    refreshHome();
    MenuItemViewController::viewWillDisappear(animated);
}

bool FlightsViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const
{
    return orientation == ui::InterfaceOrientation::Portrait;
}

bool FlightsViewController::isDepartures() const
{
    // Without the button the board counts as arrivals.
    return departuresButton && departuresButton->isSelected();
}

void FlightsViewController::setOperation(std::shared_ptr<LoadFlightsOperation> operation)
{
    // Tested first, or installing the current operation again would cancel it.
    if (operation == mOperation)
        return;
    if (mOperation)
        mOperation->cancel();
    mOperation = std::move(operation);
}

// --- Loading -------------------------------------------------------------------------------------

void FlightsViewController::requestWindow(int fromTime, int toTime)
{
    // Direction and day are fixed in the operation here, so both must be up to date before the
    // call. Its end comes back as a DataOperationDidFinish notice, and finishedWindow hides the
    // spinner once no further window follows.
    auto operation = LoadFlightsOperation::dataParserOperationWithFromTime(fromTime, toTime, isDepartures(), mCurrentDay);
    setOperation(operation);
    DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operation);
    if (mLoading) {
        mLoading->setHidden(false);
        mLoading->startAnimating();
    }
}

void FlightsViewController::fullReload()
{
    // Called for its effect: it loads the view, which connects the outlets used below.
    view();
    if (departuresButton) {
        departuresButton->setTitle(localizedString("departures"), ui::ControlStateSelected);
        departuresButton->setTitle(localizedString("arrivals"), ui::ControlStateNormal);
        updateLayoutButton(*departuresButton);
    }
    if (depHeadersView && arrHeadersView) {
        // Both headers stay unhidden and only their alpha tells them apart, which lets
        // animateHeaders cross-fade them.
        depHeadersView->setHidden(false);
        arrHeadersView->setHidden(false);
        depHeadersView->setAlpha(isDepartures() ? 1 : 0);
        arrHeadersView->setAlpha(isDepartures() ? 0 : 1);
    }
    if (mLoading)
        mLoading->setHidden(true);
    if (mTable)
        mTable->setTableFooterView(nullptr);

    mCurrentDay = 0;
    mStart = 1;
    mFinish = 0;
    mSelectedDate = Date::now();
    mScrollToCurrentTime = false;

    // The stored rows fill the list while the request runs, and are what remains if it fails or
    // there is no connection.
    setDataArray(StorageManager::sharedStorageManager().getFlights(0, isDepartures()));
    if (customSearchBarView)
        customSearchBarView->setText(mFilterString);

    if (foundation::Reachability::isInternetReachable()) {
        mScrollToCurrentTime = true;
        requestWindow(mStart, getTimeTo());
    } else {
        if (mLoading)
            mLoading->setHidden(true);
        if (mTable)
            mTable->reloadData();
        showLoadError();
    }
    // Reached with the flag clear only when offline; online, finishedWindow does the scrolling
    // once the reply has come.
    if (!mScrollToCurrentTime && !mFilteredData.empty())
        scrollToRow(getRowForCurrentDeparture(), true);

    _configureSearchBar();
    if (flightViewDatePicker)
        flightViewDatePicker->setSelectedDate(mSelectedDate);
    if (datePickerButton)
        datePickerButton->setTitle(relateDisplayString(mSelectedDate), ui::ControlStateNormal);
    Utils::setSettings(FlightCurrentDateKey, foundation::Value(Utils::dateFormatter().string(Date::now())));
}

void FlightsViewController::dataParserOperationDidFinish(const foundation::Notification& notification)
{
    if (!foundation::RunLoop::isMainThread()) {
        foundation::dispatchMainSync([this, &notification] { dataParserOperationDidFinish(notification); });
        return;
    }
    // A notice without the success key counts as a failure.
    auto success = notification.userInfo.find(DataOperationSuccessKey);
    finishedWindow(success != notification.userInfo.end() && success->second.boolValue());
}

void FlightsViewController::finishedWindow(bool success)
{
    if (!success) {
        if (mLoading)
            mLoading->setHidden(true);
        showLoadError();
        return;
    }
    int hour = hourNow();
    // At hour 10 today the window (1, 15) compares 11 with 25 % 24 = 1, so none follows; at hour
    // 23 the window (1, 2) compares 0 with 1, so one may.
    mPaging = BoardWindow::pagingAllowed(hour, mStart, mFinish);
    setDataArray(StorageManager::sharedStorageManager().getFlights(mCurrentDay, isDepartures()));

    // Counted before the filter, so a search with few hits does not set off more requests.
    bool nextPage = mDataArray.size() <= 9 && mPaging;
    // On a past day a further window can lie wholly after that day; its reply would empty the day
    // in the whole-day merge. The day-change window, already loaded, is all there is to have.
    if (nextPage && mCurrentDay < 0 && !windowHoldsDay(mFinish, BoardWindow::timeTo(mCurrentDay, hour, mFinish), mCurrentDay,
                                                     Date::now()))
        nextPage = false;

    if (nextPage) {
        // The next window starts where this one ended: at hour 23 today, (1, 2) is followed by (2,
        // 3). The spinner and the scroll flag stay on until the last window.
        mStart = mFinish;
        requestWindow(mStart, getTimeTo());
    } else {
        if (mTable)
            mTable->reloadData();
        if (mLoading)
            mLoading->setHidden(true);
        if (mScrollToCurrentTime && mCurrentDay == 0 && !mFilteredData.empty())
            scrollToRow(getRowForCurrentDeparture(), false);
        // Cleared so that later replies, such as the one after awakeFromSleep, leave the scroll
        // position alone.
        mScrollToCurrentTime = false;
    }
    StorageManager::sharedStorageManager().updateMyFlights();
}

void FlightsViewController::showLoadError()
{
    auto alert = std::make_shared<ui::AlertView>(localizedString("alert.title.error"), localizedString("flights.error"),
                                                 this, std::nullopt, std::vector{localizedString("ok")});
    alert->show();
}

int FlightsViewController::getRowForCurrentDeparture()
{
    Date now = Date::now();
    // Takes the first row scheduled at or after now: at 10:00, rows at 09:10, 09:50 and 10:20 give
    // row 2. Rows without a time are passed over, and row 0 is the answer when none qualifies.
    for (std::size_t row = 0; row < mFilteredData.size(); ++row) {
        auto time = mFilteredData[row]->schedule_time();
        if (time && *time >= now)
            return int(row);
    }
    return 0;
}

void FlightsViewController::scrollToRow(int row, bool animated)
{
    // The table's own count is the limit here, not the size of mFilteredData; in an empty table
    // even row 0 is refused.
    if (mTable && row < mTable->numberOfRowsInSection(0))
        mTable->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0), ui::TableViewScrollPosition::Top, animated);
}

void FlightsViewController::awakeFromSleep()
{
    auto stored = Utils::getSettings(FlightCurrentDateKey);
    auto lastDay = Utils::dateFormatter().date(stored.stringValue());
    Date now = Date::now();
    // With no readable stored date the day counts as changed. Otherwise any difference, also a
    // negative one after the clock was set back, brings a full reload.
    long difference = lastDay ? Utils::differenceInDays(*lastDay, now) : 1;
    Utils::setSettings(FlightCurrentDateKey, foundation::Value(Utils::dateFormatter().string(now)));
    if (difference != 0) {
        fullReload();
        return;
    }
    if (foundation::Reachability::isInternetReachable()) {
        requestWindow(mStart, getTimeTo());
    } else {
        if (mLoading)
            mLoading->setHidden(true);
        showLoadError();
    }
}

void FlightsViewController::airportsWereUpdated()
{
    if (mTable)
        mTable->reloadData();
}

void FlightsViewController::updateContentWithSelectedDate(Date date)
{
    mSelectedDate = date;
    setDataArray(std::nullopt);
    if (mTable)
        mTable->reloadData();

    mCurrentDay = int(Utils::differenceInDays(Date::now(), date));
    // A statement of its own, as it changes mStart: inside the call below, the order in which the
    // two arguments are evaluated would not be fixed.
    int end = dayChangeWindowEnd();
    requestWindow(mStart, end);
    _configureSearchBar();
    if (datePickerButton) {
        datePickerButton->setTitle(relateDisplayString(date), ui::ControlStateNormal);
        updateLayoutButton(*datePickerButton);
    }
}

void FlightsViewController::departuresClick()
{
    if (!departuresButton)
        return;
    // The button is switched before anything is requested, because isDepartures() reads it when
    // the operation is made. Switching it off means arrivals, which arrivalsClick handles from
    // there.
    departuresButton->setSelected(!departuresButton->isSelected());
    updateLayoutButton(*departuresButton);
    if (!departuresButton->isSelected()) {
        arrivalsClick();
        return;
    }
    setDataArray(std::nullopt);
    if (mTable) {
        mTable->reloadData();
        mTable->setTableFooterView(nullptr);
    }
    animateHeaders(true);
    requestDirectionWindow();
}

// The first window after a direction switch, scrolling to the current time when it comes.
void FlightsViewController::requestDirectionWindow()
{
    // Unlike after a day change, the hour plays no part for other days: tomorrow gives mStart 25
    // and end 49. Yesterday gives -23 and 1, which windowHoldsDay refuses, so dayChangeWindowEnd
    // sets mStart to 33 and returns 0.
    mFinish = 0;
    mStart = 24 * mCurrentDay + 1;
    mScrollToCurrentTime = true;
    int end = getTimeTo();
    // On a past day this window lies wholly after the day (its reply would empty the list in the
    // whole-day merge): ask for the window a day change asks for.
    if (mCurrentDay < 0 && !windowHoldsDay(mStart, end, mCurrentDay, Date::now()))
        end = dayChangeWindowEnd();
    requestWindow(mStart, end);
    _configureSearchBar();
}

void FlightsViewController::arrivalsClick()
{
    setDataArray(std::nullopt);
    if (mTable)
        mTable->reloadData();
    _filterFlightsWithString(mFilterString);
    if (mTable)
        mTable->setTableFooterView(nullptr);
    animateHeaders(false);
    requestDirectionWindow();
}

void FlightsViewController::animateHeaders(bool departures)
{
    if (!depHeadersView || !arrHeadersView)
        return;
    // Local copies, so the block captures the two views and not the screen.
    auto dep = depHeadersView;
    auto arr = arrHeadersView;
    ui::Animation::animate(HeaderFadeDuration, 0, ui::AnimationCurve::EaseInOut, [=] {
        dep->setAlpha(departures ? 1 : 0);
        arr->setAlpha(departures ? 0 : 1);
    });
}

void FlightsViewController::refreshHome()
{
    // The home screen refreshes its tracked-flight box when the board leaves it.
    auto* home = dynamic_cast<MenuItemContainer*>(parentViewController());
    // The parent is either the home screen itself or a navigation stack with the home screen at
    // its bottom; an empty stack is ruled out before front() is read. With neither, nothing is
    // refreshed.
    if (!home) {
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(parentViewController());
            navigation && !navigation->viewControllers().empty())
            home = dynamic_cast<MenuItemContainer*>(navigation->viewControllers().front().get());
    }
    if (home)
        home->refreshClick();
}

// --- Day picker and buttons ----------------------------------------------------------------------

void FlightsViewController::configDatePicker()
{
    if (!flightViewDatePicker)
        return;
    ui::Rect frame = flightViewDatePicker->frame();
    // Parked just below the view's bottom edge, from where animateDateView slides it up.
    frame.origin.y = view()->bounds().size.height;
    flightViewDatePicker->setFrame(frame);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    flightViewDatePicker->setDateSelectCallback([weak](FlightsViewDatePicker*, Date date) {
        auto self = std::static_pointer_cast<FlightsViewController>(weak.lock());
        if (!self)
            return;
        // The picker closes on any choice, but the same day again asks for nothing.
        self->animateDateView(false);
        if (!onSameDeviceDay(date, self->mSelectedDate))
            self->updateContentWithSelectedDate(date);
    });
}

void FlightsViewController::showDatePickerClick()
{
    animateDateView(true);
}

void FlightsViewController::animateDateView(bool show)
{
    if (!flightViewDatePicker)
        return;
    auto picker = flightViewDatePicker;
    double height = view()->bounds().size.height;
    ui::Rect frame = picker->frame();
    frame.origin.y = show ? height - frame.size.height : height;
    ui::Animation::animate(PickerSlideDuration, [picker, frame] { picker->setFrame(frame); });
}

void FlightsViewController::updateLayoutButton(ui::Button& button)
{
    // Moves the title to the left and the image to its right. With a title 60 wide and an image 12
    // wide, the image insets are 65 and -65 and the title insets -17 and 17; each pair sums to
    // zero, so the parts shift without being resized. It has to be called again after a title
    // change.
    double titleWidth = ui::TextMeasure::lineWidth(button.currentTitle(), button.titleLabel()->font());
    auto image = button.currentImage();
    double imageWidth = image ? image->size().width : 0;
    ui::EdgeInsets imageInsets = button.imageEdgeInsets();
    imageInsets.left = titleWidth + 5;
    imageInsets.right = -(titleWidth + 5);
    button.setImageEdgeInsets(imageInsets);
    ui::EdgeInsets titleInsets = button.titleEdgeInsets();
    titleInsets.left = -(imageWidth + 5);
    titleInsets.right = imageWidth + 5;
    button.setTitleEdgeInsets(titleInsets);
}

void FlightsViewController::futureFlightsClick()
{
    presentViewController(std::make_shared<FutureFlightsViewController>(), true);
}

// --- Rows ----------------------------------------------------------------------------------------

int FlightsViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(mFilteredData.size());
}

double FlightsViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return FlightsCell::Height;
}

std::shared_ptr<ui::TableViewCell> FlightsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               ui::IndexPath indexPath)
{
    std::shared_ptr<ui::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(FlightsCell::ReuseIdentifier);
    if (!cell)
        cell = FlightsCell::loadFromNib(this);
    // A row past the end of the list comes back unfilled instead of reading outside the vector.
    if (cell && indexPath.row < int(mFilteredData.size()))
        fillCell(*cell, *mFilteredData[std::size_t(indexPath.row)]);
    return cell;
}

void FlightsViewController::fillCell(ui::TableViewCell& cell, Flight& flight)
{
    // Cells are reused, so each element is set or cleared on every fill; otherwise a row could
    // show the marker or remarks of another flight.
    auto label = [&cell](int tag) { return dynamic_cast<ui::Label*>(cell.viewWithTag(tag)); };
    auto setText = [&](int tag, std::string text) {
        if (auto* l = label(tag))
            l->setText(std::move(text));
    };
    ui::View* marker = cell.viewWithTag(FlightsCell::MarkerTag);
    if (marker)
        marker->setHidden(true);
    auto time = flight.schedule_time();
    setText(FlightsCell::TimeTag, time ? Utils::timeFormatter().string(*time) : std::string());

    // Must come before airportName() is read, as this fills in a missing name.
    StorageManager::sharedStorageManager().namesForFlight(flight);
    setText(FlightsCell::AirportTag, flight.airportName());
    setText(FlightsCell::FlightTag, flight.flight_id());
    setText(FlightsCell::RemarksTag, {});

    std::string status = flight.status();
    if (flight.has("status")) {
        std::string text = localizedString("status." + status);
        // A text still starting with the key's prefix, or an empty one, means there is no wording
        // for this status: the remarks stay blank and the marker hidden.
        if (!text.empty() && !text.starts_with("status.")) {
            // These four codes carry a time: the text is followed by the status time when the
            // flight has one.
            bool timed = status == "A" || status == "D" || status == "E" || status == "N";
            if (timed && flight.status_time())
                text += " " + Utils::timeFormatter().string(*flight.status_time());
            if ((status == "C" || status == "E") && marker)
                marker->setHidden(false);
            setText(FlightsCell::RemarksTag, text);
        }
    }

    if (isDepartures()) {
        // The gate is shown only once the two-hour test passes; a flight without a scheduled time
        // shows none. Arrivals show their belt at any time.
        bool soon = time && Utils::twoHoursOrLessBetweenNowAndDate(*time);
        setText(FlightsCell::GateTag, soon ? flight.gate() : std::string());
    } else {
        setText(FlightsCell::GateTag, flight.belt());
    }
}

void FlightsViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (auto* responder = ui::Responder::currentFirstResponder())
        responder->resignFirstResponder();
    mFlightIndexClicked = indexPath.row;
    if (indexPath.row < 0 || indexPath.row >= int(mFilteredData.size()))
        return;
    Flight& flight = *mFilteredData[std::size_t(indexPath.row)];
    std::string status = flight.status();
    // The order matters: a flight that has left, landed or been cancelled gets its own message
    // even when it is already tracked, and only the last branch offers to add it.
    if (status == "D" || status == "A") {
        showRowAlert(status == "D" ? "flights.departed" : "flights.arrived");
    } else if (status == "C") {
        showRowAlert("flights.cancel");
    } else if (StorageManager::sharedStorageManager().hasInMyFlights(flight.flight_id(), flight.flight_date(),
                                                                      flight.arr_dep() == "D")) {
        showRowAlert("flights.repeat");
    } else {
        mTapped = TappedFlight(flight);
        auto sheet = std::make_shared<ui::ActionSheet>(std::string(), this, localizedString("cancel"), std::nullopt,
                                                       std::vector{localizedString("add.flight")});
        mSheetDelegation = foundation::ScopedDelegation(sheet, this, &ui::ActionSheet::setDelegate);
        sheet->showInView(*view());
    }
}

void FlightsViewController::showRowAlert(const std::string& messageKey)
{
    // This screen is the alert's delegate, so closing the alert lifts the row's highlight in
    // clickedButtonAtIndex.
    auto alert = std::make_shared<ui::AlertView>(std::string(), localizedString(messageKey), this, std::nullopt,
                                                 std::vector{localizedString("ok")});
    alert->show();
}

void FlightsViewController::clickedButtonAtIndex(ui::AlertView&, int)
{
    if (mTable) {
        if (auto selected = mTable->indexPathForSelectedRow())
            mTable->deselectRowAtIndexPath(*selected, true);
    }
}

// Only button 0 adds the flight. It is looked up in mDataArray, not in the filtered rows, so a
// search typed meanwhile does not lose it. If it is gone from the list, nothing is stored but the
// board still closes.
void FlightsViewController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex)
{
    if (buttonIndex != 0)
        return;
    // The list may have changed while the sheet was open (a window finished, a filter was
    // installed): the flight tapped is found again by its identity, not by its old row.
    if (FlightRef flight = mTapped ? mTapped->refind(mDataArray) : nullptr)
        StorageManager::sharedStorageManager().setMyFlight(*flight);
    mTapped.reset();
    if (mTable) {
        if (auto selected = mTable->indexPathForSelectedRow())
            mTable->deselectRowAtIndexPath(*selected, true);
    }
    if (menuViewController())
        dismissController();
    else
        dismissViewController(true);
}

// --- Filter and search bar -----------------------------------------------------------------------

void FlightsViewController::setDataArray(std::optional<std::vector<FlightRef>> flights)
{
    // No list and an empty list are treated alike. mDataArray changes at once, the rows on screen
    // only when the block queued by _filterFlightsWithString runs.
    mDataArray = flights ? std::move(*flights) : std::vector<FlightRef>();
    _filterFlightsWithString(mFilterString);
}

void FlightsViewController::_filterFlightsWithString(const std::string& text)
{
    if (text != mFilterString)
        mFilterString = text;
    // A text of one character keeps the whole list; from two on, only matches stay.
    std::vector<FlightRef> kept = FlightFilter::filter(mDataArray, mFilterString);
    // Installed after the current main-thread work, as the list's owner expects: code right after
    // a list change in the same turn still sees the rows on screen.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    foundation::dispatchMain([weak, kept = std::move(kept)]() mutable {
        auto self = std::static_pointer_cast<FlightsViewController>(weak.lock());
        if (!self)
            return;
        // Rows and reload go together, so the count and the cells the table asks for come from the
        // same list.
        self->mFilteredData = std::move(kept);
        if (self->mTable)
            self->mTable->reloadData();
    });
}

void FlightsViewController::_configureSearchBar()
{
    if (!customSearchBarView)
        return;
    auto lower = [](const std::string& text) {
        std::string out;
        icu::UnicodeString::fromUTF8(text).toLower().toUTF8String(out);
        return out;
    };
    // The placeholder names the direction and the day, so this has to be called after either
    // changes.
    std::string direction = localizedString(isDepartures() ? "departures" : "arrivals");
    customSearchBarView->setPlaceholder(localizedString("flights.search.placeholder.format") + " " + lower(direction) + " "
                                    + lower(relateDisplayString(mSelectedDate)));
}

bool FlightsViewController::customSearchBarShouldBeginEditing(NewCustomSearchBar*)
{
    animateDateView(false);
    return true;
}

bool FlightsViewController::customSearchBarShouldEndEditing(NewCustomSearchBar*)
{
    return true;
}

void FlightsViewController::customSearchBar(NewCustomSearchBar*, const std::string& textDidChange)
{
    _filterFlightsWithString(textDidChange);
}

// The field sends no text change when it is cleared: the filter is lifted here.
bool FlightsViewController::customSearchBarShouldClear(NewCustomSearchBar*)
{
    _filterFlightsWithString({});
    return true;
}

void FlightsViewController::customSearchBarDidCancel(NewCustomSearchBar* searchBar)
{
    if (searchBar)
        searchBar->setText({});
    _filterFlightsWithString({});
}

// --- Keyboard ------------------------------------------------------------------------------------

void FlightsViewController::_keyboardWillShow(const foundation::Notification& notification)
{
    if (!isViewLoaded() || !customSearchBarView || !dataContainerView)
        return;
    double duration = ui::Keyboard::durationOf(notification);
    double keyboardHeight = ui::Keyboard::endFrameOf(notification).size.height;
    double viewHeight = view()->bounds().size.height;
    auto bar = customSearchBarView;
    auto container = dataContainerView;
    ui::Animation::animate(duration, [=] {
        ui::Rect barFrame = bar->frame();
        barFrame.origin.y = 20;
        bar->setFrame(barFrame);
        ui::Rect frame = container->frame();
        frame.origin.y = barFrame.origin.y + barFrame.size.height + 8;
        // The list ends at the keyboard's top edge: with a view 568 high, a keyboard of 216 and a
        // bar of 44, it starts at 20 + 44 + 8 = 72 and is 280 high, ending at 352.
        frame.size.height = viewHeight - keyboardHeight - frame.origin.y;
        container->setFrame(frame);
    });
}

void FlightsViewController::_keyboardWillHide(const foundation::Notification& notification)
{
    if (!isViewLoaded() || !customSearchBarView || !dataContainerView)
        return;
    auto it = notification.userInfo.find(ui::Keyboard::AnimationDurationUserInfoKey);
    double duration = it == notification.userInfo.end() ? ui::Keyboard::animationDuration : it->second.doubleValue();
    double viewHeight = view()->bounds().size.height;
    auto bar = customSearchBarView;
    auto container = dataContainerView;
    ui::Animation::animate(duration, [=] {
        ui::Rect barFrame = bar->frame();
        // Fixed positions, not the ones held before the keyboard came, so a change to the layout
        // has to be repeated here.
        barFrame.origin.y = 64;
        bar->setFrame(barFrame);
        ui::Rect frame = container->frame();
        frame.origin.y = 160;
        frame.size.height = viewHeight - 140;
        container->setFrame(frame);
    });
}
