#pragma once
// The operator's per-flight feed, "<base>/feed2/XmlFeedAtTheAirport.asp?airport=QXA&flightID=..."
// with an optional `ScheduleDate` ("yyyy-MM-ddT00:00:00", a UTC calendar day) and `direction`
// ("D" departures, anything else or none arrivals). It answers from the board feed's own flights
// (FlightFeedService, shaped or generated), in the board feed's reply format: the flights of that
// number whose schedule time falls on the UTC day, or, without a day, on the home days of now and
// tomorrow. Thread-safe.

#include "standin/Service.h"

#include "platform/foundation/Date.h"

#include <optional>
#include <string>

namespace standin {

class FlightFeedService;
class Server;

class FlightInfoFeedService : public Service {
public:
    static constexpr const char* Path = "/feed2/XmlFeedAtTheAirport.asp";

    explicit FlightInfoFeedService(Server& server);

    // The reply document for one query; an unreadable day matches no flight.
    static std::string reply(const FlightFeedService& feed, const std::string& airport, const std::string& flightId,
                             const std::optional<std::string>& scheduleDate, char direction, foundation::Date now);
};

} // namespace standin
