/*
 * Fetches the campaign list over HTTP and turns the JSON reply into sorted campaigns. The manager
 * builds the address and starts a load object, which gathers the body piece by piece, checks the
 * status when the connection finishes, has the body parsed and passes the result to the handler.
 * Each load carries its own handler, status and body, so several can run at once without sharing
 * state. A load must keep itself alive, since its starter holds no reference to it.
 */
#include "shopping/CampaignManager.h"

#include "core/AppSetup.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/KeepAlive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLConnection.h"

#include <algorithm>

namespace {

constexpr int ApplicationNumber = 2957;
constexpr const char* LoadMethod = "-[CampaignManager loadWithCompletionHandler:]";

// One load of the list: held until its reply has been handled.
class CampaignListLoad : public foundation::URLConnectionDelegate {
public:
    static void start(std::string url, CampaignManager::CompletionHandler handler)
    {
        auto load = std::make_shared<CampaignListLoad>(std::move(handler));
        // Held before the connection is made, because the connection gets only a plain pointer to
        // its delegate. Without the hold, the load would be destroyed when this function returns.
        foundation::KeepAlive::hold(load.get(), load);
        load->m_connection = foundation::URLConnection::connectionWithRequest(foundation::URLRequest(std::move(url)),
                                                                              load.get());
    }

    explicit CampaignListLoad(CampaignManager::CompletionHandler handler)
        : m_handler(std::move(handler))
    {
    }

private:
    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response) override
    {
        m_statusCode = response.statusCode();
        // A further response on the same connection starts the body afresh, so bytes of an earlier
        // one never mix into the JSON.
        m_body.clear();
    }
    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override
    {
        m_body.insert(m_body.end(), data.begin(), data.end());
    }
    void didFailWithError(foundation::URLConnection&, const foundation::Error&) override { end(); }
    void didFinishLoading(foundation::URLConnection&) override
    {
        // Keeps the load alive to the end of this method: the status, body and handler are members
        // still read below, after the KeepAlive hold has gone.
        auto self = end();
        if (m_statusCode != 200)
            return;
        auto campaigns = CampaignManager::campaignsFromReply(
            std::string_view(reinterpret_cast<const char*>(m_body.data()), m_body.size()));
        if (campaigns)
            m_handler(std::move(*campaigns));
    }
    // The load stays alive until the caller's scope ends.
    std::shared_ptr<void> end()
    {
        m_connection.reset();
        return foundation::KeepAlive::release(this);
    }

    CampaignManager::CompletionHandler m_handler;
    std::unique_ptr<foundation::URLConnection> m_connection;
    long m_statusCode = 0;
    foundation::Bytes m_body;
};

std::string text(const foundation::Value& entry, std::string_view key)
{
    const std::string* value = entry[key].string();
    return value ? *value : std::string();
}

// A missing day stays nullopt and is not replaced by a default, because the sorting treats a
// campaign without a start day differently.
std::optional<foundation::Date> day(const foundation::Value& entry, std::string_view key,
                                    const foundation::DateFormatter& formatter)
{
    const std::string* value = entry[key].string();
    if (!value)
        return std::nullopt;
    return formatter.date(*value);
}

CampaignRef campaignFrom(const foundation::Value& entry, const foundation::DateFormatter& days)
{
    auto campaign = std::make_shared<Campaign>();
    campaign->setName(text(entry, "name"));
    campaign->setType(text(entry, "type"));
    campaign->setUrl(text(entry, "action"));
    campaign->setStatsName(text(entry, "stats_name"));
    campaign->setPhoneImage(text(entry, "phone_banner_image"));
    campaign->setTableImage(text(entry, "tablet_banner_image"));
    campaign->setStartDate(day(entry, "start_date", days));
    campaign->setStopDate(day(entry, "stop_date", days));
    // Set only when the reply has it, so a campaign without "open_in" keeps the default from its
    // class. The texts above become empty strings instead.
    if (const std::string* openType = entry["open_in"].string())
        campaign->setOpenType(*openType);
    return campaign;
}

// Strict ordering for the sort: a dated campaign comes before an undated one, and two undated ones
// count as equal. Start days 5, none, 3 thus become 3, 5, none. Returning true for two undated
// ones would break what std::stable_sort requires.
bool startsEarlier(const CampaignRef& left, const CampaignRef& right)
{
    if (!left->startDate() || !right->startDate())
        return left->startDate().has_value() && !right->startDate();
    return *left->startDate() < *right->startDate();
}

} // namespace

CampaignManager& CampaignManager::sharedCampaignManager()
{
    static CampaignManager* instance = new CampaignManager();
    return *instance;
}

std::string CampaignManager::listURL()
{
    std::optional<std::string> base = AppSetup::sharedInstance().mirvelReachURL();
    if (!base || base->empty())
        return {};
    // Trailing slashes go, so that a base ending in "//" still gives a single slash before
    // "application".
    while (base->ends_with('/'))
        base->pop_back();
    return *base + "/application/" + std::to_string(ApplicationNumber) + "/campaigns/get-list";
}

void CampaignManager::loadWithCompletionHandler(CompletionHandler handler)
{
    if (!handler)
        return;
    std::string url = listURL();
    if (url.empty()) {
        foundation::logError(LoadMethod, "no agency base configured");
        return;
    }
    CampaignListLoad::start(std::move(url), std::move(handler));
}

std::optional<std::vector<CampaignRef>> CampaignManager::campaignsFromReply(std::string_view body)
{
    auto reply = foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Object);
    if (!reply) {
        foundation::logError(LoadMethod, "exception = " + reply.error().localizedDescription);
        return std::nullopt;
    }
    // Fixed digits whatever the user's locale; a day starts at local midnight.
    const foundation::DateFormatter days("yyyy-MM-dd", foundation::TimeZone::device(), foundation::PosixLocale);
    std::vector<CampaignRef> campaigns;
    // An object without a "campaigns" array gives an empty list, not nullopt, so the handler does
    // run and its owner sees that there are no campaigns.
    if (const foundation::Array* entries = (*reply)["campaigns"].array()) {
        for (const foundation::Value& entry : *entries) {
            if (entry.isDictionary())
                campaigns.push_back(campaignFrom(entry, days));
        }
    }
    std::stable_sort(campaigns.begin(), campaigns.end(), startsEarlier);
    return campaigns;
}
