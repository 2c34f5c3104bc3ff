#include "app/QXAAppDelegate_iPad.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/ProductSearchViewController.h"

namespace {

// A count as the menu's badge shows it; none for zero.
std::optional<std::string> badgeText(long count)
{
    return count > 0 ? std::optional(std::to_string(count)) : std::nullopt;
}

} // namespace

QXAAppDelegate_iPad::~QXAAppDelegate_iPad()
{
    if (mStatusRequest)
        mStatusRequest->cancel();
}

bool QXAAppDelegate_iPad::didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions)
{
    startCrashReporter();
    application.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    const ui::Rect bounds = ui::Screen::main().bounds();
    auto window = std::make_shared<ui::Window>(bounds);
    setWindow(window);

    Utils::initSettings();
    Utils::setScreenInfo(bounds.height(), true);
    StorageManager::sharedStorageManager().clearShops();
    wipeFlightsOfTheOlderLogic();
    Utils::setSettingsInt("ShopLoaded", 0);
    ui::Device::currentDevice().beginGeneratingDeviceOrientationNotifications();
    m_isOtherModalShown = false;
    // The tablet stays in portrait: a turn of the device changes nothing.
    m_orientationObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        "UIDeviceOrientationDidChangeNotification", nullptr, [](const foundation::Notification&) {});
    Utils::setSettingsInt("PromotionLoaded", 0);

    m_containerViewController = std::make_shared<iPadContainerViewController>();
    m_containerViewController->view()->setFrame(window->bounds());
    window->setRootViewController(m_containerViewController);
    // The catalogue screens (reached from the allowances) find the search, the shopping list and
    // the allowances through these makers.
    registerProductSearch();
    registerShoppingListAndQuotas();

    if (foundation::Reachability::isInternetReachable()) {
        loadAirports();
        loadShopesAndPromotions();
        startAnalyticsSession("AnalyticsTabletKey");
    }
    ensureImageCacheFolder();
    startFlightWaitManager();
    showSplash();
    ui::Device::currentDevice().beginGeneratingDeviceOrientationNotifications();
    setUpPushNotificationsWithOptions(application, launchOptions);
    // The window shows once the launch is done, as the platform shows it after the launch: the
    // flight screen's first load, which starts as it appears, then comes after the name lists.
    window->makeKeyAndVisible();
    tellWhenNothingIsKept();
    return true;
}

void QXAAppDelegate_iPad::showSplash()
{
    const ui::Size size = ui::Screen::TabletSize;
    m_splashView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, size.width, size.height});
    m_splashView->setImage(ui::Image::imageNamed("Default-Portrait"));
    window()->addSubview(m_splashView);
    auto splash = m_splashView;
    ui::Animation::animate(
        SplashDuration, 0, ui::AnimationCurve::EaseInOut,
        [splash, size] {
            splash->setAlpha(0);
            splash->setFrame({-SplashGrowth, -SplashGrowth, size.width + 2 * SplashGrowth,
                              size.height + 2 * SplashGrowth});
        },
        [this, alive = std::weak_ptr<char>(m_lifetime)](bool finished) {
            if (alive.lock())
                startupAnimationDone(finished);
        });
}

void QXAAppDelegate_iPad::startupAnimationDone(bool)
{
    if (auto splash = std::move(m_splashView))
        splash->removeFromSuperview();
}

void QXAAppDelegate_iPad::didBecomeActive(ui::Application& application)
{
    QXAAppDelegate::didBecomeActive(application);
    if (!mStatusRequest)
        mStatusRequest = StatusRequest::initWithDelegate(this);
}

void QXAAppDelegate_iPad::showNewPromotionsCount(long count)
{
    if (m_containerViewController)
        m_containerViewController->updatePromotionsBadge(badgeText(count));
}

// --- Airport messages ---

void QXAAppDelegate_iPad::statusRequest(StatusRequest*, std::optional<std::vector<foundation::Dictionary>> list)
{
    releaseStatusRequest();
    if (!list)
        return; // an unusable reply says nothing about the messages
    StatusRequest::mergeMessages(list);
    updateMessageBageAndNotifyAboutUnread();
}

void QXAAppDelegate_iPad::loginFailedStatusRequest(StatusRequest*)
{
    foundation::logError("-[QXAAppDelegate_iPad loginFailedStatusRequest:]", "Error on connection for status message");
    releaseStatusRequest();
}

void QXAAppDelegate_iPad::releaseStatusRequest()
{
    // The request is still on the stack that called us: it is let go on the next pass of the loop.
    if (auto request = std::move(mStatusRequest))
        foundation::RunLoop::main().post([request] {});
}

void QXAAppDelegate_iPad::updateMessageBageAndNotifyAboutUnread()
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    if (m_containerViewController)
        m_containerViewController->updateMessagesBadge(badgeText(long(storage.actualMessages().size())));
    for (const auto& message : storage.unreadActualMessages()) {
        auto alert = std::make_shared<ui::AlertView>(message->shownTitle(), message->shownMessage(), nullptr,
                                                     foundation::localizedString("ok"));
        alert->show();
    }
    storage.markAllActualAsWatched();
}
