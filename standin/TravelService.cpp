/*
 * Plays the travel planner: trip proposals, place search, deviation notices and a web page that
 * shows the address it was asked for. Replies are computed from the request and the fixed tables
 * here, so equal requests get equal answers. The deviation ids that travelsReply() puts into trips
 * are found again by deviationsReply(). The handlers of these three JSON endpoints first ask
 * answerShaped(), which may replace the reply with a shape set through setReply() or the control
 * path. The shapes are the shared mutable state, guarded by m_mutex.
 */
#include "standin/TravelService.h"

#include "standin/HomeDay.h"
#include "standin/Server.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {

using nlohmann::json;

constexpr const char* JsonType = "application/json; charset=utf-8";

// The zone is looked up at the first call and kept until the program ends, so the reference stays
// valid. C++ guards this first initialisation when several request threads arrive together.
const foundation::TimeZone& homeZone()
{
    static const auto zone = foundation::TimeZone::named("Europe/Oslo");
    return zone;
}

// "yyyy-MM-dd'T'HH:mm:ss" in the home zone, followed by its offset ("+0100") when asked.
std::string operatorTime(foundation::Date date, bool withOffset)
{
    static const auto calendar = foundation::Calendar::gregorian(homeZone());
    const auto c = calendar.components(date);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    std::string result = text;
    if (withOffset) {
        // The offset belongs to the date itself, so a winter trip gets "+0100" and a summer trip
        // "+0200". The sign is printed apart from the absolute values: -210 minutes would give
        // "-0330", with no second minus in the minutes.
        const int offset = homeZone().secondsFromGMT(date) / 60;
        std::snprintf(text, sizeof text, "%c%02d%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
        result += text;
    }
    return result;
}

// The digits of `text` from `at` as a number; -1 when they are not all digits.
int digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    // The range is not checked here: the caller must make sure that `text` reaches to at + count.
    // travelsReply() does so by testing for twelve characters first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// One line that proposals can be made for. `name` points to a literal, and `minutes` gives the
// arrival time.
struct Line {
    int transportation;
    const char* name;
    int minutes; // travel time
    // Held as JSON because some ids go out as numbers and others as strings, and a client has to
    // cope with both.
    json deviationId;
};

// `deviations` must already be an array; pass json::array() for none, since a default json would
// go out as null.
json stage(int transportation, std::string_view lineName, json deviations)
{
    return json{{"Transportation", transportation}, {"LineName", lineName}, {"Deviations", std::move(deviations)}};
}

// Regional trips carry the offset in their times and the others do not, so both forms occur in one
// reply. An FX leaving at 08:00 arrives at "08:20:00", an R10 leaving at 08:05 in winter at
// "08:36:00+0100".
json proposal(foundation::Date departure, const Line& line, bool regional, bool withDeviation)
{
    // The deviation is attached to the stage that rides the line, never to the walk before it.
    json deviations = withDeviation ? json::array({json{{"ID", line.deviationId}}}) : json::array();
    json stages = json::array();
    // A regional trip starts with a walk to the platform: a stage that does not decide the kind.
    if (regional)
        stages.push_back(stage(0, "", json::array()));
    stages.push_back(stage(line.transportation, line.name, std::move(deviations)));
    // The travel time is added to the instant and then formatted, so a trip across a clock change
    // still lasts its full minutes.
    return json{{"DepartureTime", operatorTime(departure, regional)},
                {"ArrivalTime", operatorTime(departure.addingTimeInterval(line.minutes * 60.0), regional)},
                {"Stages", std::move(stages)}};
}

// `district` may be empty but not null, as it is copied into the reply as a string.
struct Place {
    const char* name;
    long id;
    const char* district;
};

// Names that the screens' drop lists take out ("tog", "buss", "trikk", "T-bane", "ferge", "#")
// stand among the ones they keep; "/" and "ø" test the address, empty districts the rows.
constexpr std::array<Place, 16> Places{{
    {"Oslo S", TravelService::OsloStopId, "Oslo"},
    {"Oslo bussterminal", 3010012, "Oslo"},
    {"Lillestrøm", 2260010, "Lillestrøm"},
    {"Lillestrøm togstasjon", 2260011, "Lillestrøm"},
    {"Lillesand", 4215001, ""},
    {"Lillehammer skysstasjon", 3405001, "Lillehammer"},
    {"Lilleaker T-bane", 3012040, "Oslo"},
    {"Skøyen/Oslo vest", 3012100, "Oslo"},
    {"Brattmo #2", 2350302, "Brattmo"},
    {"Sandvika", 3024001, "Bærum"},
    {"Drammen", 6021000, "Drammen"},
    {"Hamar", 3403001, "Hamar"},
    {"Storo trikk", 3012200, "Oslo"},
    {"Nesodden ferge", 3212001, "Nesodden"},
    {"Ås", 3021001, ""},
    {"Kløfta", 2350010, "Ullensaker"},
}};

// ASCII letters and Æ, Ø, Å to lower case; other bytes as they are.
std::string folded(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Unsigned, because a plain char may be negative and would then never equal 0xC3.
        unsigned char c = out[i];
        if (c >= 'A' && c <= 'Z')
            out[i] = char(c + 32);
        else if (c == 0xC3 && i + 1 < out.size()) {
            // These three letters are two bytes in UTF-8, and their lower case has the second byte
            // 0x20 higher: Å is C3 85 and å is C3 A5. Other letters that start with C3 stay as
            // they are.
            unsigned char next = out[i + 1];
            if (next == 0x86 || next == 0x98 || next == 0x85)
                out[i + 1] = char(next + 0x20);
            // Steps over the second byte, which belongs to the letter just handled. The length of
            // the text never changes.
            ++i;
        }
    }
    return out;
}

// The id is text here, as it is compared with a piece of the request path, even where a trip sends
// the same id as a number.
struct Notice {
    const char* id;
    const char* line;
    const char* header;
    const char* lead;
};

// Holds the ids used by the four lines in travelsReply(); a new line there needs its notice here,
// or its deviation leads to an empty list.
constexpr std::array<Notice, 4> Notices{{
    {"8812", "FX", "Fewer airport trains", "The airport train runs every 20 minutes this evening."},
    {"4711", "R10", "Signal fault at Brattmo", "Regional trains may be up to 15 minutes late."},
    {"5150", "FB2", "Airport bus diverted", "The airport bus does not stop at Kløfta."},
    {"5151", "B31", "Road works", "Regional buses leave from the temporary stop."},
}};

// Works in one pass over the input, so the "&" of an inserted "&lt;" is not escaped again. The
// single quote is left alone, so use the result in text or in double-quoted attributes.
std::string htmlEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

constexpr const char* HtmlPage = "<html><head><title>Service unavailable</title></head><body>"
                                 "<h1>The travel planner is resting</h1></body></html>";

// "ok" follows from the status, so it is true for 200 alone.
void answerControl(httplib::Response& response, int status, const std::string& message)
{
    response.status = status;
    response.set_content(json{{"ok", status == 200}, {"message", message}}.dump(), "application/json");
}

} // namespace

// `time` is twelve digits without separators: day, month, four-digit year, hour and minute, in
// home time. A time that cannot be read gives an empty proposal list, not an error. The departures
// come in rising order and may be fewer than `proposals` when the two days run out.
std::string TravelService::travelsReply(std::string_view time, std::string_view transportTypes, int proposals)
{
    json list = json::array();
    // A part is read only if the one before it was valid, so a bad digit anywhere, or a wrong
    // length, ends with `minute` at -1 and a single test catches it.
    const int day = time.size() == 12 ? digitsAt(time, 0, 2) : -1, month = day < 0 ? -1 : digitsAt(time, 2, 2),
              year = month < 0 ? -1 : digitsAt(time, 4, 4), hour = year < 0 ? -1 : digitsAt(time, 8, 2),
              minute = hour < 0 ? -1 : digitsAt(time, 10, 2);
    if (minute < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return json{{"TravelProposals", list}}.dump();
    // Case matters, and any text without "Bus" in it, an empty one included, gives the trains.
    const bool bus = transportTypes.find("Bus") != std::string_view::npos;
    // The id types are mixed on purpose of the format: for buses the airport line has a number and
    // the regional one a string, for trains the other way round.
    const Line airport = bus ? Line{1, "FB2", 45, 5150} : Line{4, "FX", 20, "8812"};
    const Line regional = bus ? Line{2, "B31", 60, "5151"} : Line{6, "R10", 31, 4711};
    const foundation::Date start = HomeDay{year, month, day}.at(hour, minute);
    // Slots are counted from the full hour so that they fall on multiples of five minutes,
    // whatever minute was asked for.
    const foundation::Date hourStart = HomeDay{year, month, day}.at(hour, 0);
    // Five-minute slots from the hour on, for at most two days.
    for (int slot = 0; int(list.size()) < proposals && slot < 2 * 24 * 12; ++slot) {
        const foundation::Date departure = hourStart.addingTimeInterval(slot * 300.0);
        // Drops the slots before the wanted minute. For 08:12 the slots 08:00, 08:05 and 08:10 go,
        // 08:15 has no departure, and the first proposal leaves at 08:20.
        if (departure.timeIntervalSince1970() < start.timeIntervalSince1970())
            continue;
        // Minutes since the epoch give the right minute of the hour because the home zone is whole
        // hours from GMT.
        const long minuteOfEpoch = long(departure.timeIntervalSince1970() / 60);
        const int minuteOfHour = int(minuteOfEpoch % 60);
        // Airport departures run every ten minutes. An hour is six such steps, so the remainder by
        // 3 is 0 at :00 and :30, and those two carry the deviation. Regional departures at :05 and
        // :35 always carry theirs, which makes eight proposals in a full hour.
        if (minuteOfHour % 10 == 0)
            list.push_back(proposal(departure, airport, false, (minuteOfEpoch / 10) % 3 == 0));
        else if (minuteOfHour == 5 || minuteOfHour == 35)
            list.push_back(proposal(departure, regional, true, true));
    }
    return json{{"TravelProposals", list}}.dump();
}

// Matches any part of the name, without regard to case, and ignores the district: "oslo" finds
// "Oslo S", "Oslo bussterminal" and "Skøyen/Oslo vest", but not "Lilleaker T-bane". Results keep
// the order of the table.
std::string TravelService::placesReply(std::string_view text)
{
    json list = json::array();
    const std::string wanted = folded(text);
    for (const Place& place : Places) {
        // The empty text needs its own test, since find() would report it in every name.
        if (!wanted.empty() && folded(place.name).find(wanted) != std::string::npos)
            list.push_back(json{{"Name", place.name}, {"ID", place.id}, {"District", place.district}});
    }
    return list.dump();
}

// Takes ids separated by commas and answers in the order asked; an id given twice gives its notice
// twice, and an unknown one gives nothing.
std::string TravelService::deviationsReply(std::string_view ids)
{
    json list = json::array();
    // For "8812,5150" the first piece ends at 4 and the next starts at 5; with no further comma it
    // ends at 9, and `at` becomes 10, which stops the loop. An empty input makes one round with an
    // empty id and gives "[]".
    for (std::size_t at = 0; at <= ids.size();) {
        std::size_t comma = ids.find(',', at);
        if (comma == std::string_view::npos)
            comma = ids.size();
        const std::string_view id = ids.substr(at, comma - at);
        for (const Notice& notice : Notices) {
            if (id == notice.id)
                list.push_back(json{{"lines", json::array({json{{"lineName", notice.line}}})},
                                    {"header", notice.header},
                                    {"lead", notice.lead}});
        }
        at = comma + 1;
    }
    return list.dump();
}

TravelService::TravelService(Server& server)
{
    server.on(Server::Method::Get, TravelsPath, [this](const httplib::Request& request, httplib::Response& response) {
        if (answerShaped(Endpoint::Travels, response))
            return;
        // atoi gives 0 for a missing or non-numeric value, and anything not above 0 falls back to
        // 10 proposals.
        const int count = std::atoi(request.get_param_value("proposals").c_str());
        response.set_content(travelsReply(request.get_param_value("time"), request.get_param_value("transporttypes"),
                                          count > 0 ? count : 10),
                             JsonType);
    });
    // The text is one escaped segment, but its decoded form may hold "/".
    server.onPattern(Server::Method::Get, "/travel/place/getplaces/(.*)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         if (!answerShaped(Endpoint::Places, response))
                             response.set_content(placesReply(request.matches[1].str()), JsonType);
                     });
    // onPattern() takes a regular expression as it is, so the dot is escaped here, unlike in the
    // paths given to on().
    server.onPattern(Server::Method::Get, "/deviation/devirest\\.svc/json/deviationids/(.*)",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         if (!answerShaped(Endpoint::Deviations, response))
                             response.set_content(deviationsReply(request.matches[1].str()), JsonType);
                     });
    // This page has no shape of its own, so setReply() does not affect it.
    server.onPattern(Server::Method::Get, "/transit/(.*)", [](const httplib::Request& request, httplib::Response& response) {
        // The path comes without its query, so the parameters are put back behind it.
        std::string asked = request.path;
        if (!request.params.empty()) {
            asked += '?';
            for (const auto& [key, value] : request.params)
                asked += key + "=" + value;
        }
        // The address comes from the request and is escaped, so a "<" in it shows up as text and
        // does not end the paragraph a test reads.
        response.set_content("<html><head><title>Journey planner</title></head><body><h1>Journey planner</h1>"
                             "<p id=\"asked\">"
                                 + htmlEscaped(asked) + "</p></body></html>",
                             "text/html; charset=utf-8");
    });
    server.on(Server::Method::Post, ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Invalid JSON gives a discarded value instead of an exception and fails the first test
        // below.
        auto body = json::parse(request.body, nullptr, false);
        // contains() goes before the [] access, which would add a missing key to this non-const
        // object.
        if (!body.is_object() || !body.contains("service") || !body["service"].is_string() || !body.contains("reply")
            || !body["reply"].is_string())
            return answerControl(response, 400, "expected a JSON object with a \"service\" and a \"reply\"");
        static const std::map<std::string, Endpoint, std::less<>> Services{
            {"travel", Endpoint::Travels}, {"places", Endpoint::Places}, {"deviations", Endpoint::Deviations}};
        static const std::map<std::string, Reply, std::less<>> Replies{
            {"normal", Reply::Normal}, {"notFound", Reply::NotFound}, {"html", Reply::Html}, {"body", Reply::Body}};
        auto service = Services.find(body["service"].get<std::string>());
        auto reply = Replies.find(body["reply"].get<std::string>());
        // Both names are checked before anything is set, so a refused request leaves the current
        // shapes as they were.
        if (service == Services.end() || reply == Replies.end())
            return answerControl(response, 400, "unknown service or reply");
        // A text body goes out as it stands (HTML, "[]", broken JSON); anything else as JSON.
        std::string given;
        // Without a "body" the text stays empty. It is stored for any shape but goes out only with
        // Reply::Body.
        if (body.contains("body"))
            given = body["body"].is_string() ? body["body"].get<std::string>() : body["body"].dump();
        setReply(service->second, reply->second, std::move(given));
        answerControl(response, 200, "reply set");
    });
}

// A shape stays in force for all later requests to its endpoint until it is replaced, set to
// normal or reset; it does not count down.
void TravelService::setReply(Endpoint endpoint, Reply reply, std::string body)
{
    std::lock_guard lock(m_mutex);
    // Normal is stored as no entry at all, which is what answerShaped() looks for.
    if (reply == Reply::Normal)
        m_shapes.erase(endpoint);
    else
        m_shapes.insert_or_assign(endpoint, Shape{reply, std::move(body)});
}

void TravelService::reset()
{
    std::lock_guard lock(m_mutex);
    m_shapes.clear();
}

// True means the response is already filled in and the caller must not write its own. The lock is
// held until the body has been handed over, because `found` points into the map that setReply()
// and reset() change.
bool TravelService::answerShaped(Endpoint endpoint, httplib::Response& response) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_shapes.find(endpoint);
    if (found == m_shapes.end())
        return false;
    switch (found->second.reply) {
    case Reply::Normal: return false;
    case Reply::NotFound:
        response.status = 404;
        response.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
        return true;
    // No status is set, so the page goes out as a success: the client gets HTML with status 200
    // where it expects JSON.
    case Reply::Html: response.set_content(HtmlPage, "text/html"); return true;
    case Reply::Body: response.set_content(found->second.body, JsonType); return true;
    }
    return false;
}

} // namespace standin
