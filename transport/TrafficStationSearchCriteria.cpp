/*
 * Converts a chosen stop to and from a keyed property list and keeps one such record per transport
 * type in the user defaults. Saving goes from encode through archivedData to the store, and
 * loading takes the reverse path through unarchiveObjectWithData and decode. Two names are
 * involved: the store key comes from the type passed in, while the keys inside the archive come
 * from the setting "TrafficCurrentKey". Callers must therefore set that setting to the same type
 * before they load or save.
 */
#include "transport/TrafficStationSearchCriteria.h"

#include "core/Utils.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <cctype>

namespace {

// "train" -> "Train"; the rest of the word is left as it is.
std::string capitalised(std::string_view word)
{
    std::string text(word);
    // An empty word has no first letter to change and is returned as it is.
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

struct Keys {
    std::string stopId, stopName, stopDistrict, onlyAirport;
};

// The type appears twice in the last key: "bus" gives "QXA_Bus_STOP_ONLY_AIRPORT_Bus". Archives
// already stored on devices use these names, so changing one makes its field read as missing.
Keys archiveKeys()
{
    const std::string word = TrafficStationSearchCriteria::archiveWord();
    return {"QXA_" + word + "_STOP_ID", "QXA_" + word + "_STOP_NAME", "QXA_" + word + "_STOP_DISTRICT",
            "QXA_" + word + "_STOP_ONLY_AIRPORT_" + word};
}

// A missing key and a value that is not text both read as empty, so decode does not fail on an
// incomplete archive.
std::string textAt(const foundation::Dictionary& archive, const std::string& key)
{
    auto found = archive.find(key);
    return found != archive.end() && found->second.isString() ? *found->second.string() : std::string();
}

} // namespace

std::string TrafficStationSearchCriteria::description() const
{
    return "Stop id: " + stopId + " - Stop name: " + stopName + " - Stop district: " + stopDistrict;
}

std::string TrafficStationSearchCriteria::archiveWord()
{
    const std::string setting = Utils::getSettings("TrafficCurrentKey").stringValue();
    // Unset gives "TRAIN" and "train" gives "Train". These are different keys, so a record
    // archived under one is not read under the other.
    return setting.empty() ? "TRAIN" : capitalised(setting);
}

foundation::Dictionary TrafficStationSearchCriteria::encode() const
{
    const Keys keys = archiveKeys();
    foundation::Dictionary archive{{keys.stopId, foundation::Value(stopId)},
                                   {keys.stopName, foundation::Value(stopName)},
                                   {keys.stopDistrict, foundation::Value(stopDistrict)}};
    // An unset switch leaves its key out, so decode returns it as unset and not as false.
    if (isAirportOnly)
        archive.emplace(keys.onlyAirport, foundation::Value(*isAirportOnly));
    return archive;
}

TrafficStationSearchCriteria TrafficStationSearchCriteria::decode(const foundation::Dictionary& archive)
{
    const Keys keys = archiveKeys();
    TrafficStationSearchCriteria record;
    record.stopId = textAt(archive, keys.stopId);
    record.stopName = textAt(archive, keys.stopName);
    record.stopDistrict = textAt(archive, keys.stopDistrict);
    // A missing key or a value of another type leaves the switch unset.
    if (auto found = archive.find(keys.onlyAirport); found != archive.end() && found->second.isNumber())
        record.isAirportOnly = found->second.boolValue();
    return record;
}

std::optional<foundation::Bytes> TrafficStationSearchCriteria::archivedData() const
{
    auto text = foundation::PropertyList::serialize(foundation::Value(encode()));
    if (!text) {
        foundation::logError2("TrafficStationSearchCriteria", "not archived: " + text.error().localizedDescription);
        return std::nullopt;
    }
    return foundation::Bytes(text->begin(), text->end());
}

std::optional<TrafficStationSearchCriteria> TrafficStationSearchCriteria::unarchiveObjectWithData(
    const foundation::Bytes& data)
{
    auto value = foundation::PropertyList::parse(data);
    // Only the outer shape is checked. A dictionary with none of the expected keys still decodes,
    // to a record with empty fields.
    if (!value || !value->dictionary())
        return std::nullopt;
    return decode(*value->dictionary());
}

std::string TrafficStationSearchCriteria::storeKey(std::string_view type)
{
    return "QXA_" + capitalised(type) + "_SEARCH_CRITERIA";
}

bool TrafficStationSearchCriteria::loadTrafficSearchCriteria(TrafficStationSearchCriteria& current,
                                                             std::string_view type)
{
    // A stop already held in memory wins over the stored one; neither the type nor the store is
    // looked at.
    if (!current.stopId.empty())
        return true;
    // The value needs a name of its own, because the pointer to its bytes is used after this line.
    const foundation::Value stored = foundation::UserDefaults::standard().objectForKey(storeKey(type));
    const foundation::Bytes* data = stored.bytes();
    // Bytes that are no archive count as nothing stored: the screen asks for a stop again.
    auto record = data ? unarchiveObjectWithData(*data) : std::nullopt;
    current = record.value_or(TrafficStationSearchCriteria{});
    return record.has_value();
}

bool TrafficStationSearchCriteria::saveTrafficSearchCriteria(const TrafficStationSearchCriteria& current,
                                                             std::string_view type)
{
    // Archiving comes first, so a record that cannot be archived leaves the stored one untouched.
    auto data = current.archivedData();
    if (!data)
        return false;
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(storeKey(type), foundation::Value(std::move(*data)));
    // A failed write is logged by the defaults; the record still holds for this run.
    defaults.synchronize();
    return true;
}
