#pragma once
// The last destination record per key (in practice a flight's airport value), kept in the user
// defaults so a detail page can show its cover at once while a fresh request runs. Entries outlive
// the process; the keys written in this run are removed when the platform announces termination.
// Each entry's user-defaults key carries a prefix of its own, so a key from the feed can never
// overwrite another setting. Process-wide, made on first use and never freed; main thread only.

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

#include <string>
#include <string_view>
#include <vector>

class FlightDestinationCache {
public:
    static constexpr std::string_view UserDefaultsKeyPrefix = "FlightDestinationCache.";

    static FlightDestinationCache& defaultCached();
    FlightDestinationCache(const FlightDestinationCache&) = delete;
    FlightDestinationCache& operator=(const FlightDestinationCache&) = delete;

    // Stores the value under the key at once (nothing for an empty value or key) and logs
    // "Destination cached".
    void saveDestinationInfo(const foundation::Value& info, std::string_view key);
    // The stored value, null when there is none or the key is empty.
    foundation::Value destinationInfoWithKey(std::string_view key) const;
    void removeDestinationInfoWithKey(std::string_view key);
    // Removes the entry of every key written in this run.
    void cleanUp();

    // The keys written in this run, each once.
    const std::vector<std::string>& keys() const { return mKeys; }
    void setKeys(std::vector<std::string> keys) { mKeys = std::move(keys); }

    void appWillTerminateHandle() { cleanUp(); }
    void appWillDeactiveHandle() {}

    // The user-defaults key of a cache key.
    static std::string userDefaultsKey(std::string_view key);

private:
    FlightDestinationCache();

    std::vector<std::string> mKeys;
    foundation::ObserverTokenRef mTerminateObserver;
};
