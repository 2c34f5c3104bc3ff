#pragma once
// A flight of the operator's feed as stored for the boards, keyed by `uniqueID`. Records of the
// main store: used only on the thread of their context.

#include "core/FlightRecord.h"

#include <memory>
#include <vector>

namespace store { class Context; }
class Airport;

class Flight : public FlightRecord {
public:
    // The Airport records of the code or codes in `airport`.
    std::vector<std::shared_ptr<Airport>> flightAirport();
    void addFlightAirport(const std::shared_ptr<Airport>& airport);

    // Deletes every Flight of the context (the calling thread's when null); saves only then.
    static void removeAll(store::Context* context);
    // Empties `flightAirport` and deletes the record.
    void remove();
};
using FlightRef = std::shared_ptr<Flight>;
