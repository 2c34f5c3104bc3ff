#pragma once
// The current weather per airport code from the agency back-end's weather service: sends the
// requests, keeps the last item per code in memory (emptied on every return to the foreground)
// and announces every answer with a notice named after the code, the item in its user info.
// Codes compare exactly ("qxa" and "QXA" are two entries). Process-wide, made on first use and
// never freed; main thread only (requests load on the main run loop and report there).

#include "core/BaseHTTPOperation.h"
#include "info/WeatherItem.h"
#include "platform/foundation/NotificationCenter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WeatherManager : public HTTPOperationDelegate {
public:
    static constexpr std::string_view NotificationPrefix = "WeatherManagerUpdateWeatherFor";
    // Where a notice carries its item; absent when the answer gave none.
    static constexpr const char* WeatherItemKey = "WeatherItem";

    static WeatherManager& sharedWeatherManager();
    // Tests: cancels the requests under way (their replies would reach a later case) and empties
    // the cache, as a fresh process would have them. Main thread.
    void resetForTesting();
    WeatherManager(const WeatherManager&) = delete;
    WeatherManager& operator=(const WeatherManager&) = delete;

    // Sends one request for the value's weather code (also when an item is cached or a request
    // for it still runs) and returns the notice that will announce the answer; nullopt, sending
    // nothing, for an empty value.
    static std::optional<std::string> updateWeatherForAirport(std::string_view code);
    // The prefix followed by the value's weather code.
    static std::string notificationForAirport(std::string_view code);
    // The cached item of the value's weather code, or nullptr.
    static WeatherItemRef weatherItemForAirport(std::string_view code);
    // The item a weather notice carries, or nullptr.
    static WeatherItemRef weatherItemFromNotification(const foundation::Notification& notification);

    // The weather code of an airport value: its last comma-separated part (the final
    // destination), untrimmed; the whole value when it has no comma.
    static std::string _firstAirportCode(std::string_view code);
    // The item of a reply body; nullptr (logged) for a body that is not a JSON object with `ok`
    // true.
    static WeatherItemRef weatherItemFromReply(std::string_view body);

    // The operations that have not reported yet.
    std::vector<std::shared_ptr<BaseHTTPOperation>> requests() const;

    void operation(BaseHTTPOperation* operation, const foundation::Bytes& successfullyFinishedWithResult) override;
    void operation(BaseHTTPOperation* operation, const std::string& didFailWithError) override;
    // Empties the cache; views keep the items they show.
    void _applicationWillEnterForeground();

private:
    WeatherManager();
    void send(const std::string& code);
    // Forgets a reported operation; the code it was asked for, or nullopt when it is unknown.
    std::optional<std::string> takeRequest(const BaseHTTPOperation* operation);

    std::map<std::string, WeatherItemRef, std::less<>> mCachedWeather;
    std::vector<std::pair<std::shared_ptr<BaseHTTPOperation>, std::string>> mRequests;
    foundation::ObserverTokenRef mForegroundObserver;
};
