// The agency back-end's campaign list as the app reads it: a list comes only from a JSON object;
// every object entry of its "campaigns" array gives one campaign, with the texts of its text values
// and nothing for values of other types; campaigns come by start day with those without a day last;
// and a link opens in the app only for an "open_in" text other than "external".

#include "fuzz/FuzzSupport.h"

#include "platform/foundation/JSONSerialization.h"
#include "shopping/CampaignManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using foundation::JSONSerialization;
using foundation::Value;

std::vector<std::string> expectedNames(const Value& reply)
{
    std::vector<std::string> names;
    if (const foundation::Array* entries = reply["campaigns"].array()) {
        for (const Value& entry : *entries) {
            if (entry.isDictionary())
                names.push_back(entry["name"].string() ? *entry["name"].string() : std::string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = FuzzSupport::text(data, size);
    auto campaigns = CampaignManager::campaignsFromReply(body);
    auto reply = JSONSerialization::JSONObjectWithData(body, JSONSerialization::TopLevel::Object);
    if (campaigns.has_value() != reply.has_value())
        FuzzSupport::fail("a list read from a body that is no JSON object, or none from one that is");
    if (!campaigns)
        return 0;

    std::vector<std::string> names;
    for (const CampaignRef& campaign : *campaigns)
        names.push_back(campaign->name());
    std::sort(names.begin(), names.end());
    if (names != expectedNames(*reply))
        FuzzSupport::fail("the campaigns are not one per object entry with its name text");

    for (std::size_t i = 0; i < campaigns->size(); ++i) {
        const Campaign& campaign = *(*campaigns)[i];
        if (i > 0) {
            const auto& previous = (*campaigns)[i - 1]->startDate();
            const auto& current = campaign.startDate();
            if ((!previous && current) || (previous && current && *current < *previous))
                FuzzSupport::fail("the campaigns are not in start-day order, those without a day last");
        }
        bool external = !campaign.openType() || *campaign.openType() == "external";
        if (campaign.isExternalOpenType() != external)
            FuzzSupport::fail("the open type does not decide where the link opens");
    }
    return 0;
}
