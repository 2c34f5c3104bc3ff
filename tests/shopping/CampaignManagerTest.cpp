// The campaign list: which replies reach the caller and in what order, how the entries are read,
// and where a campaign's link opens.

#include "shopping/CampaignManager.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "standin/CampaignService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Date;

// Local midnight of a "yyyy-MM-dd" day in the device's zone (the tests pin it).
Date localDay(const char* day)
{
    // The fixed locale keeps the user's settings out of the parsing. The result is dereferenced
    // unchecked, so callers must pass a day that exists in the stated form.
    return *foundation::DateFormatter("yyyy-MM-dd HH:mm", foundation::TimeZone::device(), foundation::PosixLocale)
                .date(std::string(day) + " 00:00");
}

std::vector<std::string> names(const std::vector<CampaignRef>& campaigns)
{
    std::vector<std::string> out;
    for (const auto& campaign : campaigns)
        out.push_back(campaign->name());
    return out;
}

class CampaignManagerTest : public ::testing::Test {
protected:
    CampaignManagerTest() { foundation::RunLoop::main(); } // the test's thread is the main thread

    testsupport::StandinFixture standin;
    // Must stay below standin, since members are initialised in declaration order and this one
    // asks standin for its server.
    standin::CampaignService& service = standin.server().service<standin::CampaignService>();

    // With no call at all, onMain keeps its initial true and campaigns stays empty, so both mean
    // something only together with calls.
    struct Outcome {
        int calls = 0;
        bool onMain = true;
        std::vector<CampaignRef> campaigns;
    };
    // One load, run until the loader has let go of its handler (the reply was handled or the load
    // failed), so a call that was not made will not come later.
    Outcome load()
    {
        // Shared with the handler instead of captured by reference, so a handler that outlives a
        // timed-out wait does not write to a dead stack frame.
        auto outcome = std::make_shared<Outcome>();
        // The handler captures this without using its value. Its lifetime is the signal: it
        // expires when the last copy of the handler is destroyed, whether or not the handler was
        // called.
        auto handlerAlive = std::make_shared<int>();
        CampaignManager::sharedCampaignManager().loadWithCompletionHandler(
            [outcome, handlerAlive](std::vector<CampaignRef> list) {
                ++outcome->calls;
                outcome->onMain = outcome->onMain && foundation::RunLoop::isMainThread();
                outcome->campaigns = std::move(list);
            });
        std::weak_ptr<int> watch = handlerAlive;
        // Without this reset the local pointer would keep the count above zero and the wait would
        // run to its limit.
        handlerAlive.reset();
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return watch.expired(); }, 30));
        return *outcome;
    }
};

TEST_F(CampaignManagerTest, TheListArrivesOnceOnTheMainThreadInStartOrderWithoutALogin)
{
    Outcome outcome = load();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMain);
    // An assertion that ends the test, because the lines below index the first three campaigns.
    ASSERT_EQ(names(outcome.campaigns), (std::vector<std::string>{"Early booking", "Summer in the terminal", "New lounge"}));

    const Campaign& early = *outcome.campaigns[0];
    EXPECT_EQ(early.url(), "https://example.org/early");
    EXPECT_EQ(early.statsName(), "CAMPAIGN_2_OPENED");
    EXPECT_EQ(early.type(), "banner");
    EXPECT_EQ(early.phoneImage(), standin.url("/pictures/small.png?campaign=2&size=phone"));
    EXPECT_EQ(early.tableImage(), standin.url("/pictures/small.png?campaign=2&size=tablet"));
    ASSERT_TRUE(early.startDate() && early.stopDate());
    EXPECT_LT(*early.startDate(), *early.stopDate());
    // Gathered into one list, so a failure shows all three flags together; the middle campaign is
    // the one that opens in the app.
    EXPECT_EQ(std::vector<bool>({outcome.campaigns[0]->isExternalOpenType(), outcome.campaigns[1]->isExternalOpenType(),
                                 outcome.campaigns[2]->isExternalOpenType()}),
              (std::vector<bool>{true, false, true}));

    // One load makes exactly one request, and it carries no Authorization header.
    auto asked = standin.server().requestLog().forPath(standin::CampaignService::ListPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].header("Authorization"));
}

TEST_F(CampaignManagerTest, OnlyAReadableReplyWithStatus200ReachesTheCaller)
{
    const std::string path = standin::CampaignService::ListPath;
    // The two March entries share a day and must keep their order. "None" has no day and
    // "01.02.2025" is not in the expected form, so both go last, again in reply order. "Long gone"
    // ended in 2001 and is still delivered, so the loader does not filter by stop date.
    const char* ordered = R"({"campaigns":[
        {"name":"May","start_date":"2025-05-01"},
        {"name":"None"},
        {"name":"March","start_date":"2025-03-01"},
        {"name":"March too","start_date":"2025-03-01"},
        {"name":"Unreadable day","start_date":"01.02.2025"},
        {"name":"Long gone","start_date":"2001-01-01","stop_date":"2001-01-31"}]})";
    // An empty vector in delivered means the caller is called once with no campaigns, which
    // differs from nullopt. A readable object without a usable list counts as the former; a wrong
    // status, a broken transfer or a body that is not a JSON object as the latter.
    struct Case {
        const char* name;
        std::function<void()> shape;
        std::optional<std::vector<std::string>> delivered; // nullopt: never called
    } cases[] = {
        {"empty list", [&] { service.setReply(R"({"campaigns":[]})"); }, std::vector<std::string>{}},
        {"no list", [&] { service.setReply("{}"); }, std::vector<std::string>{}},
        {"list of the wrong type", [&] { service.setReply(R"({"campaigns":{"name":"x"}})"); },
         std::vector<std::string>{}},
        {"entries that are no objects", [&] { service.setReply(R"({"campaigns":[1,"x",null,{"name":"Kept"}]})"); },
         std::vector<std::string>{"Kept"}},
        {"by start day, ties in reply order, no day last", [&] { service.setReply(ordered); },
         std::vector<std::string>{"Long gone", "March", "March too", "May", "None", "Unreadable day"}},
        {"status 404", [&] { service.setStatus(404); }, std::nullopt},
        {"status 201", [&] { service.setStatus(201); }, std::nullopt},
        {"status 500", [&] { standin.server().faults().set(path, {.serverError = true}); }, std::nullopt},
        {"connection dropped", [&] { standin.server().faults().set(path, {.offline = true}); }, std::nullopt},
        {"body not JSON", [&] { standin.server().faults().set(path, {.malformedBody = true}); }, std::nullopt},
        {"body cut off", [&] { standin.server().faults().set(path, {.truncatedBody = true}); }, std::nullopt},
        {"a list, not an object", [&] { service.setReply(R"([{"name":"x"}])"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before shape(), as a reset afterwards would undo what the case has just set up.
        standin.server().reset();
        c.shape();
        Outcome outcome = load();
        if (!c.delivered) {
            // load() has waited until the handler was destroyed, so zero calls here is final and
            // not merely early.
            EXPECT_EQ(outcome.calls, 0);
            continue;
        }
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(names(outcome.campaigns), *c.delivered);
    }
}

TEST_F(CampaignManagerTest, ValuesOfTheWrongTypeCountAsMissing)
{
    // Each field but the tablet image is unusable in its own way. The start date is a number
    // although its digits look like a day, and the stop date is text but names a thirteenth month.
    auto campaigns = CampaignManager::campaignsFromReply(R"({"campaigns":[{
        "name": 5, "type": null, "action": ["https://example.org"], "stats_name": {"a": 1},
        "phone_banner_image": true, "tablet_banner_image": "https://example.org/t.png",
        "start_date": 20250301, "stop_date": "2025-13-01", "open_in": 1}]})");
    ASSERT_TRUE(campaigns);
    ASSERT_EQ(campaigns->size(), 1u);
    const Campaign& campaign = *campaigns->front();
    EXPECT_EQ(campaign.name(), "");
    EXPECT_EQ(campaign.type(), "");
    EXPECT_EQ(campaign.url(), "");
    EXPECT_EQ(campaign.statsName(), "");
    EXPECT_EQ(campaign.phoneImage(), "");
    // The one sound field survives, so bad neighbours do not discard the entry.
    EXPECT_EQ(campaign.tableImage(), "https://example.org/t.png");
    EXPECT_EQ(campaign.startDate(), std::nullopt);
    EXPECT_EQ(campaign.stopDate(), std::nullopt);
    EXPECT_EQ(campaign.openType(), std::nullopt);
    // Without a readable open_in the campaign falls back to opening externally.
    EXPECT_TRUE(campaign.isExternalOpenType());
}

TEST_F(CampaignManagerTest, DaysAreLocalMidnightsWhateverTheUsersLocale)
{
    // The night the clocks go forward, and a day in winter time.
    auto campaigns = CampaignManager::campaignsFromReply(
        R"({"campaigns":[{"start_date":"2024-03-31","stop_date":"2024-12-24"}]})");
    ASSERT_TRUE(campaigns && campaigns->size() == 1);
    EXPECT_EQ(campaigns->front()->startDate(), localDay("2024-03-31"));
    // A fixed instant checks the day independently of localDay, which uses a formatter too. The
    // clocks change at 02:00, so midnight on 31 March is still UTC+1, which is 23:00 UTC on 30
    // March.
    EXPECT_EQ(campaigns->front()->startDate(), Date::fromTimeIntervalSince1970(1711839600)) << "Oslo, UTC+1";
    EXPECT_EQ(campaigns->front()->stopDate(), localDay("2024-12-24"));
}

TEST_F(CampaignManagerTest, OnlyAnotherTextThanExternalOpensInTheApp)
{
    // Missing, null and non-text values count as external. Among texts the comparison is exact, so
    // the empty string and "External" with a capital open in the app.
    struct Case {
        const char* openIn; // JSON value, nullptr for a missing key
        bool external;
    } cases[] = {
        {R"("external")", true}, {nullptr, true},           {"null", true},          {"5", true},
        {R"(["external"])", true}, {R"("internal")", false}, {R"("")", false},       {R"("External")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openIn ? c.openIn : "missing");
        // A nullptr gives the entry {} with no key, which is a different case from the JSON value
        // null.
        std::string entry = c.openIn ? std::string(R"({"open_in":)") + c.openIn + "}" : "{}";
        auto campaigns = CampaignManager::campaignsFromReply(R"({"campaigns":[)" + entry + "]}");
        ASSERT_TRUE(campaigns && campaigns->size() == 1);
        EXPECT_EQ(campaigns->front()->isExternalOpenType(), c.external);
    }
}

} // namespace
