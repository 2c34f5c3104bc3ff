// The airport and airline name lists on any reply, merged as both lists: no code is ever stored
// twice, and a reply the merge refuses leaves the stored names as they were.

#include "fuzz/FuzzSupport.h"

#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Each run stores these four airports and three airlines first, so a reply can repeat a stored
// code, such as OSL, as well as bring new ones.
constexpr std::string_view SeedAirports = R"(<airportNames><airportName code="OSL" name="Oslo"/><airportName code="BGO" name="Bergen"/><airportName code="TOS" name="Troms&#248;"/><airportName code="CPH" name="Copenhagen"/></airportNames>)";
constexpr std::string_view SeedAirlines = R"(<airlineNames><airlineName code="9T" name="Tindekrone Airways"/><airlineName code="7N" name="Nordlys Wings"/><airlineName code="5B" name="Bl&#229;b&#230;r Express"/></airlineNames>)";

// Counts records by code instead of collecting a set, so a code stored twice shows up as 2. A
// failed fetch ends the check here, before the records are read.
std::map<std::string, int> storedCodes(const char* entity)
{
    auto records = StorageManager::sharedStorageManager().managedObjectContext().fetch({entity});
    if (!records)
        FuzzSupport::fail(std::string("the stored ") + entity + " records cannot be fetched");
    std::map<std::string, int> counts;
    for (const auto& record : *records)
        ++counts[record->value("code").stringValue()];
    return counts;
}

// Takes the counts before and after the merge. Repeated codes are looked for whether or not the
// merge succeeded; equal counts are demanded only when it was refused.
void mergeAsList(std::string_view reply, bool airports)
{
    const char* entity = airports ? "Airport" : "Airline";
    auto before = storedCodes(entity);
    bool merged = std::make_shared<LoadAirportsOperation>(std::string(), airports)->merge(reply);
    auto after = storedCodes(entity);
    for (const auto& [code, count] : after)
        if (count > 1)
            FuzzSupport::fail(std::string(entity) + " code \"" + code + "\" is stored " + std::to_string(count) + " times");
    if (!merged && after != before)
        FuzzSupport::fail(std::string("a refused reply changed the stored ") + entity + " records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::setUpStore();
    std::string_view reply = FuzzSupport::text(data, size);

    auto& storage = StorageManager::sharedStorageManager();
    // The storage manager is shared by all runs in a process, so both lists are emptied and seeded
    // anew. Codes left by an earlier input would otherwise make a result depend on more than its
    // own bytes.
    storage.clearAirports();
    storage.clearAirlines();
    if (!std::make_shared<LoadAirportsOperation>(std::string(), true)->merge(SeedAirports)
        || !std::make_shared<LoadAirportsOperation>(std::string(), false)->merge(SeedAirlines))
        FuzzSupport::fail("the seed lists were not stored");

    // The airline merge starts from the store as the airport merge left it.
    mergeAsList(reply, true);
    mergeAsList(reply, false);
    return 0;
}
