#pragma once
// A day of departures for the flight screen benchmarks: the stand-in serves it (answering the
// feed with the given fault) and the store already holds it, as after a full load. Main thread only.

#include "core/LoadFlightsOperation.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "standin/FlightFeedService.h"
#include "standin/HomeDay.h"
#include "standin/Server.h"

#include <cstdlib>
#include <vector>

namespace bench {

// Stores the day as after a full load, whatever a window merged into the store since.
inline void storeDay(const std::vector<standin::FeedFlight>& flights)
{
    LoadFlightsOperation("", 24, 24, true, 0).mergeReply(standin::FlightFeedService::feedXml(flights, foundation::Clock::now()));
}

// Returns the day's flights.
inline std::vector<standin::FeedFlight> startWithStoredDay(standin::Server& standin, int flightsPerDay,
                                                           standin::Fault feedFault)
{
    standin.start();
    setenv("QXA_STANDIN_URL", standin.baseURL().c_str(), 1);

    foundation::Date now = foundation::Clock::now();
    auto day = standin::HomeDay::containing(now);
    auto flights = standin::FlightFeedService::generateDay(day, 'D', now, flightsPerDay);
    standin.service<standin::FlightFeedService>().setFlights(day, flights);
    standin.faults().set(standin::FlightFeedService::Path, feedFault);
    Utils::initSettings();
    storeDay(flights);
    return flights;
}

} // namespace bench
