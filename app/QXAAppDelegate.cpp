/*
 * Carries out the app's launch and foreground work: services, stored flights, airport and shop
 * loading, and push notices. Push payloads, from launch or while running, meet in
 * actionForRemoteNotification(), which shows them as an alert. The shop and promotion requests
 * report back to this object through shopRequest(), which acts only on the current promotion
 * request. Settings flags carry state between launches, such as whether the old flights were
 * wiped.
 */
#include "app/QXAAppDelegate.h"

#include "core/CoreDataUtils.h"
#include "core/FeedConfiguration.h"
#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/RemoteNotifications.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

#include <filesystem>

namespace {

// Alert and sound.
constexpr unsigned NotificationTypes = 6;

} // namespace

QXAAppDelegate::~QXAAppDelegate()
{
    // The requests were started with this object as their delegate, so they are cancelled before
    // it goes. Either may be null if loading never began.
    for (auto* request : {m_shopRequest.get(), m_promotionRequest.get()}) {
        if (request)
            request->cancel();
    }
}

void QXAAppDelegate::startCrashReporter()
{
    services::CrashReporter::startWithKey(FeedConfiguration::value("CrashReportKey"));
}

void QXAAppDelegate::startAnalyticsSession(std::string_view projectKeySetting)
{
    services::Analytics::startSession(FeedConfiguration::value(projectKeySetting));
    services::Analytics::setSessionContinuesInBackground(false);
}

void QXAAppDelegate::ensureImageCacheFolder()
{
    std::filesystem::path folder = foundation::Paths::documents() / "imageCache";
    // The error code overloads report failure without throwing. Only the last folder is created,
    // so the documents folder must already exist.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        std::filesystem::create_directory(folder, error); // a failure only costs the picture cache
}

void QXAAppDelegate::wipeFlightsOfTheOlderLogic()
{
    // The flag limits the wipe to one successful run; later launches return here and keep their
    // flights.
    auto& defaults = foundation::UserDefaults::standard();
    if (defaults.boolForKey(NewFlightLogicUsedKey))
        return;
    StorageManager& storage = StorageManager::sharedStorageManager();
    if (auto wiped = CoreDataUtils::truncateAllForEntityNamed("Flight", storage.managedObjectContext()); !wiped) {
        foundation::logError("-[QXAAppDelegate wipeFlightsOfTheOlderLogic]", wiped.error().localizedDescription);
        return; // tried again at the next launch
    }
    // The wipe is saved before the flag is set. In the other order, a stop between the two could
    // leave the old flights in place with the flag saying they were gone.
    storage.saveContext();
    defaults.setObject(NewFlightLogicUsedKey, foundation::Value(true));
    defaults.synchronize();
}

void QXAAppDelegate::startFlightWaitManager()
{
    mFlightWaitManager = std::make_unique<FlightWaitAlertManager>(this, FlightWaitOffset);
}

void QXAAppDelegate::tellWhenNothingIsKept()
{
    // Static, so the notice appears at most once in a run of the program, whichever object asks.
    // It is set only when the alert is about to show, so an earlier call with working storage does
    // not use it up.
    static bool told = false;
    if (told || !StorageManager::sharedStorageManager().keepsNothing())
        return;
    told = true;
    auto view = std::make_shared<ui::AlertView>(foundation::localizedString("storage.notkept.title"),
                                                foundation::localizedString("storage.notkept.message"), this,
                                                foundation::localizedString("ok"));
    view->show();
}

void QXAAppDelegate::shopRequest(ShopRequest* request, bool success)
{
    // Shop results, failures and answers from a replaced promotion request end here; the pointer
    // comparison tells them apart.
    if (!success || request == nullptr || request != m_promotionRequest.get())
        return;
    Utils::setSettingsInt("PromotionLoaded", 1);
    showNewPromotionsCount(static_cast<long>(StorageManager::sharedStorageManager().getNewPromotionCount()));
}

void QXAAppDelegate::loadAirports()
{
    LoadAirportsOperation::loadAirports();
    LoadAirportsOperation::loadAirlines();
}

void QXAAppDelegate::loadShopesAndPromotions()
{
    // Running fetches are cancelled before their replacements start, so a repeated call does not
    // leave two of a kind at work.
    for (auto* request : {m_shopRequest.get(), m_promotionRequest.get()}) {
        if (request)
            request->cancel();
    }
    // The flag stands for a running magazine fetch; with none to start it stays down, or the
    // magazine page would wait for ever.
    m_loadingMagazinePromo = false;
    // The second argument separates the two kinds: true for the shops, false for the promotions.
    m_shopRequest = ShopRequest::initWithDelegate(this, true);
    m_promotionRequest = ShopRequest::initWithDelegate(this, false);
}

void QXAAppDelegate::setUpPushNotificationsWithOptions(ui::Application& application,
                                                       const foundation::Dictionary& launchOptions)
{
    // The registrar is installed before registration is requested, so that it is in place when
    // needed. It hands the token or the error to the application object, which it holds by
    // reference and which must therefore outlive it.
    application.setRemoteNotificationRegistrar([&application] {
        services::RemoteNotifications::registerForRemoteNotifications([&application](const auto& token) {
            if (token)
                application.didRegisterForRemoteNotifications(*token);
            else
                application.didFailToRegisterForRemoteNotifications(token.error());
        });
    });
    application.registerForRemoteNotifications();
    application.registerUserNotificationSettings(NotificationTypes);

    // When the launch options hold no push payload, a null value is passed on and
    // actionForRemoteNotification() returns at once.
    auto launchNotice = launchOptions.find(ui::LaunchOptionsRemoteNotificationKey);
    actionForRemoteNotification(launchNotice != launchOptions.end() ? launchNotice->second : foundation::Value());
    NotificationManager::sharedNotificationManager().updatePushStatusAllMyFlights();
}

void QXAAppDelegate::actionForRemoteNotification(const foundation::Value& userInfo)
{
    if (userInfo.isNull())
        return;
    // Both {"aps":{"alert":"Gate changed"}} and {"aps":{"alert":{"body":"Gate changed"}}} show
    // "Gate changed".
    const foundation::Value& alert = userInfo["aps"]["alert"];
    // The push service sends a dictionary with "body"; a plain text alert is shown as it is.
    std::string message = alert.isString() ? alert.stringValue() : alert["body"].stringValue();
    auto view = std::make_shared<ui::AlertView>(foundation::localizedString("notification.title"), message, this,
                                                foundation::localizedString("ok"));
    view->show();
}

void QXAAppDelegate::awakeNotification()
{
    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
}

void QXAAppDelegate::willEnterForeground(ui::Application&)
{
    loadAirports();
    // Loading is started at once, while the wake-up notice is posted only after AwakeDelay.
    foundation::dispatchAfter(AwakeDelay, [this] { awakeNotification(); });
}

void QXAAppDelegate::didRegisterForRemoteNotifications(ui::Application&, const foundation::Bytes& deviceToken)
{
    NotificationManager::sharedNotificationManager().setDeviceToken(deviceToken);
}

void QXAAppDelegate::didFailToRegisterForRemoteNotifications(ui::Application&, const foundation::Error& error)
{
    foundation::logError("-[QXAAppDelegate application:didFailToRegisterForRemoteNotificationsWithError:]",
                         "didFailToRegisterForRemoteNotificationsWithError = " + error.localizedDescription);
}

void QXAAppDelegate::didReceiveRemoteNotification(ui::Application&, const foundation::Value& userInfo)
{
    actionForRemoteNotification(userInfo);
}
