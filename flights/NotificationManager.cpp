/*
 * Records what the user wants for each flight and sends it to the push service as requests. A wish
 * is first saved in the flight's record as status, with synched set to false, and only then passed
 * to issue(), which queues the request or parks it until setDeviceToken() brings a token.
 * mLatestRequests remembers the newest request of each record, so that a late reply to an older
 * one can be told apart. Records still unsynched are sent again by updatePushStatusAllMyFlights(),
 * which also runs on each return to the foreground.
 */
#include "flights/NotificationManager.h"

#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace {

// This key names one dictionary in the user defaults that holds the next two keys, while the grace
// time lies beside it under its own key. Renaming any of them loses the values already stored on
// devices.
constexpr const char* ManagerDictionaryKey = "NotificationManagerDictionary";
constexpr const char* DeviceTokenKey = "DeviceTokenKey";
constexpr const char* PushesIsOnNumberKey = "PushesIsOnNumberKey";
constexpr const char* GraceTimeKey = "kPushNotificationGraceTimeKey";
constexpr const char* WillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";

store::Context& mainContext()
{
    return StorageManager::sharedStorageManager().managedObjectContext();
}

std::vector<MyFlightRef> allMyFlights()
{
    // When the store gives no result, it counts as no flights, and the callers' loops do nothing.
    return StorageManager::sharedStorageManager().getAllMyFlights().value_or(std::vector<MyFlightRef>{});
}

std::vector<MyFlightNotificationRef> allNotifications()
{
    auto records = mainContext().fetch({"MyFlightNotification"});
    return records ? CoreDataUtils::as<MyFlightNotification>(*records) : std::vector<MyFlightNotificationRef>{};
}

// Set once, when the manager is made.
NotificationManager* g_madeManager = nullptr;

} // namespace

NotificationManager& NotificationManager::sharedNotificationManager()
{
    // The pointer is assigned only after the constructor has returned, so resetForTesting() sees
    // either no manager or a complete one. The constructor must not call this method, as that
    // would re-enter the initialization of the static.
    static NotificationManager* instance = g_madeManager = new NotificationManager();
    return *instance;
}

void NotificationManager::resetForTesting()
{
    // Making the manager here would subscribe tracked flights in cases that never asked for it.
    if (!g_madeManager)
        return;
    // The token and the push choice in the user defaults are left as they are.
    g_madeManager->mDelayedOperations.clear();
    g_madeManager->mLatestRequests.clear();
    g_madeManager->operationsQueue().cancelAllOperations();
}

NotificationManager::NotificationManager()
    : RequestOperationsManager(1)
{
    TrackedFlightSubscriber::setShared(this);
    // Capturing `this` is fine for the life of the process, because the manager is not freed.
    mForegroundObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        WillEnterForegroundNotification, nullptr, [this](const foundation::Notification&) { updatePushStatusAllMyFlights(); });
}

// --- User defaults ---

foundation::Value NotificationManager::managerDictionary() const
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    foundation::Value dictionary = defaults.objectForKey(ManagerDictionaryKey);
    // The first read writes the default, with pushes on, so even this const method may change the
    // user defaults. A stored value of another type is replaced in the same way.
    if (!dictionary.isDictionary()) {
        dictionary = foundation::Dictionary{{PushesIsOnNumberKey, true}};
        defaults.setObject(ManagerDictionaryKey, dictionary);
        defaults.synchronize();
    }
    return dictionary;
}

void NotificationManager::storeManagerValue(const std::string& key, const foundation::Value& value)
{
    if (key.empty() || value.isNull()) {
        foundation::logError("-[NotificationManager storeValue:forKey:]",
                             "key == nil || value == nil: key = " + key + ", value = (null)");
        return;
    }
    // The whole dictionary is read, changed and written back; writing only the new key would lose
    // the other one.
    foundation::Value dictionary = managerDictionary();
    dictionary.mutableDictionary()[key] = value;
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setObject(ManagerDictionaryKey, dictionary);
    defaults.synchronize();
}

std::optional<foundation::Bytes> NotificationManager::deviceToken() const
{
    const foundation::Bytes* token = managerDictionary()[DeviceTokenKey].bytes();
    return token ? std::optional<foundation::Bytes>(*token) : std::nullopt;
}

void NotificationManager::setDeviceToken(const foundation::Bytes& token)
{
    if (token.empty()) {
        foundation::logError("-[NotificationManager setDeviceToken:]", "deviceToken.length == 0");
        return;
    }
    // Compared before the new token is stored, since storing overwrites the old one. The first
    // token and a repeated one leave the records as they are.
    auto stored = deviceToken();
    if (stored && *stored != token)
        markSubscriptionsUnconfirmed();
    storeManagerValue(DeviceTokenKey, token);

    // The list is emptied before the requests are queued, and they go out in the order they were
    // made.
    auto waiting = std::move(mDelayedOperations);
    mDelayedOperations.clear();
    for (auto& request : waiting) {
        // These requests were made while no token was known, so each gets it now.
        request->setDeviceToken(token);
        addOperation(request);
    }
}

void NotificationManager::markSubscriptionsUnconfirmed()
{
    bool changed = false;
    for (const auto& record : allNotifications()) {
        // Records that want no subscription have nothing to renew under the new token.
        if (!record->status())
            continue;
        record->setSynched(false);
        // A reply still on its way answers a request with the old token: it must not confirm.
        forgetRequests(record->objectID());
        changed = true;
    }
    if (changed)
        StorageManager::sharedStorageManager().saveContext();
}

void NotificationManager::setPushStatus(bool pushesOn)
{
    // Stored before the post, so an observer that calls isPushesOn() already reads the new value.
    // No record changes here and no request is made.
    storeManagerValue(PushesIsOnNumberKey, pushesOn);
    foundation::NotificationCenter::defaultCenter().post(PushStatusChangedNotification, nullptr, {{PushStatusKey, pushesOn}});
}

bool NotificationManager::isPushesOn() const
{
    return managerDictionary()[PushesIsOnNumberKey].boolValue();
}

void NotificationManager::addGracePeriod(std::int64_t gracePeriod)
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    // Read when a subscription request is made, so a new value does not change requests that
    // already exist.
    defaults.setObject(GraceTimeKey, gracePeriod);
    defaults.synchronize();
}

void NotificationManager::removeGracePeriod()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(GraceTimeKey);
    defaults.synchronize();
}

std::optional<std::int64_t> NotificationManager::gracePeriod() const
{
    foundation::Value stored = foundation::UserDefaults::standard().objectForKey(GraceTimeKey);
    // A missing value or one that is not a number reads as off.
    return stored.isNumber() ? std::optional<std::int64_t>(stored.integerValue()) : std::nullopt;
}

// --- Requests ---

void NotificationManager::issue(MyFlightPushRequestRef request, WhenNoToken whenNoToken)
{
    if (!request) {
        foundation::logError("-[NotificationManager addOperation:]", "request == nil");
        return;
    }
    const store::ObjectID& record = request->myFlightNotificationID();
    // A request still waiting for the token would reach the service after this one: drop it.
    std::erase_if(mDelayedOperations, [&](const MyFlightPushRequestRef& waiting) {
        return waiting->myFlightNotificationID() == record;
    });
    // Recorded before the request is queued, so its reply can find itself as the newest. The weak
    // pointer does not keep finished requests alive.
    mLatestRequests[record] = request;

    auto token = deviceToken();
    // With no token, a subscription waits and a direct removal is queued anyway. For example,
    // tracking and then dropping a flight before the first token discards the waiting subscription
    // above and leaves only the unsubscription to run.
    if (token || whenNoToken == WhenNoToken::SendAtOnce)
        addOperation(std::move(request));
    else
        mDelayedOperations.push_back(std::move(request));
}

bool NotificationManager::isLatestRequest(const MyFlightPushRequest& request) const
{
    auto latest = mLatestRequests.find(request.myFlightNotificationID());
    // An expired entry yields null, which cannot equal the address of a live request; a record
    // without an entry has no latest request either.
    return latest != mLatestRequests.end() && latest->second.lock().get() == &request;
}

void NotificationManager::forgetRequests(const store::ObjectID& notification)
{
    // Only the entry goes: a request already queued is not cancelled here, but isLatestRequest()
    // is false for it from now on.
    mLatestRequests.erase(notification);
}

void NotificationManager::subscribe(const MyFlightNotificationRef& notification)
{
    issue(MyFlightPushRequest::addFlightNotificationOperationForFlight(notification, gracePeriod()), WhenNoToken::Wait);
}

void NotificationManager::unsubscribe(const MyFlightNotificationRef& notification, WhenNoToken whenNoToken)
{
    issue(MyFlightPushRequest::removeFlightNotificationOperationForFlight(notification), whenNoToken);
}

// --- Tracked flights ---

void NotificationManager::addNotificationForFlight(const MyFlightRef& flight)
{
    if (!flight || !isPushesOn())
        return;
    auto record = MyFlightNotification::notificationForMyFlight(flight, mainContext());
    if (!record)
        return;
    // The wish is saved before the request is made. If the app ends before the reply, the record
    // is still unsynched and the next resync sends it again.
    record->setStatus(true);
    record->setSynched(false);
    StorageManager::sharedStorageManager().saveContext();
    subscribe(record);
}

void NotificationManager::removeNotificationForFlight(const MyFlightRef& flight)
{
    if (!flight)
        return;
    // The push choice is not asked here, so a flight can be unsubscribed while pushes are off.
    auto record = MyFlightNotification::notificationForMyFlight(flight, mainContext());
    if (!record)
        return;
    record->setStatus(false);
    record->setSynched(false);
    StorageManager::sharedStorageManager().saveContext();
    unsubscribe(record, WhenNoToken::SendAtOnce);
}

void NotificationManager::updatePushStatusAllMyFlights()
{
    // Repeating this without a token does not pile up requests: issue() drops the waiting one of
    // the same record, so three returns to the foreground leave one per record.
    for (const auto& record : allNotifications()) {
        if (record->synched())
            continue;
        if (record->status())
            subscribe(record);
        else
            unsubscribe(record, WhenNoToken::Wait);
    }
    // Checked only after the resend, because unsubscriptions left unconfirmed must go out even
    // with pushes off.
    if (!isPushesOn())
        return;
    for (const auto& flight : allMyFlights())
        if (!flight->notification())
            addNotificationForFlight(flight);
}

void NotificationManager::markWanted(bool status)
{
    // The records are collected first so that one save covers all wishes before any request is
    // made. Records already confirmed are marked and sent again too.
    std::vector<MyFlightNotificationRef> records;
    for (const auto& flight : allMyFlights()) {
        if (auto record = MyFlightNotification::notificationForMyFlight(flight, mainContext())) {
            record->setStatus(status);
            record->setSynched(false);
            records.push_back(std::move(record));
        }
    }
    StorageManager::sharedStorageManager().saveContext();
    for (const auto& record : records) {
        if (status)
            subscribe(record);
        else
            unsubscribe(record, WhenNoToken::SendAtOnce);
    }
}

void NotificationManager::addNotificationsForAllMyFlight()
{
    markWanted(true);
}

void NotificationManager::removeNotificationsForAllMyFlights()
{
    markWanted(false);
}
