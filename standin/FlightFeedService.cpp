/*
 * Answers flight requests with an XML feed for a time window around the current clock time. The
 * handler parses the query and calls reply, which walks the home days the window touches, gets
 * each day's flights from flightsOfDay, keeps those scheduled inside the window and hands them to
 * feedXml. A day's flights are the list stored by setFlights if there is one, otherwise
 * generateDay makes them from a seed built from the date and direction. The stored days and the
 * empty-airport switch are shared between calls and guarded by m_mutex.
 */
#include "standin/FlightFeedService.h"

#include "standin/Catalogue.h"
#include "standin/Server.h"
#include "standin/XmlText.h"

#include "platform/foundation/Clock.h"

#include <httplib.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>

namespace standin {

namespace {

constexpr int FirstMinute = 5 * 60 + 30; // 05:30
constexpr int LastMinute = 23 * 60 + 45; // 23:45
// Bounds the work of one request however wide its window. Days count from the start of the window,
// so one that starts 20 days back ends before today.
constexpr int MaxDaysPerReply = 14;

// A small deterministic generator (splitmix64): the same day always gives the same flights.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1. The bound must be positive, since zero would divide by zero.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    bool oneIn(int n) { return below(n) == 0; }

private:
    std::uint64_t m_state;
};

int parseHours(const httplib::Request& request, const char* key, int fallback)
{
    if (!request.has_param(key))
        return fallback;
    auto text = request.get_param_value(key);
    int value = fallback;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12h" parses as 12 but stops before the end, so the
    // fallback is used. Negative values are accepted.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void appendElement(std::string& out, std::string_view name, std::string_view text)
{
    if (text.empty())
        return;
    out += '<';
    out += name;
    out += '>';
    out += xmlEscaped(text);
    out += "</";
    out += name;
    out += '>';
}

// Statuses as the feed shows them at `now`: boarding, gate closed and departed for departures,
// belt and landed for arrivals, a new time for delayed flights.
void applyStatus(FeedFlight& flight, Random& random, foundation::Date now)
{
    // This return comes before the delay draw, so such a flight has neither a status time nor gate
    // or belt details.
    if (random.oneIn(40)) {
        flight.statusCode = "C";
        return;
    }
    // One flight in six is late, by 15 to 90 minutes in steps of 5.
    int delayMinutes = random.oneIn(6) ? 15 + 5 * random.below(16) : 0;
    foundation::Date expected = flight.scheduleTime.addingTimeInterval(delayMinutes * 60.0);
    double minutesToGo = expected.timeIntervalSince(now) / 60.0;
    // Provisional: the departure and arrival branches below replace this code and time once the
    // flight has left or landed.
    if (delayMinutes > 0) {
        flight.statusCode = "E";
        flight.statusTime = expected;
    }
    // Measured from the expected time, not the scheduled one. A 10:00 departure running 20 minutes
    // late is expected at 10:20: at 10:12 it has 8 minutes to go and shows "E" with gate status
    // "C", and from 10:25 it shows "D" with the time 10:25.
    if (flight.arrDep == "D") {
        if (minutesToGo <= -5) {
            flight.statusCode = "D";
            flight.statusTime = expected.addingTimeInterval(5 * 60.0);
        }
        if (minutesToGo <= 10)
            flight.gateStatus = "C";
        else if (minutesToGo <= 35)
            flight.gateStatus = "B";
        return;
    }
    // Arrivals get a belt from 1 to 7 twenty minutes before the expected time, and the belt status
    // follows forty minutes after it.
    if (minutesToGo <= 20)
        flight.belt = std::to_string(1 + random.below(7));
    if (minutesToGo <= 0) {
        flight.statusCode = "A";
        flight.statusTime = expected;
    }
    if (minutesToGo <= -40)
        flight.beltStatus = "C";
}

} // namespace

FlightFeedService::FlightFeedService(Server& server)
{
    // The handler captures this, so the service must live as long as the server can call it. Any
    // direction other than "A" is served as departures.
    server.on(Server::Method::Get, Path, [this](const httplib::Request& request, httplib::Response& response) {
        int hoursBefore = parseHours(request, "TimeFrom", 1);
        int hoursAfter = parseHours(request, "TimeTo", 24);
        char direction = request.get_param_value("direction") == "A" ? 'A' : 'D';
        auto airport = request.has_param("airport") ? request.get_param_value("airport") : std::string("QXA");
        response.set_content(reply(hoursBefore, hoursAfter, direction, airport), "text/xml; charset=utf-8");
    });
}

std::vector<FeedFlight> FlightFeedService::generateDay(const HomeDay& day, char direction, foundation::Date now, int count)
{
    // Doubling the date leaves the low bit for the direction, so no two day and direction pairs
    // share a seed: 1 May 2024 gives 40481002 for departures and 40481003 for arrivals. Draws are
    // taken in sequence, so adding or reordering one below changes the flights that follow.
    Random random(std::uint64_t(day.year * 10000 + day.month * 100 + day.day) * 2 + (direction == 'A' ? 1 : 0));
    // Without a count the day gets 50 to 80 flights. A given count skips this draw, which shifts
    // the later ones.
    if (count <= 0)
        count = 50 + random.below(31);
    auto airports = Catalogue::airports();
    auto airlines = Catalogue::airlines();
    std::string idPrefix = day.key() + (direction == 'A' ? "2" : "1");

    std::vector<FeedFlight> flights;
    flights.reserve(count);
    for (int slot = 0; slot < count; ++slot) {
        FeedFlight flight;
        // Adding 10000 and dropping the first digit pads the slot to four digits, so slot 7
        // becomes "0007". IDs stay distinct within a day and direction for up to 10,000 flights.
        flight.uniqueID = idPrefix + std::to_string(10000 + slot).substr(1);
        const auto& airline = airlines[random.below(int(airlines.size()))];
        const auto& airport = airports[random.below(int(airports.size()))];
        flight.airline = std::string(airline.code);
        flight.flightId = flight.airline + std::to_string(100 + random.below(4900));
        flight.domInt = std::string(1, airport.region);
        flight.arrDep = std::string(1, direction);
        flight.airport = std::string(airport.code);
        // A stop equal to the flight's own airport is dropped, so slightly fewer than one in eight
        // have one. The list follows the route: the stop comes first for departures, the origin
        // first for arrivals.
        if (random.oneIn(8)) {
            const auto& stop = airports[random.below(int(airports.size()))];
            if (stop.code != airport.code)
                flight.viaAirport = direction == 'D' ? std::string(stop.code) + "," + flight.airport
                                                     : flight.airport + "," + std::string(stop.code);
        }
        // Spreads the slots evenly over the day, then rounds down to five minutes. With 50
        // flights, slot 10 gets 1095 * 10 / 49 = 223, so minute 553 becomes 550, or 09:10. A
        // single flight takes the first minute, which also avoids dividing by zero.
        int spread = count > 1 ? (LastMinute - FirstMinute) * slot / (count - 1) : 0;
        int minute = FirstMinute + spread;
        minute -= minute % 5;
        flight.scheduleTime = day.at(minute / 60, minute % 60);
        if (direction == 'D') {
            static constexpr const char* Areas[] = {"A", "B", "C", "D"};
            flight.checkIn = Areas[random.below(4)];
            flight.gate = std::string(airport.region == 'D' ? "A" : airport.region == 'S' ? "B" : "C")
                + std::to_string(1 + random.below(24));
        }
        applyStatus(flight, random, now);
        flights.push_back(std::move(flight));
    }
    return flights;
}

std::string FlightFeedService::feedXml(const std::vector<FeedFlight>& flights, foundation::Date now)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<airport name=\"QXA\"><flights lastUpdate=\"";
    xml += isoTime(now);
    xml += "\">";
    for (const auto& flight : flights) {
        xml += "<flight uniqueID=\"";
        xml += xmlEscaped(flight.uniqueID);
        xml += "\">";
        appendElement(xml, "airline", flight.airline);
        appendElement(xml, "flight_id", flight.flightId);
        appendElement(xml, "dom_int", flight.domInt);
        appendElement(xml, "schedule_time", isoTime(flight.scheduleTime));
        appendElement(xml, "arr_dep", flight.arrDep);
        appendElement(xml, "airport", flight.airport);
        appendElement(xml, "via_airport", flight.viaAirport);
        appendElement(xml, "check_in", flight.checkIn);
        appendElement(xml, "gate", flight.gate);
        appendElement(xml, "gate_status", flight.gateStatus);
        appendElement(xml, "belt", flight.belt);
        appendElement(xml, "belt_status", flight.beltStatus);
        // A flight without a code gets no status element, and the time attribute appears only when
        // one was set.
        if (!flight.statusCode.empty()) {
            xml += "<status code=\"";
            xml += xmlEscaped(flight.statusCode);
            xml += "\"";
            if (flight.statusTime)
                xml += " time=\"" + isoTime(*flight.statusTime) + "\"";
            xml += "/>";
        }
        xml += "</flight>";
    }
    xml += "</flights></airport>\n";
    return xml;
}

std::string FlightFeedService::isoTime(foundation::Date instant)
{
    std::time_t seconds = static_cast<std::time_t>(instant.timeIntervalSince1970());
    std::tm utc{};
    // Writes into a local struct, so requests on different threads don't share a buffer as they
    // would with gmtime.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void FlightFeedService::setFlights(const HomeDay& day, std::vector<FeedFlight> flights)
{
    std::lock_guard lock(m_mutex);
    // Replaces the day's whole list for both directions. An empty list still counts as set, so the
    // day then has no flights instead of generated ones.
    m_flightsByDay[day] = std::move(flights);
}

void FlightFeedService::setEmptyAirport(bool empty)
{
    std::lock_guard lock(m_mutex);
    m_emptyAirport = empty;
}

void FlightFeedService::reset()
{
    std::lock_guard lock(m_mutex);
    m_flightsByDay.clear();
    m_emptyAirport = false;
}

std::vector<FeedFlight> FlightFeedService::flightsOfDay(const HomeDay& day, char direction, foundation::Date now) const
{
    std::optional<std::vector<FeedFlight>> shaped;
    {
        // The list is copied under the lock and filtered after it, so the stored flights keep both
        // directions for later requests.
        std::lock_guard lock(m_mutex);
        if (auto it = m_flightsByDay.find(day); it != m_flightsByDay.end())
            shaped = it->second;
    }
    if (!shaped)
        return generateDay(day, direction, now);
    std::erase_if(*shaped, [direction](const FeedFlight& flight) {
        return flight.arrDep.size() != 1 || flight.arrDep[0] != direction;
    });
    return std::move(*shaped);
}

std::string FlightFeedService::reply(int hoursBefore, int hoursAfter, char direction, const std::string& airport) const
{
    // Read once, so the window, the statuses and the lastUpdate time all refer to the same
    // instant.
    foundation::Date now = foundation::Clock::now();
    {
        // Released before the loop below, because flightsOfDay locks m_mutex itself.
        std::lock_guard lock(m_mutex);
        if (m_emptyAirport)
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<airport name=\"QXA\"/>\n";
    }
    std::vector<FeedFlight> window;
    foundation::Date from = now.addingTimeInterval(-hoursBefore * 3600.0);
    foundation::Date to = now.addingTimeInterval(hoursAfter * 3600.0);
    // Another airport, or a window whose start lies after its end, still gets a well-formed feed,
    // with no flights in it.
    if (airport == "QXA" && from <= to) {
        HomeDay last = HomeDay::containing(to);
        HomeDay day = HomeDay::containing(from);
        for (int days = 0; day <= last && days < MaxDaysPerReply; day = day.adding(1), ++days) {
            for (auto& flight : flightsOfDay(day, direction, now)) {
                // Both ends are included, and the scheduled time decides even for a delayed
                // flight.
                if (from <= flight.scheduleTime && flight.scheduleTime <= to)
                    window.push_back(std::move(flight));
            }
        }
    }
    // Lists from setFlights can come in any order. Flights with equal times keep the order they
    // were gathered in.
    std::ranges::stable_sort(window, {}, &FeedFlight::scheduleTime);
    return feedXml(window, now);
}

} // namespace standin
