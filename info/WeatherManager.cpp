/*
 * Fetches weather by airport code, keeps the latest good item of each code in a cache and
 * announces answers as notices. send() lists the operation with its code; the success callback
 * takes that entry off again, stores the item and posts under the name that
 * updateWeatherForAirport() gave its caller. A failed load is logged and posts nothing, so
 * observers go on waiting. Entering the foreground empties the cache but leaves running requests
 * alone, and their answers fill it again.
 */
#include "info/WeatherManager.h"

#include "info/InfoReply.h"
#include "info/InfoServices.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"

#include <algorithm>

WeatherManager& WeatherManager::sharedWeatherManager()
{
    // Never deleted, so the plain `this` held by the observer and by the operations stays valid
    // until the program ends.
    static WeatherManager* instance = new WeatherManager();
    return *instance;
}

WeatherManager::WeatherManager()
    : mForegroundObserver(foundation::NotificationCenter::defaultCenter().addObserver(
          "UIApplicationWillEnterForegroundNotification", nullptr,
          [this](const foundation::Notification&) { _applicationWillEnterForeground(); }))
{
}

void WeatherManager::resetForTesting()
{
    for (const auto& [operation, code] : mRequests)
        operation->cancel();
    // With the list empty, an operation that still reports success after the cancel finds no entry
    // and is ignored.
    mRequests.clear();
    mCachedWeather.clear();
}

std::string WeatherManager::_firstAirportCode(std::string_view code)
{
    // Takes what follows the last comma: "AAA,BBB" gives "BBB", and a code without a comma is used
    // whole.
    auto comma = code.rfind(',');
    return std::string(comma == std::string_view::npos ? code : code.substr(comma + 1));
}

std::string WeatherManager::notificationForAirport(std::string_view code)
{
    return std::string(NotificationPrefix) + _firstAirportCode(code);
}

std::optional<std::string> WeatherManager::updateWeatherForAirport(std::string_view code)
{
    if (code.empty())
        return std::nullopt;
    // Sends a new request on each call, even when the code is cached or already being loaded.
    sharedWeatherManager().send(_firstAirportCode(code));
    return notificationForAirport(code);
}

WeatherItemRef WeatherManager::weatherItemForAirport(std::string_view code)
{
    if (code.empty())
        return nullptr;
    const auto& cache = sharedWeatherManager().mCachedWeather;
    auto found = cache.find(_firstAirportCode(code));
    return found == cache.end() ? nullptr : found->second;
}

WeatherItemRef WeatherManager::weatherItemFromNotification(const foundation::Notification& notification)
{
    auto found = notification.userInfo.find(WeatherItemKey);
    return found == notification.userInfo.end() ? nullptr : WeatherItem::fromDictionaryValue(found->second);
}

void WeatherManager::send(const std::string& code)
{
    auto operation = std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, InfoServices::weatherURL(code),
                                                         BaseHTTPOperation::Fields{},
                                                         InfoServices::agencyHeaderDictionary());
    operation->setDelegate(this);
    // Listed first: offline, the operation reports its failure from within start().
    mRequests.emplace_back(operation, code);
    operation->start();
}

std::vector<std::shared_ptr<BaseHTTPOperation>> WeatherManager::requests() const
{
    std::vector<std::shared_ptr<BaseHTTPOperation>> operations;
    for (const auto& [operation, code] : mRequests)
        operations.push_back(operation);
    return operations;
}

std::optional<std::string> WeatherManager::takeRequest(const BaseHTTPOperation* operation)
{
    auto found = std::find_if(mRequests.begin(), mRequests.end(),
                              [operation](const auto& request) { return request.first.get() == operation; });
    if (found == mRequests.end())
        return std::nullopt;
    // Moved out first, since erasing destroys the entry; the manager's own reference to the
    // operation goes with it.
    std::string code = std::move(found->second);
    mRequests.erase(found);
    return code;
}

WeatherItemRef WeatherManager::weatherItemFromReply(std::string_view body)
{
    auto reply = foundation::JSONSerialization::JSONObjectWithData(body);
    if (!reply) {
        foundation::logError("-[WeatherManager operation:successfullyFinishedWithResult:]",
                             "exception = " + reply.error().localizedDescription);
        // A null value has no true `ok`, so an unreadable body is logged a second time there and
        // ends as nullptr.
        return WeatherItem::weatherItemFromDictionary(foundation::Value());
    }
    return WeatherItem::weatherItemFromDictionary(*reply);
}

void WeatherManager::operation(BaseHTTPOperation* operation, const foundation::Bytes& result)
{
    std::optional<std::string> code = takeRequest(operation);
    if (!code)
        return;
    WeatherItemRef item = weatherItemFromReply(InfoReply::text(result));
    foundation::Dictionary userInfo;
    if (item) {
        // Cached before the notice goes out, so an observer that reads the cache finds the new
        // item; when the reply gives no item, the older one stays cached.
        mCachedWeather[*code] = item;
        userInfo[WeatherItemKey] = item->dictionaryValue();
    }
    foundation::NotificationCenter::defaultCenter().post(std::string(NotificationPrefix) + *code, this, std::move(userInfo));
}

void WeatherManager::operation(BaseHTTPOperation* operation, const std::string& error)
{
    takeRequest(operation);
    foundation::logError2("-[WeatherManager operation:didFailWithError:]", "errorString = " + error);
}

void WeatherManager::_applicationWillEnterForeground()
{
    mCachedWeather.clear();
}
