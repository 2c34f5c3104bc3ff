#include "app/QXAAppDelegate_iPhone.h"

#include "core/QXANavigationController.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shopping/CampaignManager.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/ProductSearchViewController.h"

bool QXAAppDelegate_iPhone::didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions)
{
    startCrashReporter();
    application.setStatusBarStyle(ui::StatusBarStyle::LightContent);

    auto bounds = ui::Screen::main().bounds();
    Utils::setScreenInfo(bounds.size.height, false);
    auto window = std::make_shared<ui::Window>(bounds);
    setWindow(window);
    m_viewController = std::make_shared<HomeViewController>();
    m_navigationController = std::make_shared<QXANavigationController>(m_viewController);
    m_navigationController->setNavigationBarHidden(true);
    window->setRootViewController(m_navigationController);
    window->makeKeyAndVisible();
    // The catalogue screens reach the search, the shopping list and the allowances through these makers.
    registerProductSearch();
    registerShoppingListAndQuotas();

    Utils::initSettings();
    // The agency's API key stays in the configuration: it is not copied into the user defaults,
    // which are a plain file.
    StorageManager& storage = StorageManager::sharedStorageManager();
    storage.clearShops();
    wipeFlightsOfTheOlderLogic();
    Utils::setSettingsInt("ShopLoaded", 0);
    Utils::setSettingsInt("PromotionLoaded", 0);

    if (foundation::Reachability::isInternetReachable()) {
        loadAirports();
        loadShopesAndPromotions();
        startAnalyticsSession("AnalyticsPhoneKey");
    }
    ensureImageCacheFolder();
    startFlightWaitManager();
    ui::Device::currentDevice().beginGeneratingDeviceOrientationNotifications();
    setUpPushNotificationsWithOptions(application, launchOptions);
    // Fetched and dropped: the home screen loads its own banners when the program becomes active.
    CampaignManager::sharedCampaignManager().loadWithCompletionHandler([](const auto&) {});
    tellWhenNothingIsKept();
    return true;
}

void QXAAppDelegate_iPhone::didBecomeActive(ui::Application&)
{
    if (m_viewController)
        m_viewController->applicationDidBecomeActive();
}

void QXAAppDelegate_iPhone::showNewPromotionsCount(long count)
{
    if (m_viewController)
        m_viewController->setNewPromotionsCount(count);
}
