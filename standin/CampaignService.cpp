/*
 * Answers the campaign list path with a JSON body and status that tests can replace. Each request
 * either gets the stored body or a default list built on the spot, so its dates move with the
 * clock. Requests and the setters share the body and status under one mutex, and a reset puts both
 * back to their defaults.
 */
#include "standin/CampaignService.h"

#include "standin/PictureService.h"
#include "standin/Server.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace standin {

namespace {

// The calendar and the formatter must use the same zone: a local midnight formatted in another
// zone could print the day before or after. Negative days lie in the past, so -3 gives the date
// three days ago.
std::string dayFromNow(int days)
{
    const foundation::TimeZone zone = foundation::TimeZone::device();
    const foundation::DateFormatter formatter("yyyy-MM-dd", zone, foundation::PosixLocale);
    return formatter.string(foundation::Calendar::gregorian(zone).startOfDay(foundation::Clock::now(), days));
}

nlohmann::json campaign(std::string_view base, int number, const char* name, const char* action, int startDay,
                        int stopDay, const char* openIn)
{
    // The address already carries a "?campaign=" query, so the sizes below are appended with "&".
    std::string picture = std::string(base) + PictureService::SmallPngPath + "?campaign=" + std::to_string(number);
    nlohmann::json entry = {
        {"name", name},
        {"type", "banner"},
        {"action", action},
        {"stats_name", "CAMPAIGN_" + std::to_string(number) + "_OPENED"},
        {"phone_banner_image", picture + "&size=phone"},
        {"tablet_banner_image", picture + "&size=tablet"},
        {"start_date", dayFromNow(startDay)},
        {"stop_date", dayFromNow(stopDay)},
    };
    // A null pointer leaves the key out altogether instead of writing a JSON null.
    if (openIn)
        entry["open_in"] = openIn;
    return entry;
}

} // namespace

CampaignService::CampaignService(Server& server)
    : m_server(server)
{
    server.on(Server::Method::Get, ListPath,
              [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
}

std::string CampaignService::defaultReply(std::string_view base)
{
    // Listed out of start order: the app sorts them.
    nlohmann::json campaigns = nlohmann::json::array({
        campaign(base, 1, "Summer in the terminal", "https://example.org/summer", -3, 27, "internal"),
        campaign(base, 2, "Early booking", "https://example.org/early", -10, 20, "external"),
        campaign(base, 3, "New lounge", "https://example.org/lounge", 7, 37, nullptr),
    });
    return nlohmann::json{{"campaigns", campaigns}}.dump();
}

void CampaignService::setReply(std::optional<std::string> body)
{
    std::lock_guard lock(m_mutex);
    m_reply = std::move(body);
}

void CampaignService::setStatus(int status)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
}

void CampaignService::reset()
{
    std::lock_guard lock(m_mutex);
    m_reply.reset();
    m_status = 200;
}

void CampaignService::answer(const httplib::Request&, httplib::Response& response) const
{
    // The lock is held until the reply is filled in, so a request never pairs the status of one
    // setting with the body of another.
    std::lock_guard lock(m_mutex);
    response.status = m_status;
    // A body that is set but empty is still sent as it is; only nullopt brings the default list
    // back.
    response.set_content(m_reply ? *m_reply : defaultReply(m_server.baseURL()), "application/json");
}

} // namespace standin
