// The tablet flight screen's board: switches, hour windows, the 60-second rule, loading.

#include "flights/iPadFlightViewController.h"

#include "core/CustomColor.h"
#include "core/DataParserRequestsQueue.h"
#include "core/LoadAirportsOperation.h"
#include "core/SearchBarBackground.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "core/ViewSizes.h"
#include "flights/BoardWindow.h"
#include "flights/MyFlightsManager.h"
#include "flights/iPadFlightCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Keyboard.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

using foundation::Date;
using foundation::localizedString;

namespace {

// Runs the flight board as a loop between the local store and the feed. The two switches set the
// direction, the day and the window start mStart; refreshRoutes then reads the store and either
// starts a feed load or goes straight to updateRoutes. A finished load posts a notice, whose
// handler clears mOperation and calls updateRoutes, which loads a further window or shows the
// rows. A non-null mOperation means a load is running, and mLastFlightsUpdateTimestamp decides
// between feed and store. mArrayRoutes holds the latest list read, mShownRoutes the one last put
// on screen.
constexpr const char* AwakeNotification = "AwakeNotification";
// Settings key for the date on which the day titles were last made; changeDaysTitle compares it
// with today.
constexpr const char* FlightCurrentDateKey = "FlightCurrentDate";
// A load started less than this long ago is not repeated: the board reads the store instead.
constexpr double ReloadInterval = 60;
// A board with this many rows or fewer asks for the next window when one may follow.
constexpr std::size_t ShortList = 9;

int hourNow()
{
    return Utils::getHours(Date::now());
}

// Raises the first letter by code point, not by byte, so "środa" becomes "Środa" although its
// first letter takes two UTF-8 bytes. The rest of the text is left as it is.
std::string capitalized(const std::string& text)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    // For an index outside the string ICU returns the code 0xFFFF, which would otherwise be
    // written into the empty text.
    if (unicode.isEmpty())
        return text;
    UChar32 first = unicode.char32At(0);
    // U16_LENGTH is 1 or 2, so a first letter stored as a surrogate pair is replaced whole and not
    // cut in half.
    unicode.replace(0, U16_LENGTH(first), icu::UnicodeString(UChar32(u_totitle(first))));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

} // namespace

// The interface builders are registered here, ahead of the view being loaded by name. No
// shared_ptr owns the object yet, so weak_from_this is still empty; observers that need a weak
// reference wait for viewDidLoad.
iPadFlightViewController::iPadFlightViewController(std::string nibName)
    : iPadTabViewController(std::move(nibName))
{
    registeriPadFlightViewNib();
    registeriPadFlightCellNib();
    initController();
}

iPadFlightViewController::~iPadFlightViewController()
{
    // A feed worker may be inside the completion observer, waiting for the main thread; letting
    // go of that token here would wait for the worker in turn. It is released off the main thread,
    // and the handler finds this screen gone.
    if (mDataToken)
        foundation::dispatchGlobal([token = std::shared_ptr<foundation::ObserverToken>(std::move(mDataToken))] {});
    // The load was also handed to the shared queue, so dropping mOperation alone would not stop
    // it.
    if (mOperation)
        mOperation->cancel();
    if (mFlightsManager)
        mFlightsManager->cancel();
    if (mRefreshTimer)
        mRefreshTimer->invalidate();
}

void iPadFlightViewController::initController()
{
    // Zero is more than 60 seconds before any present time, so the first refreshRoutes takes the
    // feed path.
    mLastFlightsUpdateTimestamp = 0;
    mFilteredData.clear();
    mFilteredData.reserve(512);
    mStart = 1;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // These handlers capture a plain this, so their tokens must not outlive the screen; they are
    // members and go with it.
    mKeyboardShowToken = center.addObserver(ui::Keyboard::WillShowNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillShow(notice); });
    mKeyboardHideToken = center.addObserver(ui::Keyboard::WillHideNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillHide(notice); });
    registerBoxObservers();
}

// --- Appearance ----------------------------------------------------------------------------------

void iPadFlightViewController::viewDidLoad()
{
    iPadTabViewController::viewDidLoad();
    // Creates the banner strip. It has to come before loadCampaign at the end of this method,
    // which does nothing without a strip.
    configBannerPageController();
    showNoDataText(std::nullopt);
    // Asks the first updateRoutes that shows rows to scroll to the next flight; that call clears
    // the flag again.
    mScrollToTime = true;

    if (labelHeader)
        labelHeader->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    if (labelTitle)
        labelTitle->setText(localizedString("flights.title"));

    // Stored together with the titles made by makeDaySwitch below, so changeDaysTitle finds the
    // same day and leaves the switch alone until the date changes.
    Utils::setSettings(FlightCurrentDateKey, foundation::Value(Utils::dateFormatter().string(Date::now())));
    startWaitingTimeLoop();

    // The order of the titles is the meaning of the index: isDepartures takes 0 as departures, and
    // the header switching in switchChanged takes 1 as arrivals.
    mSwitchArivals = iPadSwitch::switchInView(viewDestButtons.get(), this,
                                              {localizedString("departures"), localizedString("arrivals")});
    makeDaySwitch();

    // Entry tag - 1 is the caption of the label with that tag: tag 5 is the belt for arrivals and
    // the gate for departures. Arrivals have no check-in column, so tag 6 is nullptr there and its
    // label is blanked.
    static constexpr const char* ArrivalTexts[] = {"flights.time",    "flights.from",    "flights.number",
                                                   "flights.company", "flights.belt",    nullptr,
                                                   "flights.remarks", "flights.myflight"};
    static constexpr const char* DepartureTexts[] = {"flights.time",    "flights.destination", "flights.number",
                                                     "flights.company", "flights.gate",        "flights.check-in",
                                                     "flights.remarks", "flights.myflight"};
    for (int tag = 1; tag <= 8; ++tag) {
        const char* arrival = ArrivalTexts[tag - 1];
        if (auto* label = viewHeaderArrivals ? dynamic_cast<ui::Label*>(viewHeaderArrivals->viewWithTag(tag)) : nullptr)
            label->setText(arrival ? localizedString(arrival) : std::string());
        if (auto* label = viewHeaderDepartures ? dynamic_cast<ui::Label*>(viewHeaderDepartures->viewWithTag(tag)) : nullptr)
            label->setText(localizedString(DepartureTexts[tag - 1]));
    }

    if (labelWaitingCaption)
        labelWaitingCaption->setText(localizedString("home.wait.time"));
    if (labelIndicatorText)
        labelIndicatorText->setText(localizedString("flights.load.data"));

    showMyFlight(false, false);

    if (searchButton)
        searchButton->setTitle(localizedString("home.searchButton.title"), ui::ControlStateNormal);
    if (cancelSearchButton)
        cancelSearchButton->setTitle(localizedString("cancel"), ui::ControlStateNormal);

    auto& center = foundation::NotificationCenter::defaultCenter();
    mAwakeToken = center.addObserver(AwakeNotification, nullptr, [this](const auto&) { awakeFromSleep(); });
    // The next two notices may be posted off the main thread, so their handlers hold the screen
    // weakly and look it up only once they run on the main thread.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mAirportsToken = center.addObserver(QxaAirportsWasLoadedNotification, nullptr, [weak](const auto&) {
        // Off the main thread this is queued without waiting, so the screen may be gone when it
        // runs; the lock then fails and nothing happens.
        auto reload = [weak] {
            if (auto self = std::static_pointer_cast<iPadFlightViewController>(weak.lock()))
                self->airportsWereUpdated();
        };
        if (foundation::RunLoop::isMainThread())
            reload();
        else
            foundation::dispatchMain(reload);
    });
    mDataToken = center.addObserver(DataOperationDidFinish, nullptr, [weak](const foundation::Notification& notice) {
        // The block may take the notice by reference because the posting thread waits here until
        // the block has run.
        foundation::dispatchMainSync([&weak, &notice] {
            if (auto self = std::static_pointer_cast<iPadFlightViewController>(weak.lock()))
                self->dataParserOperationDidFinish(notice);
        });
    });

    if (searchBarView) {
        SearchBarBackground::customizeBackgroung(*searchBarView);
        searchBarView->setBackgroundColor(CustomColor::backgroundColor());
        // Light text inset on the dark field picture, not on the platform's white field.
        const auto& field = searchBarView->searchField();
        field->setBackgroundColor(ui::Color::clearColor());
        field->setTextColor(ui::Color::whiteColor());
        searchBarView->setSearchTextPositionAdjustment({10, 0});
    }
    _configureSearchBar();
    for (const auto& area : {selectorsView, viewRoutes})
        if (area)
            area->setBackgroundColor(CustomColor::backgroundColor());
    if (tableRoutes)
        tableRoutes->setBackgroundColor(CustomColor::backgroundColor());

    loadMyFlightPanel();
    observeApplicationDidBecomeActive();
    loadCampaign();
}

void iPadFlightViewController::viewWillAppear(bool animated)
{
    iPadTabViewController::viewWillAppear(animated);
    refreshRoutes();
    services::Analytics::logEvent("FLIGHTS_SCREEN_OPENED");
    // Used here for its effect, a fresh weather request, so the box is updated on each appearance
    // and not just on a return to the foreground.
    _applicationWillEnterForeground();
    checkCampaignCanMove();
}

// Stops the banner and the tracked-flight requests but leaves mOperation running, so a board load
// can still finish and update the rows while the screen is hidden.
void iPadFlightViewController::viewWillDisappear(bool animated)
{
    stopBannerTimer();
    if (mFlightsManager) {
        mFlightsManager->cancel();
        mFlightsManager.reset();
    }
    iPadTabViewController::viewWillDisappear(animated);
}

// Lets go of some of the outlets while the object lives on. Code that can run afterwards has to
// test these pointers before use.
void iPadFlightViewController::viewDidUnload()
{
    labelIndicatorText.reset();
    searchButton.reset();
    selectorsView.reset();
    searchBarView.reset();
    cancelSearchButton.reset();
    mViewMyFlight.reset();
    stopBannerTimer();
    iPadTabViewController::viewDidUnload();
}

// --- Switches ------------------------------------------------------------------------------------

bool iPadFlightViewController::isDepartures() const
{
    // Before viewDidLoad has made the switch, the board counts as departures.
    return !mSwitchArivals || mSwitchArivals->selected() == 0;
}

// 0 is today, 1 tomorrow and 2 the day after, in the order of dayTitles; without a switch it is
// today.
int iPadFlightViewController::dayIndex() const
{
    return mSwitchDay ? mSwitchDay->selected() : 0;
}

// Handles both switches, told apart by pointer, and is also called by awakeFromSleep with the
// direction switch. Whichever it was, the timestamp is zeroed before refreshRoutes, so the feed
// path is taken and a load for the former choice is cancelled.
void iPadFlightViewController::switchChanged(iPadSwitch* sender)
{
    // Emptied and redrawn at once, so rows of the former choice don't stay under the new headers.
    // reloadTable also records the empty state, so a load that then fails returns to an empty
    // board and not to the old rows.
    setArrayRoutes(std::nullopt);
    if (tableRoutes)
        tableRoutes->setTableFooterView(nullptr);
    reloadTable();

    if (sender == mSwitchArivals.get()) {
        mStart = dayIndex() * 24 + 1;
        mFinish = 0;
        if (viewHeaderDepartures)
            viewHeaderDepartures->setHidden(sender->selected() == 1);
        if (viewHeaderArrivals)
            viewHeaderArrivals->setHidden(sender->selected() == 0);
        // Only today has a next flight to scroll to; updateRoutes tests the day again before
        // scrolling.
        if (dayIndex() == 0)
            mScrollToTime = true;
    } else if (sender == mSwitchDay.get()) {
        mFinish = 0;
        // With hourNow() at 15, tomorrow starts at 25 - 15 = 10 and the day after at 49 - 15 = 34;
        // today starts at 1 at any hour. Today leaves mScrollToTime as it was, so coming back to
        // it scrolls only if a scroll is still pending.
        switch (sender->selected()) {
        case 0: mStart = 1; break;
        case 1: mStart = 25 - hourNow(); mScrollToTime = false; break;
        default: mStart = 49 - hourNow(); mScrollToTime = false; break;
        }
    }
    mLastFlightsUpdateTimestamp = 0;
    refreshRoutes();
    _configureSearchBar();
}

// The order must match dayIndex. On a Monday the third title is Wednesday; it is capitalized
// because some languages write weekdays in lower case.
std::vector<std::string> iPadFlightViewController::dayTitles() const
{
    // The weekday of the day after tomorrow, counted in calendar days of the home zone.
    foundation::DateFormatter weekday("EEEE", Utils::homeTimeZone());
    return {localizedString("today"), localizedString("tomorrow"),
            capitalized(weekday.string(Utils::homeDayStart(2, Date::now())))};
}

void iPadFlightViewController::makeDaySwitch()
{
    // The old switch's buttons would stay in the area under the new ones, dead.
    if (mSwitchDay)
        for (const auto& button : mSwitchDay->buttons())
            button->removeFromSuperview();
    mSwitchDay = iPadSwitch::switchInView(viewDayButtons.get(), this, dayTitles());
}

void iPadFlightViewController::changeDaysTitle()
{
    Date now = Date::now();
    // A missing or unreadable stored date gives no value and counts as a changed day, so the
    // titles are rebuilt.
    auto stored = Utils::dateFormatter().date(Utils::getSettings(FlightCurrentDateKey).stringValue());
    if (stored && Utils::differenceInDays(*stored, now) == 0)
        return;
    Utils::setSettings(FlightCurrentDateKey, foundation::Value(Utils::dateFormatter().string(now)));
    makeDaySwitch();
    _configureSearchBar();
}

// The timestamp is cleared so that a press loads from the feed even within the 60 seconds. The day
// titles come before refreshRoutes, because that reads the day from the switch.
void iPadFlightViewController::buttonRefreshPressed()
{
    mLastFlightsUpdateTimestamp = 0;
    changeDaysTitle();
    refreshRoutes();
}

// --- Loading -------------------------------------------------------------------------------------

void iPadFlightViewController::setOperation(std::shared_ptr<LoadFlightsOperation> operation)
{
    // Without this test, setting the running operation again would cancel the very load that is to
    // be kept.
    if (operation == mOperation)
        return;
    if (mOperation)
        mOperation->cancel();
    mOperation = std::move(operation);
}

// Not a plain getter: it overwrites mFinish. Callers must set mStart first, as the end is worked
// out from it, and updateRoutes later uses mFinish as the start of the next window.
int iPadFlightViewController::getTimeTo()
{
    mFinish = BoardWindow::timeTo(dayIndex(), hourNow(), mStart);
    return mFinish;
}

void iPadFlightViewController::startWindow(int fromTime, int toTime)
{
    auto operation = LoadFlightsOperation::dataParserOperationWithFromTime(fromTime, toTime, isDepartures(), dayIndex());
    // Kept before it is queued, so the previous load is cancelled first and mOperation is already
    // set when the new one can begin.
    setOperation(operation);
    DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operation);
}

void iPadFlightViewController::refreshRoutes()
{
    double now = Date::now().timeIntervalSince1970();
    // With a load stamped at 1000, a call at 1060 gives 1000 > 1000, which is false, and reads the
    // store; a call at 1061 gives 1001 > 1000 and loads again.
    if (now - ReloadInterval > mLastFlightsUpdateTimestamp) {
        // Stamped at the start and also when offline, so an attempt that brings nothing still
        // counts for the next 60 seconds unless a caller clears the stamp.
        mLastFlightsUpdateTimestamp = now;
        setOperation(nullptr);
        setArrayRoutes(StorageManager::sharedStorageManager().getFlights(dayIndex(), isDepartures()));
        // No load is started offline, so no finish notice would come to hide the loading overlay
        // or enable the button; the method leaves before touching either.
        if (!foundation::Reachability::isInternetReachable()) {
            showNoDataText(localizedString("traffic.flights.no.feed"));
            return;
        }
        if (buttonRefresh)
            buttonRefresh->setEnabled(false);
        showIndicator(true);
        startWindow(mStart, getTimeTo());
        return;
    }
    // The running load ends in updateRoutes or in the error branch, and either brings the overlay
    // and the button back to rest.
    if (mOperation)
        return;
    showIndicator(true);
    if (buttonRefresh)
        buttonRefresh->setEnabled(false);
    updateRoutes();
}

void iPadFlightViewController::updateRoutes()
{
    bool arrivals = !isDepartures();
    if (viewType) {
        viewType->setHidden(false);
        viewType->setHighlighted(arrivals);
    }
    if (labelType)
        labelType->setText(localizedString(arrivals ? "arrivals" : "departures"));

    // Has to be worked out while mStart and mFinish still describe the window just loaded; the
    // branch below moves both.
    mPaging = BoardWindow::pagingAllowed(hourNow(), mStart, mFinish);
    setArrayRoutes(StorageManager::sharedStorageManager().getFlights(dayIndex(), isDepartures()));

    // Nine rows ask for another window, ten are shown. The count is of the whole list and not of
    // the search result, so a narrow search starts no loads. Each further window comes back here
    // through the finish handler, until the list is long enough or paging is refused.
    if (mArrayRoutes.size() <= ShortList && mPaging) {
        // The next window begins where the last one ended. This must come before getTimeTo, which
        // works from mStart. The table is not redrawn in this branch and the overlay stays up.
        mStart = mFinish;
        setOperation(nullptr);
        startWindow(mStart, getTimeTo());
    } else {
        reloadTable();
        if (dayIndex() == 0 && !mFilteredData.empty() && mScrollToTime && tableRoutes) {
            Date now = Date::now();
            // With flights at 10:00, 12:30 and 15:00 and the time 12:45, this finds row 2. Flights
            // without a scheduled time are passed over, and if none is left today the board goes
            // to row 0.
            auto first = std::ranges::find_if(mFilteredData, [now](const FlightRef& flight) {
                auto time = flight->schedule_time();
                return time && *time >= now;
            });
            int row = first == mFilteredData.end() ? 0 : int(first - mFilteredData.begin());
            tableRoutes->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0), ui::TableViewScrollPosition::Top,
                                                true);
        }
        // Cleared after one showing, so later refreshes leave the user's place in the list alone.
        mScrollToTime = false;
        if (tableRoutes)
            tableRoutes->setTableFooterView(nullptr);
        if (buttonRefresh)
            buttonRefresh->setEnabled(true);
        showIndicator(false);
    }
    refreshMyFlights();
}

void iPadFlightViewController::dataParserOperationDidFinish(const foundation::Notification& notification)
{
    if (!foundation::RunLoop::isMainThread()) {
        foundation::dispatchMainSync([this, &notification] { dataParserOperationDidFinish(notification); });
        return;
    }
    // Reset directly and not through setOperation, which would call cancel on a load that has
    // already ended.
    mOperation.reset();
    auto success = notification.userInfo.find(DataOperationSuccessKey);
    // A notice without the success key is treated as a failure.
    if (success != notification.userInfo.end() && success->second.boolValue()) {
        StorageManager::sharedStorageManager().updateMyFlights();
        updateRoutes();
        return;
    }
    showAlert(localizedString("alert.title.error"), true, localizedString("flights.error"), 0, localizedString("ok"),
              std::nullopt);
    // The reload before the load read the store into the board without showing it: back to the
    // rows on screen, so a tap reaches the flight its row shows.
    setArrayRoutes(mShownRoutes);
    if (tableRoutes)
        tableRoutes->setTableFooterView(nullptr);
    if (buttonRefresh)
        buttonRefresh->setEnabled(true);
    showIndicator(false);
}

void iPadFlightViewController::airportsWereUpdated()
{
    reloadTable();
}

// The day titles come first, since switchChanged reads the day from the switch that may just have
// been rebuilt. Passing the direction switch acts like a tap on it: rows cleared, window reset,
// feed load started.
void iPadFlightViewController::awakeFromSleep()
{
    changeDaysTitle();
    updateMyFlight();
    if (mSwitchArivals)
        switchChanged(mSwitchArivals.get());
    resetCampaignAnimation();
    if (imageHeader)
        imageHeader->setHidden(false);
    reloadCampaignsOnWake();
}

// --- Rows held -----------------------------------------------------------------------------------

void iPadFlightViewController::setArrayRoutes(std::optional<std::vector<FlightRef>> routes)
{
    // "None stored" and an empty list both leave mArrayRoutes empty, so mHasRoutes keeps them
    // apart. An unchanged list returns early and spares the filtering.
    if (routes.has_value() == mHasRoutes && (!routes || *routes == mArrayRoutes))
        return;
    mHasRoutes = routes.has_value();
    mArrayRoutes = routes ? std::move(*routes) : std::vector<FlightRef>();
    _filterFlightsWithString(mFilterString);
}

void iPadFlightViewController::reloadTable()
{
    // Recorded here and nowhere else, so mShownRoutes matches the table as long as every redraw
    // goes through this method.
    mShownRoutes = mHasRoutes ? std::optional(mArrayRoutes) : std::nullopt;
    if (tableRoutes)
        tableRoutes->reloadData();
}

// --- Overlay and no-data text --------------------------------------------------------------------

void iPadFlightViewController::centreOverTable(ui::View& overlay)
{
    if (!viewRoutes || !tableRoutes)
        return;
    // The table's y is relative to viewRoutes, so both are added. With viewRoutes at 200, the
    // table at 40 and 600 high and an overlay of 100, the result is 200 + 40 + 250 = 490.
    setY(overlay, y(*viewRoutes) + y(*tableRoutes) + (height(*tableRoutes) - height(overlay)) * 0.5);
}

void iPadFlightViewController::showIndicator(bool show)
{
    if (!viewIndicator)
        return;
    if (!show) {
        viewIndicator->removeFromSuperview();
        return;
    }
    showNoDataText(std::nullopt);
    // Placed anew on each showing, because the table's frame may have changed since the last one.
    if (viewIndicatorBar)
        centreOverTable(*viewIndicatorBar);
    view()->addSubview(viewIndicator);
}

// Board and text exclude each other: showing one hides the other. The label's place is computed
// with the offset of viewRoutes included, so it must lie outside that view, which is hidden while
// the text shows.
void iPadFlightViewController::showNoDataText(const std::optional<std::string>& text)
{
    if (!text) {
        if (viewRoutes)
            viewRoutes->setHidden(false);
        if (labelNoConnect)
            labelNoConnect->setHidden(true);
        return;
    }
    if (labelNoConnect)
        centreOverTable(*labelNoConnect);
    if (viewRoutes)
        viewRoutes->setHidden(true);
    if (labelNoConnect) {
        labelNoConnect->setHidden(false);
        labelNoConnect->setText(*text);
    }
}
