#pragma once
// Loads the agency back-end's current campaign list for the banner carousels; it keeps no list of
// its own, every load asks again. Process-wide, made on first use and never freed; loads are
// started and answered on the main thread.

#include "shopping/Campaign.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CampaignManager {
public:
    using CompletionHandler = std::function<void(std::vector<CampaignRef>)>;

    static CampaignManager& sharedCampaignManager();
    CampaignManager(const CampaignManager&) = delete;
    CampaignManager& operator=(const CampaignManager&) = delete;

    // Starts one load and returns at once. `handler` runs later on the main thread, at most once,
    // and only for a status 200 reply that is a JSON object: with its campaigns by start day (see
    // campaignsFromReply). A failed load, another status or an unreadable body never call it, so
    // the caller keeps the banners it shows. An empty handler starts nothing.
    void loadWithCompletionHandler(CompletionHandler handler);

    // "<agency base>/application/2957/campaigns/get-list"; empty when no base is configured.
    static std::string listURL();
    // The campaigns of a reply body, by start day ascending (equal days keep the reply's order,
    // campaigns without a start day last); nullopt when the body is not a JSON object. A value of
    // the wrong JSON type counts as missing; an entry that is not an object is skipped.
    static std::optional<std::vector<CampaignRef>> campaignsFromReply(std::string_view body);

private:
    CampaignManager() = default;
};
