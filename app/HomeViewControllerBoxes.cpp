// The home's build order, lifecycle and live boxes: the first tracked flight with its refresh
// loop, the weather, the waiting time, the messages and the information bubble. The tile menu and
// the child screens are in HomeViewController.cpp.

#include "app/HomeViewController.h"

#include "core/CustomColor.h"
#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "core/Utils.h"
#include "flights/FlightWaitAlertManager.h"
#include "flights/FlightWaitOwner.h"
#include "info/WaitingTimeRequest.h"
#include "info/WeatherManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

// One spelling of the code serves both the weather observer set up in the constructor and the
// update asked for in applicationDidBecomeActive; if the two differed, the answers would go
// unheard.
constexpr const char* HomeAirportCode = "qxa";
constexpr const char* AwakeNotification = "AwakeNotification";
constexpr const char* ReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";
constexpr int BoardingWaitDelay = 120;
constexpr double RowTop = 39;

// The twelve tiles in tag order: caption key and icon picture.
struct Tile {
    const char* caption;
    const char* icon;
};
// The entry at index i belongs to tag i + 1, so index 8, "home.messages", is tile 9, the one that
// carries the message badge. Moving an entry changes its tag. Too many entries fail to compile,
// but too few would leave null captions and icons at the end.
constexpr Tile Tiles[HomeViewController::TileCount] = {
    {"home.flights", "flights-symbol"},         {"home.train", "train-symbol"},
    {"home.bus", "bus-symbol"},                 {"home.parking", "parking-symbol"},
    {"home.restaurants", "restaurants-symbol"}, {"home.shopping", "shops-symbol"},
    {"home.promotions", "promotion-symbol"},    {"home.map", "map-symbol"},
    {"home.messages", "messages-symbol"},       {"home.taxi", "taxi-symbol"},
    {"home.mallpaper", "mallpaper-symbol"},     {"home.dawnpass", "dawnpass-symbol"},
};

// Hands the endless waiting-time loop's answers to the home while it lives; the loop keeps only
// this forwarder.
class WaitTimeForwarder : public WaitingTimeRequestDelegate {
public:
    // Holds the home weakly, so the endless loop does not keep it alive; once the home is gone,
    // answers are dropped.
    explicit WaitTimeForwarder(std::weak_ptr<ui::ViewController> home)
        : mHome(std::move(home))
    {
    }
    void operation(WaitingTimeRequest* request, const std::string& didFailWithError) override
    {
        if (auto home = lock())
            home->operation(request, didFailWithError);
    }
    void operation(WaitingTimeRequest* request, const std::optional<std::string>& result) override
    {
        if (auto home = lock())
            home->operation(request, result);
    }

private:
    std::shared_ptr<HomeViewController> lock() const
    {
        // The static cast holds because viewDidLoad, the one place that makes a forwarder, passes
        // the home's own weak pointer. The shared pointer returned keeps the home alive for the
        // length of the call.
        return std::static_pointer_cast<HomeViewController>(mHome.lock());
    }
    std::weak_ptr<ui::ViewController> mHome;
};

// A stored value worth reading: not null, not an empty text or collection.
bool isUsable(const foundation::Value& value)
{
    if (value.isNull())
        return false;
    if (const auto* text = value.string())
        return !text->empty();
    if (const auto* array = value.array())
        return !array->empty();
    if (const auto* dictionary = value.dictionary())
        return !dictionary->empty();
    // Numbers and booleans pass whatever their value, so a stored false is usable and differs from
    // nothing stored at all.
    return true;
}

// Gives nullptr for a missing root, for an unknown tag and for a view that is not a label, so
// callers test a single result.
ui::Label* labelWithTag(ui::View* root, int tag)
{
    return root ? dynamic_cast<ui::Label*>(root->viewWithTag(tag)) : nullptr;
}

} // namespace

// --- Creation and lifecycle ------------------------------------------------------------------------

HomeViewController::HomeViewController()
    : BaseViewController("HomeView")
{
    // The builders are registered before anything loads a view, since the home's own view, its
    // tiles and its flight row come from these interface files.
    registerHomeViewNib();
    registerHomeMenuItemNib();
    registerMyFlightsCellNib();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Observed from construction on, so a notice can arrive before the view is loaded; both
    // handlers reach code that checks isViewLoaded before it touches an outlet.
    mWeatherToken = center.addObserver(WeatherManager::notificationForAirport(HomeAirportCode), nullptr,
                                       [this](const foundation::Notification& notice) { _airportWeatherUpdated(notice); });
    mAwakeToken = center.addObserver(AwakeNotification, nullptr, [this](const auto&) { awakeFromSleep(); });
}

// Stops what could still call back into the home. The requests were given a plain pointer to it as
// their delegate, so they are cancelled here; the timers hold it weakly and are invalidated so
// that they do not fire for nothing.
HomeViewController::~HomeViewController()
{
    for (auto& timer : mScheduledRefreshes)
        timer->invalidate();
    for (auto& timer : mScheduledCalls)
        timer->invalidate();
    if (mStatusRequest)
        mStatusRequest->cancel();

    stopCampaignTimer();
    if (mWebcamRequest)
        mWebcamRequest->cancel();
    if (myFlightCell)
        myFlightCell->clearDelegate();
}

// Builds the screen once the outlets are connected. The order matters: the header gets its final
// height before the banner strip is laid over it, the tiles exist before updateMenu places them
// and before the counts are set on them, and the bubble comes last so that it ends up in front.
// Work that needs weak_from_this belongs here and not in the constructor, where no shared pointer
// owns the home yet.
void HomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (auto* logo = dynamic_cast<ui::ImageView*>(view()->viewWithTag(99)))
        logo->setImage(ui::Image::imageNamed(foundation::localizedString("home.logo")));
    if (imageHeader && !Utils::isGreaterThen4InchScreen()) {
        ui::Rect frame = imageHeader->frame();
        imageHeader->setFrame({frame.origin, {frame.width(), 79}});
    }
    // The strip takes its place from imageHeader, so this follows the height change above.
    configBannerPageController();
    mCurrentPage = 0;
    bIsWebcam = false;
    mWebCamError = false;
    // One picture at once when the network is there, ready for the panel's first opening.
    mWebcamRequest = WebcamRequest::create(this);
    localizeStrings();

    // The loop never ends by itself, so a second start would leave two loops writing to the same
    // label.
    if (!mWaitLoopStarted) {
        mWaitLoopStarted = true;
        WaitingTimeRequest::runRequestInLoopWithDelegate(std::make_shared<WaitTimeForwarder>(weak_from_this()));
    }

    for (int tag = 1; tag <= TileCount; ++tag)
        createIconWithCaption(foundation::localizedString(Tiles[tag - 1].caption), Tiles[tag - 1].icon, tag);
    // Places the tiles made just above; without them there would be nothing to lay out.
    updateMenu();
    // Counts given before the screen was built.
    setNewPromotionsCount(mNewPromotionsCount);
    setNewMessagesCount(mNewMessagesCount);

    if (waitTimeValueLabel)
        waitTimeValueLabel->setTextColor(CustomColor::mintColor());
    // Shows the "no data" text until the loop brings its first answer.
    setWaitingTimeUpdate(std::nullopt);

    view()->setBackgroundColor(CustomColor::backgroundColor());
    if (auto* panel = view()->viewWithTag(240)) {
        panel->setBackgroundColor(CustomColor::backgroundColor());
        panel->addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
            [this](ui::GestureRecognizer& recognizer) {
                panWebcamViewHandler(static_cast<ui::PanGestureRecognizer&>(recognizer));
            }));
    }

    auto& center = foundation::NotificationCenter::defaultCenter();
    mReachabilityToken = center.addObserver(ReachabilityChangedNotification, nullptr,
                                            [this](const auto&) { changedNetworkConnectionStatus(); });
    // The names are stored on a loader's thread; the row is filled again on the main thread.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The observer only passes the work on. Between the notice and the main thread's turn the home
    // may go away, so the weak pointer is locked there and not here.
    mAirportsToken = center.addObserver(QxaAirportsWasLoadedNotification, nullptr, [weak](const auto&) {
        foundation::dispatchMain([weak] {
            if (auto self = std::static_pointer_cast<HomeViewController>(weak.lock()))
                self->airportsWereUpdated();
        });
    });

    setupToucheHandleBubble();
}

// Sets the fixed texts by view tag. A tag without a label in the interface file is skipped, so
// removing a label from the layout needs no change here.
void HomeViewController::localizeStrings()
{
    if (const auto& title = titleLabel()) {
        title->setText(foundation::localizedString("home.title"));
        title->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    }
    ui::View* root = view().get();
    for (auto [tag, key] : {std::pair{2, "home.flights"}, {11, "home.wait.time"}, {12, "home.webcamera"},
                            {13, "home.add.flights"}})
        if (auto* label = labelWithTag(root, tag))
            label->setText(foundation::localizedString(key));
    // No picture has arrived yet, so the time line starts with "-" in place of a time.
    _setWebCamLastUpdate(std::nullopt);
    if (auto* panel = root->viewWithTag(240))
        if (auto* noImage = labelWithTag(panel, 270))
            noImage->setText(foundation::localizedString("home.webcam.noimage"));
}

// Fills the flight box from the store before any refresh answers. With flights, the first one
// fills the row and the add, refresh and detail buttons show; without, all three are hidden and
// addMyFlightView takes the row's place. A store that gives no list counts as empty.
void HomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    auto flights = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
    // A refresh begun before the home was left may have kept the indicator turning; viewDidAppear
    // starts it again if a new refresh begins.
    mWaitRefresh->stopAnimating();
    addFlightButton->setHidden(flights.empty());
    setMyFightTitleUpdate(long(flights.size()));
    if (!flights.empty()) {
        myflightRefreshButton->setHidden(false);
        leftMyFlightsDevidor->setHidden(false);
        installRow();
        myFlightCell->setHidden(false);
        addMyFlightView->setHidden(true);
        myFlightDetailButton->setHidden(false);
        myFlightCell->buildCell(flights.front(), false);
    } else {
        myflightRefreshButton->setHidden(true);
        leftMyFlightsDevidor->setHidden(true);
        myFlightDetailButton->setHidden(true);
        showAddFlight();
    }
    // Takes up the banner turn that viewWillDisappear stopped, if its conditions still hold.
    checkCampaignCanMove();
}

void HomeViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    refreshClick();
    // Covers the case where no report comes. When one does, it replaces this timer with its own: a
    // report 4 s after the appearance moves the next refresh from 120 s to 124 s.
    scheduleRefresh(RefreshInterval);
    // Has to be cleared before the next call, which starts the picture loop only while the home is
    // shown.
    mCovered = false;
    updateWebCamIfPossible();
}

// Pauses the home's timed work. bIsWebcam keeps its value, so an open panel stays open and its
// loop resumes in viewDidAppear. A flight refresh already under way is not cancelled; its report
// sees the appearance state and schedules no further one.
void HomeViewController::viewWillDisappear(bool animated)
{
    mCovered = true;
    if (bIsWebcam && mWebcamRequest)
        mWebcamRequest->cancel();
    cancelScheduledRefreshes();
    stopCampaignTimer();
    // Leaving the home counts as dismissing the bubble, even if it was never touched.
    hideBubble();
    BaseViewController::viewWillDisappear(animated);
}

void HomeViewController::applicationDidBecomeActive()
{
    // A request that is still set is in flight. Both of its outcomes go through
    // releaseStatusRequest, which empties the member so that the next activation can ask again.
    if (!mStatusRequest)
        mStatusRequest = StatusRequest::initWithDelegate(this);
    WeatherManager::updateWeatherForAirport(HomeAirportCode);
    loadCampaign();
}

void HomeViewController::awakeFromSleep()
{
    // The pending timer goes first, or it would start a second refresh soon after this one. No new
    // timer is set here: the report of a refresh schedules the next.
    cancelScheduledRefreshes();
    refreshClick();
    updateWebCamIfPossible();
}

// Runs on each reachability change. With the network back the campaigns are asked for again;
// without it the header picture returns, as banners need the network to show.
void HomeViewController::changedNetworkConnectionStatus()
{
    updateWebCamIfPossible();
    if (foundation::Reachability::isInternetReachable()) {
        loadCampaign();
    } else if (mBannerStrip) {
        mBannerStrip->showHeaderPicture();
    }
}

// --- Tracked-flight box ------------------------------------------------------------------------------

void HomeViewController::installRow()
{
    // The row is made once and then reused; later calls only refill it through buildCell.
    if (myFlightCell)
        return;
    auto* container = view()->viewWithTag(14);
    myFlightCell = MyFlightsCell::loadFromNib(this);
    if (!container || !myFlightCell)
        return;
    // The width follows the container, now and through the resizing mask, while the height stays
    // the one from the row's own interface file.
    myFlightCell->setFrame({0, RowTop, container->bounds().width(), myFlightCell->frame().height()});
    myFlightCell->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    container->addSubview(myFlightCell);
    // The row was added last and so lies on top; the detail button has to come back above it to
    // get its taps.
    container->bringSubviewToFront(myFlightDetailButton.get());
    if (auto* mark = container->viewWithTag(MyFlightsCell::HomeHiddenTag))
        mark->setHidden(true);
}

// Hides the row but keeps it for reuse. It may not exist yet, when no flight has been tracked
// since the view was loaded.
void HomeViewController::showAddFlight()
{
    addMyFlightView->setHidden(false);
    if (myFlightCell)
        myFlightCell->setHidden(true);
}

void HomeViewController::refreshClick()
{
    // The awake notice may come before the screen is built; its first appearance refreshes anyway.
    if (!isViewLoaded() || !foundation::Reachability::isInternetReachable())
        return;
    // With no stored flights there is nothing to ask for, and returning here leaves the indicator
    // and the button as they are.
    auto all = StorageManager::sharedStorageManager().getAllMyFlights();
    if (!all || all->empty())
        return;
    mWaitRefresh->startAnimating();
    myflightRefreshButton->setHidden(true);
    // The earlier refresh is cancelled before its manager is replaced, so its late reports do not
    // mix with those of the new one.
    if (mMyManager)
        mMyManager->cancel();
    mMyManager = std::make_unique<MyFlightsManager>(this);
    mMyManager->refresh();
}

void HomeViewController::myFlightsManager(MyFlightsManager&, MyFlightsRequest*, bool responce)
{
    // The manager's report and both request callbacks end in the one shared method; which request
    // reported makes no difference there.
    myFlightsRequest(nullptr, responce);
}

void HomeViewController::myFlightsRequest(MyFlightsRequest& request, bool responce)
{
    myFlightsRequest(&request, responce);
}

void HomeViewController::loginFailedForMyFlightsRequest(MyFlightsRequest& request)
{
    myFlightsRequest(&request, false);
}

// Handles a report of either outcome: updates the box from the store on success, restores the
// controls after 2 s, and keeps the refresh loop going. It leaves mMyManager alone, since the
// manager may be the caller and still be on the stack.
void HomeViewController::myFlightsRequest(MyFlightsRequest*, bool responce)
{
    // Clearing first keeps the loop to one timer however many reports come. Reports at 1 s, 2 s
    // and 4 s each replace the timer before, leaving a single refresh at 124 s.
    cancelScheduledRefreshes();
    if (responce) {
        auto flights = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
        setMyFightTitleUpdate(long(flights.size()));
        if (!flights.empty()) {
            installRow();
            myFlightCell->buildCell(flights.front(), false);
            // Looks at all the flights and not just the one in the row: a third flight with
            // arr_dep "D" and gate_status "B" is enough to reset the wait.
            const bool boarding = std::any_of(flights.begin(), flights.end(), [](const MyFlightRef& flight) {
                return flight->arr_dep() == "D" && flight->gate_status() == "B";
            });
            if (boarding)
                resetBoardingWait();
        } else if (myFlightCell) {
            // The last flight can be removed while its refresh is under way; the box then changes
            // over to the add view.
            myFlightCell->setHidden(true);
            myFlightDetailButton->setHidden(true);
            addMyFlightView->setHidden(false);
        }
        // The indicator stays for 2 s after the report, so a quick answer does not make it
        // flicker.
        scheduleCall(ShowRefreshDelay, [](HomeViewController& home) { home.showRefresh(); });
    } else {
        scheduleCall(ShowRefreshDelay, [](HomeViewController& home) { home.showRefresh(); });
        scheduleCall(ShowRefreshDelay, [](HomeViewController& home) { home.mWaitRefresh->stopAnimating(); });
    }
    // The loop pauses while the home is off screen; its next appearance starts it again.
    const auto state = appearanceState();
    if (state == AppearanceState::Appeared || state == AppearanceState::Appearing)
        scheduleRefresh(RefreshInterval);
}

void HomeViewController::resetBoardingWait()
{
    // The manager is reached through the application's delegate. If the delegate is not a
    // FlightWaitOwner or has no manager, nothing happens.
    auto* owner = dynamic_cast<FlightWaitOwner*>(ui::Application::shared().delegate());
    if (FlightWaitAlertManager* manager = owner ? owner->flightWaitManager() : nullptr)
        manager->resetWithDelay(BoardingWaitDelay);
}

void HomeViewController::showRefresh()
{
    // The flights are read again because the list may have changed in the 2 s since the report.
    auto flights = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
    myflightRefreshButton->setHidden(flights.empty());
    mWaitRefresh->stopAnimating();
    setMyFightTitleUpdate(long(flights.size()));
}

// With a count of 3 the title is followed by " (3)" in mint; with 0 the white title stands alone.
void HomeViewController::setMyFightTitleUpdate(long count)
{
    const ui::Font font = ui::Font::fontWithName("Ardane-Medium", 15);
    auto text = attributedString(foundation::localizedString("home.myflights.title"), ui::Color::whiteColor(), font);
    if (count > 0)
        text.append(attributedString(" (" + std::to_string(count) + ")", CustomColor::mintColor(), font));
    myFlightTitleLabel->setAttributedText(std::move(text));
    myFlightTitleLabel->setTextAlignment(ui::TextAlignment::Center);
}

void HomeViewController::airportsWereUpdated()
{
    // A missing or hidden row means that no flight is shown, so there are no names to replace.
    if (!myFlightCell || myFlightCell->isHidden())
        return;
    auto flights = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
    if (!flights.empty())
        myFlightCell->buildCell(flights.front(), false);
}

void HomeViewController::scheduleRefresh(double delay)
{
    // Timers that have run or been cancelled are dropped here, so the list does not grow with each
    // round.
    std::erase_if(mScheduledRefreshes, [](const foundation::TimerRef& timer) { return !timer->isValid(); });
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The timer holds the home weakly and does nothing if the home has gone by then.
    mScheduledRefreshes.push_back(foundation::dispatchAfter(delay, [weak] {
        if (auto self = std::static_pointer_cast<HomeViewController>(weak.lock()))
            self->refreshClick();
    }));
}

// Leaves mScheduledCalls untouched, so the end of a refresh display still runs when the home
// disappears or another report comes in.
void HomeViewController::cancelScheduledRefreshes()
{
    for (auto& timer : mScheduledRefreshes)
        timer->invalidate();
    mScheduledRefreshes.clear();
}

std::size_t HomeViewController::scheduledRefreshCount() const
{
    return std::count_if(mScheduledRefreshes.begin(), mScheduledRefreshes.end(),
                         [](const foundation::TimerRef& timer) { return timer->isValid(); });
}

// Like scheduleRefresh, but for one-off display updates kept in a list of their own. The call gets
// the home as its argument, so callers need not capture this and extend its life or outlast it.
void HomeViewController::scheduleCall(double delay, std::function<void(HomeViewController&)> call)
{
    std::erase_if(mScheduledCalls, [](const foundation::TimerRef& timer) { return !timer->isValid(); });
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mScheduledCalls.push_back(foundation::dispatchAfter(delay, [weak, call = std::move(call)] {
        if (auto self = std::static_pointer_cast<HomeViewController>(weak.lock()))
            call(*self);
    }));
}

// --- Weather and waiting time ----------------------------------------------------------------------

void HomeViewController::_airportWeatherUpdated(const foundation::Notification& notification)
{
    // Stored even before the view is loaded, so weatherItem() can answer; the outlets below exist
    // only after loading.
    mWeatherItem = WeatherManager::weatherItemFromNotification(notification);
    if (!isViewLoaded())
        return;
    temperatureLabel->setHidden(false);
    // Without an item the icon keeps its last picture; only the temperature is hidden.
    if (mWeatherItem)
        weatherIcon->setUrlOfImage(mWeatherItem->imageUrlString());
    if (!mWeatherItem || !mWeatherItem->temperatureNumber()) {
        temperatureLabel->setHidden(true);
        return;
    }
    temperatureLabel->setText(mWeatherItem->temperatureText());
}

void HomeViewController::operation(WaitingTimeRequest*, const std::string&)
{
    // The error text is not shown to the user; the box falls back to "no data".
    setWaitTimeAlertToUnknown();
}

void HomeViewController::operation(WaitingTimeRequest*, const std::optional<std::string>& result)
{
    if (result)
        showWaitTimeAlert(result);
    else
        setWaitTimeAlertToUnknown();
}

void HomeViewController::showWaitTimeAlert(const std::optional<std::string>& text)
{
    setWaitingTimeUpdate(text);
}

void HomeViewController::setWaitTimeAlertToUnknown()
{
    setWaitingTimeUpdate(foundation::localizedString("home.wait.time.no.data"));
}

void HomeViewController::setWaitingTimeUpdate(const std::optional<std::string>& text)
{
    if (!waitTimeValueLabel)
        return;
    const ui::Font font = ui::Font::fontWithName("Ardane-Medium", 14);
    // Null and empty texts both become the "no data" text, so an empty answer does not leave a
    // bare caption. A text "12 min" gives the caption in white, a space, and "12 min" in mint.
    const std::string value = text && !text->empty() ? *text : foundation::localizedString("home.wait.time.no.data");
    auto label = attributedString(foundation::localizedString("home.wait.time") + " ", ui::Color::whiteColor(), font);
    label.append(attributedString(value, CustomColor::mintColor(), font));
    waitTimeValueLabel->setAttributedText(std::move(label));
}

// --- Messages ------------------------------------------------------------------------------------------

void HomeViewController::statusRequest(StatusRequest*, std::optional<std::vector<foundation::Dictionary>> list)
{
    // Merging comes first, because the badge and the alerts are read from the store and not from
    // the reply.
    StatusRequest::mergeMessages(list);
    updateMessageBageAndNotifyAboutUnread();
    releaseStatusRequest();
}

void HomeViewController::loginFailedStatusRequest(StatusRequest*)
{
    foundation::logError("-[HomeViewController loginFailedStatusRequest:]", "Error on connection for status message");
    // A failed login has to let the request go as well, or applicationDidBecomeActive would take
    // it for one in flight and never ask again.
    releaseStatusRequest();
}

void HomeViewController::releaseStatusRequest()
{
    // The request is still on the stack that called us: it is let go on the next pass of the loop.
    if (auto request = std::move(mStatusRequest))
        foundation::RunLoop::main().post([request] {});
}

void HomeViewController::updateMessageBageAndNotifyAboutUnread()
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    // The badge counts read messages too, so it does not fall once the alerts are shown. With 5
    // actual messages, 2 of them unread, it shows 5 and two alerts appear; the next reply without
    // news shows 5 and no alert.
    setNewMessagesCount(long(storage.actualMessages().size()));
    for (const auto& message : storage.unreadActualMessages()) {
        auto alert = std::make_shared<ui::AlertView>(message->shownTitle(), message->shownMessage(), nullptr,
                                                     foundation::localizedString("ok"));
        alert->show();
    }
    // Comes after the loop, which needs the unread marks; without it each reply would raise the
    // same alerts again.
    storage.markAllActualAsWatched();
}

// --- Information bubble --------------------------------------------------------------------------------

void HomeViewController::setupToucheHandleBubble()
{
    if (!bubbleView)
        return;
    view()->bringSubviewToFront(bubbleView.get());
    // The bubble takes no touches itself, so they go to what lies beneath it, and the handlers
    // below dismiss it from there.
    bubbleView->setUserInteractionEnabled(false);
    if (bubbleLabel)
        bubbleLabel->setText(foundation::localizedString("home.bubble.title"));
    const foundation::Value hidden = foundation::UserDefaults::standard().objectForKey(HomeBubbleInfoHiddenKey);
    // With nothing stored, the bubble keeps the visibility from the interface file and the
    // handlers are added. A stored true hides it and returns, as there is nothing left to dismiss.
    if (isUsable(hidden)) {
        bubbleView->setHidden(hidden.boolValue());
        if (hidden.boolValue())
            return;
    }
    if (scrollMenu && scrollMenu->panGestureRecognizer())
        scrollMenu->panGestureRecognizer()->addTarget([this](ui::GestureRecognizer& recognizer) { handlePan(recognizer); });
    for (const auto& button : {webcamButton, myflightRefreshButton})
        if (button)
            button->addTarget(this, [this](ui::Control&) { hideBubble(); }, ui::ControlEventAllEvents);
}

// Marks the bubble as dismissed for good, then fades it out. The setting is written on each call,
// before the check, so it is stored even when there is no bubble view.
void HomeViewController::hideBubble()
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(HomeBubbleInfoHiddenKey, foundation::Value(true));
    defaults.synchronize();
    if (mIsBubbleAnimating || !bubbleView)
        return;
    // Not cleared afterwards, so the fade runs at most once in the home's life and the many
    // callers need no check of their own.
    mIsBubbleAnimating = true;
    foundation::logLine("BUBBLE HIDDEN :]");
    // The copy keeps the view alive until the fade has ended, whatever happens to the home.
    auto bubble = bubbleView;
    ui::Animation::animate(
        BubbleFadeDuration, 0, ui::AnimationCurve::EaseInOut, [bubble] { bubble->setAlpha(0); },
        [bubble](bool) { bubble->setHidden(true); });
}

void HomeViewController::handlePan(ui::GestureRecognizer& recognizer)
{
    // Acts once per drag, at its start; the later moves of the same drag are ignored.
    if (recognizer.state() == ui::GestureRecognizerState::Began)
        hideBubble();
}

void HomeViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    hideBubble();
    BaseViewController::touchesBegan(touches, event);
}
