#include "flights/FlightFilter.h"

#include "core/StorageManager.h"
#include "platform/foundation/Utf8.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <string>

namespace {

// Case-folded text, so the filter matches "sk" in "SK1234" and "ø" in "Ø".
std::string folded(std::string_view text)
{
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))).foldCase().toUTF8String(out);
    return out;
}

bool matchesFilter(const Flight& flight, const std::string& foldedFilter)
{
    for (const std::string& field : {flight.airport(), flight.airportName(), flight.airline(), flight.airlineName(),
                                     flight.flight_id()}) {
        if (!field.empty() && folded(field).find(foldedFilter) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

std::vector<FlightRef> FlightFilter::filter(const std::vector<FlightRef>& flights, std::string_view text)
{
    if (foundation::utf8CharacterCount(text) < 2)
        return flights;
    std::string wanted = folded(text);
    // Matched against the names its row shows, not the empty ones a merge may have stored.
    StorageManager::sharedStorageManager().namesForFlights(flights);
    std::vector<FlightRef> kept;
    for (const auto& flight : flights) {
        if (matchesFilter(*flight, wanted))
            kept.push_back(flight);
    }
    return kept;
}
