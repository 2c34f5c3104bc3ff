// The tablet flight screen's campaign banner (the strip keeps its rules), the weather and
// queue-time boxes, and the info and webcam panels.

#include "flights/iPadFlightViewController.h"

#include "info/WaitingTimeRequest.h"
#include "info/WeatherManager.h"
#include "info/iPadInfoView.h"
#include "info/iPadWebcamView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/Nib.h"
#include "shopping/CampaignBannerStrip.h"

namespace {

// Connects the screen to its banner, its weather and queue-time boxes and two pop-up panels. The
// banner calls are passed to a CampaignBannerStrip that exists only after
// configBannerPageController, so each tests for it first. Weather is asked for by one call and
// arrives later as a notice for the same airport code, which fills the box. Queue times come from
// an endless loop that reaches the screen through a weak forwarder. The weather, foreground and
// reachability observers start in the constructor, the others in viewDidLoad.
constexpr const char* HomeAirportCode = "qxa";
constexpr const char* ReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";
constexpr const char* DidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
constexpr const char* WillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";

// The queue-time loop's delegate: hands each reply to the screen while it lives. The loop never
// ends, so it holds the screen only weakly.
class WaitTimeForwarder : public WaitingTimeRequestDelegate {
public:
    // Takes the base type because that is what weak_from_this gives; lock casts it back to the
    // screen.
    explicit WaitTimeForwarder(std::weak_ptr<ui::ViewController> screen)
        : mScreen(std::move(screen))
    {
    }
    // The two overloads differ only in the second parameter: a plain string is an error, an
    // optional string a result. A result passed on as a bare std::string would land in the error
    // overload.
    void operation(WaitingTimeRequest* request, const std::string& didFailWithError) override
    {
        // The locked pointer keeps the screen alive until the call returns; once the screen is
        // gone, the reply is dropped.
        if (auto screen = lock())
            screen->operation(request, didFailWithError);
    }
    void operation(WaitingTimeRequest* request, const std::optional<std::string>& result) override
    {
        if (auto screen = lock())
            screen->operation(request, result);
    }

private:
    std::shared_ptr<iPadFlightViewController> lock() const
    {
        // The unchecked cast relies on startWaitingTimeLoop, which passes this very screen. An
        // expired reference stays null through the cast.
        return std::static_pointer_cast<iPadFlightViewController>(mScreen.lock());
    }

    std::weak_ptr<ui::ViewController> mScreen;
};

} // namespace

// --- Campaign banner -----------------------------------------------------------------------------

void iPadFlightViewController::configBannerPageController()
{
    // The strip receives the screen by reference and the header picture as it is now, so the
    // outlets must be connected before this call.
    mBannerStrip = std::make_shared<CampaignBannerStrip>(*this, imageHeader, CampaignPicture::Tablet);
    if (topBar)
        mBannerStrip->configBannerPageController(*topBar);
}

// Can be reached before the strip exists, as the reachability observer starts in the constructor;
// the call then does nothing, and viewDidLoad loads the campaigns later.
void iPadFlightViewController::loadCampaign()
{
    if (mBannerStrip)
        mBannerStrip->loadCampaign();
}

void iPadFlightViewController::reloadCampaignsOnWake()
{
    if (mBannerStrip)
        mBannerStrip->reloadCampaignList();
}

void iPadFlightViewController::applicationDidBecomeActive()
{
    loadCampaign();
}

// Called from viewDidLoad once the strip has been made. The handler holds a plain this, so the
// token has to stay a member that goes with the screen.
void iPadFlightViewController::observeApplicationDidBecomeActive()
{
    mActiveToken = foundation::NotificationCenter::defaultCenter().addObserver(
        DidBecomeActiveNotification, nullptr, [this](const foundation::Notification&) { applicationDidBecomeActive(); });
}

void iPadFlightViewController::downloadAllCampaignImages()
{
    if (mBannerStrip)
        mBannerStrip->downloadAllCampaignImages();
}

std::shared_ptr<CampaignBannerViewController> iPadFlightViewController::bannerControllerAtIndex(int index)
{
    // Negative indexes are refused before the cast, since -1 as std::size_t would become the
    // largest index there is. The upper bound is left to the strip. The other index methods below
    // do the same.
    if (!mBannerStrip || index < 0)
        return nullptr;
    return mBannerStrip->bannerControllerAtIndex(std::size_t(index));
}

void iPadFlightViewController::scrollBannerPageControllerToIndex(int index, bool animated)
{
    if (mBannerStrip && index >= 0)
        mBannerStrip->scrollBannerPageControllerToIndex(std::size_t(index), animated);
}

void iPadFlightViewController::processSelectBannerAtIndex(int index)
{
    if (mBannerStrip && index >= 0)
        mBannerStrip->processSelectBannerAtIndex(std::size_t(index));
}

void iPadFlightViewController::checkCampaignCanDisplay()
{
    if (mBannerStrip)
        mBannerStrip->checkCampaignCanDisplay();
}

void iPadFlightViewController::checkCampaignCanMove()
{
    if (mBannerStrip)
        mBannerStrip->checkCampaignCanMove();
}

void iPadFlightViewController::animateNextCampaign()
{
    if (mBannerStrip)
        mBannerStrip->animateNextCampaign();
}

void iPadFlightViewController::resetCampaignAnimation()
{
    if (mBannerStrip)
        mBannerStrip->resetCampaignAnimation();
}

void iPadFlightViewController::stopBannerTimer()
{
    if (mBannerStrip)
        mBannerStrip->stopTimer();
}

void iPadFlightViewController::pageWasUpdated(int index)
{
    if (mBannerStrip && index >= 0)
        mBannerStrip->pageWasUpdated(std::size_t(index));
}

// Coming online loads the campaigns again; going offline falls back to the header picture.
void iPadFlightViewController::changedNetworkConnectionStatus(bool reachable)
{
    if (reachable)
        loadCampaign();
    else if (mBannerStrip)
        mBannerStrip->showHeaderPicture();
}

// --- Observers made with the screen --------------------------------------------------------------

void iPadFlightViewController::registerBoxObservers()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Must use the same airport code as the update request in _applicationWillEnterForeground, or
    // the replies would go unheard.
    mWeatherToken = center.addObserver(WeatherManager::notificationForAirport(HomeAirportCode), nullptr,
                                       [this](const foundation::Notification& notice) { _airportWeatherUpdated(notice); });
    mForegroundToken = center.addObserver(WillEnterForegroundNotification, nullptr,
                                          [this](const foundation::Notification&) { _applicationWillEnterForeground(); });
    // The notice itself is ignored and the state is asked for at this moment, so a late notice
    // still acts on the current connection.
    mReachabilityToken = center.addObserver(ReachabilityChangedNotification, nullptr, [this](const auto&) {
        changedNetworkConnectionStatus(foundation::Reachability::isInternetReachable());
    });
}

// --- Weather box ---------------------------------------------------------------------------------

void iPadFlightViewController::_applicationWillEnterForeground()
{
    WeatherManager::updateWeatherForAirport(HomeAirportCode);
}

void iPadFlightViewController::_airportWeatherUpdated(const foundation::Notification& notification)
{
    // Kept even if the label is not there, so weatherItem() still gives the latest report, or null
    // if the notice held none.
    mWeatherItem = WeatherManager::weatherItemFromNotification(notification);
    if (!temperatureLabel)
        return;
    temperatureLabel->setHidden(false);
    // The icon is set before the temperature is tested, so a report without a temperature still
    // changes the picture. Without a report the earlier picture stays.
    if (mWeatherItem && weatherIcon)
        weatherIcon->setUrlOfImage(mWeatherItem->imageUrlString());
    // Hides the label so that an older temperature is not left standing as if it were current.
    if (!mWeatherItem || !mWeatherItem->temperatureNumber()) {
        temperatureLabel->setHidden(true);
        return;
    }
    temperatureLabel->setText(mWeatherItem->temperatureText());
}

// --- Queue-time box ------------------------------------------------------------------------------

void iPadFlightViewController::startWaitingTimeLoop()
{
    // The loop is given the forwarder and not the screen, because a shared pointer held by an
    // endless loop would keep the screen alive for good. weak_from_this needs an owning
    // shared_ptr, so this cannot be called from the constructor.
    WaitingTimeRequest::runRequestInLoopWithDelegate(std::make_shared<WaitTimeForwarder>(weak_from_this()));
}

// The error text is not shown; the box falls back to the same wording as for a reply without a
// result.
void iPadFlightViewController::operation(WaitingTimeRequest*, const std::string&)
{
    setWaitTimeAlertToUnknown();
}

void iPadFlightViewController::operation(WaitingTimeRequest*, const std::optional<std::string>& result)
{
    if (result)
        showWaitTimeAlert(*result);
    else
        setWaitTimeAlertToUnknown();
}

void iPadFlightViewController::showWaitTimeAlert(const std::string& text)
{
    if (labelWaitingTime) {
        labelWaitingTime->setText(text);
        labelWaitingTime->setHidden(false);
    }
    if (labelWaitingCaption)
        labelWaitingCaption->setHidden(false);
}

void iPadFlightViewController::waitTimeSecurity(const std::string& text)
{
    showWaitTimeAlert(text);
}

// Overwrites the last known time, so a stale value is not taken for a current one. Visibility is
// not touched: a hidden box stays hidden until a real time arrives.
void iPadFlightViewController::setWaitTimeAlertToUnknown()
{
    if (labelWaitingTime)
        labelWaitingTime->setText(foundation::localizedString("home.wait.time.no.data"));
}

// --- Panels --------------------------------------------------------------------------------------

void iPadFlightViewController::buttonInfoPressed()
{
    // Registered before loadFirst, which looks the interface up by this name.
    registeriPadInfoViewNib();
    auto panel = std::dynamic_pointer_cast<iPadInfoView>(ui::Nib::loadFirst("iPadInfoView", this));
    if (!panel)
        return;
    // Set before the panel goes on screen, so it knows its parent from the start. After addSubview
    // the local pointer is dropped and the view tree keeps the panel.
    panel->setParent(this);
    view()->addSubview(panel);
}

void iPadFlightViewController::buttonWebcamPressed()
{
    registeriPadWebcamViewNib();
    // No cast is needed here, as the panel is only added as a view and nothing is set on it.
    if (auto panel = ui::Nib::loadFirst("iPadWebcamView", this))
        view()->addSubview(panel);
}

void iPadFlightViewController::didReceiveMemoryWarning()
{
    iPadTabViewController::didReceiveMemoryWarning();
    // This empties the shared image service, so it affects pictures of other screens too and not
    // just the banner's.
    ui::ImageDownloadService::shared().clearMemory();
}
