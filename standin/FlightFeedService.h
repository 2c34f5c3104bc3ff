#pragma once
// The operator's flight feed, "<base>/feed/XmlFeed.asp": the home airport's departures or arrivals
// in a window of hours around now (`TimeFrom` hours before Clock::now(), `TimeTo` hours after),
// from flights generated afresh for each local day, the same for the same day every time.
// Tests shape it: their own flights for a day, or an empty airport element. Thread-safe.

#include "standin/HomeDay.h"
#include "standin/Service.h"

#include "platform/foundation/Date.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class Server;

// One flight as the feed publishes it; empty texts are left out of the reply.
struct FeedFlight {
    std::string uniqueID;
    std::string airline;
    std::string flightId;
    std::string domInt;      // "D", "S" or "I"
    std::string arrDep;      // "D" or "A"
    std::string airport;     // the other airport's code
    std::string viaAirport;  // "AAA,BBB" for a route with a stop, else empty
    std::string checkIn;
    std::string gate;
    std::string gateStatus;
    std::string belt;
    std::string beltStatus;
    std::string statusCode;  // "A", "D", "E", "C" or empty
    foundation::Date scheduleTime;
    std::optional<foundation::Date> statusTime;
};

class FlightFeedService : public Service {
public:
    static constexpr const char* Path = "/feed/XmlFeed.asp";

    explicit FlightFeedService(Server& server);

    // The day's flights of one direction ('D' or 'A'), sorted by schedule time. Statuses follow
    // `now` (departed, boarding, landed...). `count` 0 gives the day's own number (50 to 80);
    // benchmarks ask for more.
    static std::vector<FeedFlight> generateDay(const HomeDay& day, char direction, foundation::Date now, int count = 0);
    // The reply document for the given flights.
    static std::string feedXml(const std::vector<FeedFlight>& flights, foundation::Date now);
    // "2026-12-16T10:05:00Z".
    static std::string isoTime(foundation::Date instant);

    // Replaces the generated flights of `day` (both directions; each flight's arrDep decides).
    void setFlights(const HomeDay& day, std::vector<FeedFlight> flights);
    // The flights of `day` in one direction as the feed has them at `now`: the day's own flights
    // when a test set them, else the generated ones.
    std::vector<FeedFlight> flightsOfDay(const HomeDay& day, char direction, foundation::Date now) const;
    // Answers with an airport element that has no children at all.
    void setEmptyAirport(bool empty);
    void reset() override;

private:
    std::string reply(int hoursBefore, int hoursAfter, char direction, const std::string& airport) const;

    mutable std::mutex m_mutex;
    std::map<HomeDay, std::vector<FeedFlight>> m_flightsByDay;
    bool m_emptyAirport = false;
};

} // namespace standin
