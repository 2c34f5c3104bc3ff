/*
 * Each save and removal goes straight to the standard user defaults and is synchronized at once.
 * The key list beside them holds bare keys without the prefix and serves the clean-up alone. Reads
 * do not consult it, so an entry left by an earlier run is still found, though the clean-up does
 * not remove it unless its key is listed again.
 */
#include "info/FlightDestinationCache.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace {

// Missing, null, an empty text or an empty collection.
bool isEmpty(const foundation::Value& value)
{
    if (const std::string* text = value.string())
        return text->empty();
    if (const foundation::Dictionary* dictionary = value.dictionary())
        return dictionary->empty();
    if (const foundation::Array* array = value.array())
        return array->empty();
    // A number or a boolean is neither text nor collection, so even 0 or false counts as content
    // and is stored.
    return value.isNull();
}

} // namespace

FlightDestinationCache& FlightDestinationCache::defaultCached()
{
    // The instance is never destroyed, so the pointer captured by the termination observer stays
    // valid until the process ends.
    static FlightDestinationCache* instance = new FlightDestinationCache();
    return *instance;
}

FlightDestinationCache::FlightDestinationCache()
    : mTerminateObserver(foundation::NotificationCenter::defaultCenter().addObserver(
          "UIApplicationWillTerminateNotification", nullptr,
          [this](const foundation::Notification&) { appWillTerminateHandle(); }))
{
}

std::string FlightDestinationCache::userDefaultsKey(std::string_view key)
{
    return std::string(UserDefaultsKeyPrefix).append(key);
}

void FlightDestinationCache::saveDestinationInfo(const foundation::Value& info, std::string_view key)
{
    // An empty value does not clear the key: what was stored there before stays.
    if (key.empty() || isEmpty(info))
        return;
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setObject(userDefaultsKey(key), info);
    defaults.synchronize();
    // A key saved twice is listed once, while its stored value is the later one.
    if (std::find(mKeys.begin(), mKeys.end(), key) == mKeys.end())
        mKeys.emplace_back(key);
    foundation::logLine("Destination cached");
}

foundation::Value FlightDestinationCache::destinationInfoWithKey(std::string_view key) const
{
    if (key.empty())
        return {};
    return foundation::UserDefaults::standard().objectForKey(userDefaultsKey(key));
}

void FlightDestinationCache::removeDestinationInfoWithKey(std::string_view key)
{
    if (key.empty())
        return;
    // A key that is not listed is no error: the stored entry of an earlier run is removed all the
    // same.
    std::erase(mKeys, key);
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(userDefaultsKey(key));
    defaults.synchronize();
}

void FlightDestinationCache::cleanUp()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    for (const std::string& key : mKeys)
        defaults.removeObjectForKey(userDefaultsKey(key));
    defaults.synchronize();
    // With the list empty, a second clean-up removes no entries.
    mKeys.clear();
}
