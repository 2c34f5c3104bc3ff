// The per-flight feed's reply, as the tracked-flight refresh stores it and the boarding poll reads
// it: a reply never stores a flight of the other direction, never stores one flight twice, never
// drops a tracked flight, and changes nothing when it is not XML at all.

#include "fuzz/FuzzSupport.h"

#include "core/StorageManager.h"
#include "flights/LoopRequest.h"
#include "flights/MyFlightsRequest.h"
#include "platform/xml/Document.h"

#include <map>
#include <string>
#include <tuple>

namespace {

using Identity = std::tuple<std::string, std::string, std::string>;

std::map<Identity, int> trackedIdentities()
{
    std::map<Identity, int> counts;
    for (const auto& flight : StorageManager::sharedStorageManager().getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
        ++counts[{flight->flight_id(), flight->flight_date(), flight->arr_dep()}];
    return counts;
}

// Each run starts from one tracked departure, the one the seeds describe.
void trackOnlyTheSeedFlight()
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    for (const auto& flight : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
        storage.removeMyFlight(flight);
    // 2026-12-16T23:30:00Z, 00:30 on 17 December in the home zone.
    if (!storage.setMyFlight(foundation::Date::fromTimeIntervalSince1970(1797463800), "NX30", true))
        FuzzSupport::fail("the seed flight was not tracked");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::setUpStore();
    std::string_view reply = FuzzSupport::text(data, size);
    trackOnlyTheSeedFlight();
    auto before = trackedIdentities();

    bool stored = MyFlightsRequest::storeReply(reply, true, "fuzz");
    auto after = trackedIdentities();
    for (const auto& [identity, count] : after) {
        if (count > 1)
            FuzzSupport::fail("flight " + std::get<0>(identity) + " of " + std::get<1>(identity) + " is tracked twice");
        if (std::get<2>(identity) != "D")
            FuzzSupport::fail("a reply for a departure stored direction \"" + std::get<2>(identity) + "\"");
    }
    for (const auto& [identity, count] : before)
        if (!after.contains(identity))
            FuzzSupport::fail("a reply dropped tracked flight " + std::get<0>(identity));

    auto document = xml::Document::parse(reply);
    if (!document) {
        if (stored || after != before)
            FuzzSupport::fail("a reply that is not XML was taken");
        return 0;
    }
    long boarding = LoopRequest::MyFlightIsBoarding(*document);
    if (boarding != 0 && boarding != 1)
        FuzzSupport::fail("the boarding flag is " + std::to_string(boarding));
    return 0;
}
