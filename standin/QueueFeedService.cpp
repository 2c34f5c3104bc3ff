/*
 * Serves the waiting times as XML on each GET. The handler takes the points set through
 * setPoints() or, when there are none, has generatePoints() derive them from the current clock,
 * and feedXml() writes either kind.
 */
#include "standin/QueueFeedService.h"

#include "standin/Server.h"
#include "standin/XmlText.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <httplib.h>

namespace standin {

QueueFeedService::QueueFeedService(Server& server)
{
    server.on(Server::Method::Get, Path, [this](const httplib::Request&, httplib::Response& response) {
        std::optional<std::vector<QueuePoint>> shaped;
        {
            // Copied under the lock so that the XML is built outside it. An empty list is still a
            // shaped one and gives a feed without points; only nullopt falls back to the generated
            // ones.
            std::lock_guard lock(m_mutex);
            shaped = m_points;
        }
        response.set_content(feedXml(shaped ? *shaped : generatePoints(foundation::Clock::now())),
                             "text/xml; charset=utf-8");
    });
}

std::vector<QueuePoint> QueueFeedService::generatePoints(foundation::Date now)
{
    static const auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    auto fields = calendar.components(now);
    // The end hours are excluded: the peaks run from 06:00 to 08:59 and from 15:00 to 17:59, Oslo
    // time.
    const bool peak = (fields.hour >= 6 && fields.hour < 9) || (fields.hour >= 15 && fields.hour < 18);
    // Gives 12 to 18 minutes in a peak and 3 to 9 outside. At 08:10 it is 12 + 10 % 7 = 15, and
    // the other point shows 1 + 10 % 3 = 2.
    const int security = (peak ? 12 : 3) + fields.minute % 7;
    return {{"MAZE5678", std::to_string(1 + fields.minute % 3)}, {SecurityPoint, std::to_string(security)}};
}

std::string QueueFeedService::feedXml(const std::vector<QueuePoint>& points)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bliptrack><analyses>";
    for (const QueuePoint& point : points) {
        xml += "<analysis><name>" + xmlEscaped(point.name) + "</name>";
        if (point.waitingMinutes)
            xml += "<waitingtime_min>" + xmlEscaped(*point.waitingMinutes) + "</waitingtime_min>";
        xml += "</analysis>";
    }
    xml += "</analyses></bliptrack>\n";
    return xml;
}

void QueueFeedService::setPoints(std::optional<std::vector<QueuePoint>> points)
{
    std::lock_guard lock(m_mutex);
    m_points = std::move(points);
}

void QueueFeedService::reset()
{
    setPoints(std::nullopt);
}

} // namespace standin
