#pragma once
// The saved far end of a train or bus trip (the stop chosen in the stop search, its district and
// the airport-only switch), kept in the user defaults per transport type as a keyed archive.
// A plain value; main thread only where it reads or writes the settings or the user defaults.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

class TrafficStationSearchCriteria {
public:
    // The operator's stop id as decimal digits; empty until a stop was chosen.
    std::string stopId;
    std::string stopName;
    // May be empty.
    std::string stopDistrict;
    // Unset until the screen first sets its switch.
    std::optional<bool> isAirportOnly;

    void setStopId(std::string id) { stopId = std::move(id); }
    void setStopName(std::string name) { stopName = std::move(name); }
    void setStopDistrict(std::string district) { stopDistrict = std::move(district); }
    void setIsAirportOnly(std::optional<bool> only) { isAirportOnly = only; }

    // "Stop id: %@ - Stop name: %@ - Stop district: %@".
    std::string description() const;

    // The archive's keys follow the setting "TrafficCurrentKey" at the moment of (un)archiving:
    // "QXA_Train_STOP_ID", ..., "QXA_Train_STOP_ONLY_AIRPORT_Train"; "TRAIN" when it is unset.
    static std::string archiveWord();
    foundation::Dictionary encode() const;
    static TrafficStationSearchCriteria decode(const foundation::Dictionary& archive);
    // Property-list bytes of the archive; nullopt for bytes that are no archive.
    std::optional<foundation::Bytes> archivedData() const;
    static std::optional<TrafficStationSearchCriteria> unarchiveObjectWithData(const foundation::Bytes& data);

    // "QXA_Train_SEARCH_CRITERIA" for "train", "QXA_Bus_SEARCH_CRITERIA" for "bus".
    static std::string storeKey(std::string_view type);
    // The screens' load: true at once when `current` has a stop id; otherwise `current` becomes
    // the stored record of `type` (true, even without a stop id) or an empty one (false).
    static bool loadTrafficSearchCriteria(TrafficStationSearchCriteria& current, std::string_view type);
    // The screens' save: stores `current` under the type's key and writes the user defaults now;
    // false when the record cannot be archived.
    static bool saveTrafficSearchCriteria(const TrafficStationSearchCriteria& current, std::string_view type);
};
