#pragma once
// Downloads the operator's shop catalogue once per run, retrying while the network fails, and
// keeps one MapPOIInfo per shop id for the place details screen.
// The download and its parse run on the manager's own background queue, the 5 s waits between
// attempts on the main run loop's clock; the table is replaced in one step under a lock, so
// poiInfoForID, loadState and counter may be read from any thread. The shared instance lives
// until the process ends; a manager made for a test cancels its download when destroyed, which
// is done on the main thread.

#include "map/MapPOIInfo.h"
#include "platform/foundation/URLCredential.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class OperationQueue;
}

class MapPOIDetailsManager {
public:
    enum class LoadState { Loading, Loaded, Failed };

    // Posted on the main queue with the manager as sender, once: when the table has been published
    // (Loaded) or the download has given up (Failed).
    static constexpr const char* DidFinishLoadingNotification = "MapPOIDetailsManagerDidFinishLoading";
    static constexpr const char* CataloguePath = "/airportservice-1.0/service/shop/json/";
    static constexpr double RetryInterval = 5;
    // Retries after the first attempt: at most 31 attempts in a run.
    static constexpr int MaximumRetries = 30;

    // Where and how the catalogue is fetched.
    struct Source {
        std::string servicesHost; // "https://host[:port]", no trailing slash
        std::string language;     // "no"; anything else asks for "en"
        std::optional<foundation::URLCredential> credential; // answers the services host's challenge only
        std::string webSiteAddress; // the product pictures' prefix (see MapPOIInfo)
        double retryInterval = RetryInterval;   // seconds of the main run loop's clock
        double timeoutInterval = 60;            // seconds of one attempt
    };
    // The configuration's services host, airport-service login and web site, and MapBundle's language.
    static Source configuredSource();

    // The process's manager, made once by the first caller on any thread; making it starts the download.
    static MapPOIDetailsManager& sharedInstance();

    // A manager over `source` that starts nothing until initilize() (tests make fresh ones).
    explicit MapPOIDetailsManager(Source source);
    ~MapPOIDetailsManager();
    MapPOIDetailsManager(const MapPOIDetailsManager&) = delete;
    MapPOIDetailsManager& operator=(const MapPOIDetailsManager&) = delete;

    // An empty table, counter 0, then the first attempt.
    void initilize();
    // One download attempt on the background queue; any thread.
    void loadData();
    // Replaces the table with the shops of a parsed catalogue ({"shoplist": {"shop": [...]}}); a
    // later shop with an id replaces an earlier one. Anything else gives an empty table and false.
    bool parsingPOIDictionary(const foundation::Value& catalogue);

    // The shop stored under `poiId`; nullptr when none (or the catalogue has not arrived).
    MapPOIInfoRef poiInfoForID(std::int64_t poiId) const;
    LoadState loadState() const;
    // Retries made so far.
    int counter() const;
    // Between a failed attempt and its retry (the retry's timer is scheduled on the main run loop).
    bool isWaitingToRetry() const;

    // "<services host>/airportservice-1.0/service/shop/json/<no|en>/qxa": no user information.
    std::string catalogueURL() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    // The manager's own, so destroying it waits for nothing but this manager's attempt.
    std::unique_ptr<foundation::OperationQueue> m_queue;
};
