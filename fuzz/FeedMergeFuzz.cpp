// The flight feed merge on any reply: a reply may update, add or drop flights, but it never
// deletes a stored flight that it names, and no uniqueID is ever stored twice.

#include "fuzz/FuzzSupport.h"

#include "core/CoreDataUtils.h"
#include "core/Flight.h"
#include "core/LoadFlightsOperation.h"
#include "core/StorageManager.h"
#include "platform/xml/Document.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Each run starts from these two replies of the fuzzed day: three departures and two arrivals.
constexpr std::string_view SeedDepartures = R"(<airport name="QXA"><flights lastUpdate="2026-12-16T09:30:00Z">
<flight uniqueID="D1"><airline>9T</airline><flight_id>9T718</flight_id><dom_int>S</dom_int><schedule_time>2026-12-16T06:30:00Z</schedule_time><arr_dep>D</arr_dep><airport>ATH</airport><gate>B4</gate><status code="D" time="2026-12-16T06:35:00Z"/></flight>
<flight uniqueID="D2"><airline>1R</airline><flight_id>1R2151</flight_id><dom_int>D</dom_int><schedule_time>2026-12-16T12:45:00Z</schedule_time><arr_dep>D</arr_dep><airport>AES</airport><gate>A22</gate></flight>
<flight uniqueID="D3"><airline>7N</airline><flight_id>7N997</flight_id><dom_int>I</dom_int><schedule_time>2026-12-16T21:05:00Z</schedule_time><arr_dep>D</arr_dep><via_airport>CPH,DXB</via_airport></flight>
</flights></airport>)";
// These ids must stay distinct from the departures' ids, because the run expects five different
// ones after both merges.
constexpr std::string_view SeedArrivals = R"(<airport name="QXA"><flights lastUpdate="2026-12-16T09:30:00Z">
<flight uniqueID="A1"><airline>2K</airline><flight_id>2K519</flight_id><dom_int>S</dom_int><schedule_time>2026-12-16T08:25:00Z</schedule_time><arr_dep>A</arr_dep><airport>HEL</airport><belt>3</belt></flight>
<flight uniqueID="A2"><airline>5B</airline><flight_id>5B345</flight_id><dom_int>D</dom_int><schedule_time>2026-12-16T15:40:00Z</schedule_time><arr_dep>A</arr_dep><airport>OSL</airport></flight>
</flights></airport>)";

// A new operation for each merge, so that only the store carries anything from one merge to the
// next.
std::shared_ptr<LoadFlightsOperation> todaysWindow(bool departures)
{
    return std::make_shared<LoadFlightsOperation>(std::string(), 24, 24, departures, 0);
}

// Counts the stored flights under each uniqueID, so a flight stored twice shows as 2 instead of
// vanishing into a set. A failed fetch aborts, since an empty map would look like an empty store.
std::map<std::string, int> storedUniqueIDs()
{
    auto flights = StorageManager::sharedStorageManager().managedObjectContext().fetch({"Flight"});
    if (!flights)
        FuzzSupport::fail("the stored flights cannot be fetched");
    std::map<std::string, int> counts;
    for (const auto& flight : CoreDataUtils::as<Flight>(*flights))
        ++counts[flight->uniqueID()];
    return counts;
}

} // namespace

// Takes a snapshot of the seeded store, merges the input, takes a second snapshot and compares the
// two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::setUpStore();
    std::string_view reply = FuzzSupport::text(data, size);

    // The store outlives a single input, so flights left by the previous one must go before the
    // seeds are merged.
    StorageManager::sharedStorageManager().clearFlights();
    todaysWindow(true)->mergeReply(SeedDepartures);
    todaysWindow(false)->mergeReply(SeedArrivals);
    auto before = storedUniqueIDs();
    // Without all five seeds, the deletion check below would quietly cover fewer flights.
    if (before.size() != 5)
        FuzzSupport::fail("the seed replies were not stored");

    // The input is merged as a departures reply even when it names arrivals, so A1 and A2 test
    // flights of the other direction.
    todaysWindow(true)->mergeReply(reply);
    auto after = storedUniqueIDs();

    // Runs before the input is parsed here, so it also covers replies that are not XML.
    for (const auto& [uniqueID, count] : after)
        if (count > 1)
            FuzzSupport::fail("uniqueID \"" + uniqueID + "\" is stored " + std::to_string(count) + " times");

    // Namespaced flight elements count too: the merge matches children by local name.
    auto document = xml::Document::parse(reply);
    // Unparsable input names no flight, so there is nothing to compare.
    if (!document)
        return 0;
    // Only flights stored before the merge count. If the reply names just D1, D2 may disappear but
    // D1 must remain; a new id that was not stored is no failure.
    for (const xml::Node& flight : document->xpath("//*[local-name()='flight']")) {
        auto uniqueID = flight.attribute("uniqueID");
        if (uniqueID && before.contains(*uniqueID) && !after.contains(*uniqueID))
            FuzzSupport::fail("the reply names stored flight \"" + *uniqueID + "\" and deleted it");
    }
    return 0;
}
