/*
 * Answers a query for one flight number from the board feed's flights. The route handler turns the
 * request's parameters into arguments for the static reply, which picks the home days to search,
 * filters their flights, sorts them and has FlightFeedService write the document. It keeps no
 * state of its own, and the feed is looked up on each request.
 */
#include "standin/FlightInfoFeedService.h"

#include "standin/FlightFeedService.h"
#include "standin/HomeDay.h"
#include "standin/Server.h"

#include "platform/foundation/Clock.h"

#include <httplib.h>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace standin {

namespace {

// The UTC midnight that starts "yyyy-MM-dd...", or nullopt.
std::optional<foundation::Date> utcMidnight(const std::string& text)
{
    // The character after the day lands in `end`: "2026-12-16" converts three fields,
    // "2026-12-16T00:00:00" four, with 'T' as the last. What follows the 'T' is not read.
    int year = 0, month = 0, day = 0;
    char end = 0;
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) < 3 || month < 1
        || month > 12 || day < 1 || day > 31 || (text.size() > 10 && end != 'T'))
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    return foundation::Date::fromTimeIntervalSince1970(double(timegm(&fields)));
}

std::string utcDayOf(foundation::Date instant)
{
    return FlightFeedService::isoTime(instant).substr(0, 10);
}

} // namespace

FlightInfoFeedService::FlightInfoFeedService(Server& server)
{
    server.on(Server::Method::Get, Path, [&server](const httplib::Request& request, httplib::Response& response) {
        // A missing parameter stays nullopt and means no day; an empty one is an unreadable day
        // and matches nothing.
        std::optional<std::string> scheduleDate;
        if (request.has_param("ScheduleDate"))
            scheduleDate = request.get_param_value("ScheduleDate");
        char direction = request.get_param_value("direction") == "D" ? 'D' : 'A';
        std::string body = reply(server.service<FlightFeedService>(), request.get_param_value("airport"),
                                 request.get_param_value("flightID"), scheduleDate, direction, foundation::Clock::now());
        response.set_content(body, "text/xml; charset=utf-8");
    });
}

std::string FlightInfoFeedService::reply(const FlightFeedService& feed, const std::string& airport,
                                         const std::string& flightId, const std::optional<std::string>& scheduleDate,
                                         char direction, foundation::Date now)
{
    std::vector<FeedFlight> matches;
    std::optional<foundation::Date> dayStart = scheduleDate ? utcMidnight(*scheduleDate) : std::nullopt;
    if (airport == "QXA" && (!scheduleDate || dayStart)) {
        // A UTC day overlaps two home days; without a day the feed looks at today and tomorrow.
        HomeDay first = HomeDay::containing(dayStart.value_or(now));
        // Oslo is ahead of UTC: in winter the UTC day 2026-12-16 runs from 01:00 on the 16th to
        // 00:59:59 on the 17th, which gives these two home days.
        HomeDay last = dayStart ? HomeDay::containing(dayStart->addingTimeInterval(86399)) : first.adding(1);
        for (HomeDay day = first; day <= last; day = day.adding(1)) {
            for (auto& flight : feed.flightsOfDay(day, direction, now)) {
                // The home days reach beyond the UTC day, so a flight at 00:30 Oslo time on the
                // 16th, still the 15th in UTC, is dropped here.
                if (flight.flightId == flightId && (!dayStart || utcDayOf(flight.scheduleTime) == utcDayOf(*dayStart)))
                    matches.push_back(std::move(flight));
            }
        }
    }
    std::ranges::stable_sort(matches, {}, &FeedFlight::scheduleTime);
    return FlightFeedService::feedXml(matches, now);
}

} // namespace standin
