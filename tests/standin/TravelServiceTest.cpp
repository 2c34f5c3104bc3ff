// The stand-in's travel service: the trips after a time (kinds, walks, offsets, deviation ids,
// past midnight), the stop search, the notices by id, the journey-planner page and the shaping
// of each service from the control path.

#include "standin/TravelService.h"

#include "platform/foundation/URLLoader.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using json = nlohmann::json;
using standin::TravelService;

namespace {

class TravelServiceTest : public ::testing::Test {
protected:
    testsupport::StandinFixture standin;

    struct Reply {
        long status = 0;
        std::string body;
    };
    // A non-empty postBody makes the request a POST, and an empty one leaves the method alone, so
    // one helper both loads pages and drives the control path.
    Reply send(const std::string& path, const std::string& postBody = {})
    {
        foundation::URLRequest request(standin.url(path));
        if (!postBody.empty()) {
            request.setHTTPMethod("POST");
            request.setHTTPBody(foundation::Bytes(postBody.begin(), postBody.end()));
        }
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        Reply reply;
        if (result.response)
            reply.status = result.response->statusCode();
        reply.body.assign(result.body.begin(), result.body.end());
        return reply;
    }
    // Each trip as "departure kind line [deviation ids]", the deciding stage's kind and line.
    std::vector<std::string> trips(const std::string& time, const std::string& types, int count)
    {
        // The two stop ids are fixed; the cases vary the time, the transport types and the number
        // of proposals.
        auto reply = json::parse(send(std::string(TravelService::TravelsPath) + "?time=" + time + "&fromplace=2350350"
                                      + "&toplace=3010011&proposals=" + std::to_string(count) + "&transporttypes=" + types)
                                     .body);
        std::vector<std::string> out;
        for (const json& trip : reply["TravelProposals"]) {
            // The last stage decides. A text such as "2x6 R10" therefore means two stages, the
            // last with Transportation 6 and LineName R10.
            const json& stage = trip["Stages"].back();
            std::string text = trip["DepartureTime"].get<std::string>() + " " + std::to_string(trip["Stages"].size())
                + "x" + std::to_string(stage["Transportation"].get<int>()) + " " + stage["LineName"].get<std::string>();
            // An id may arrive as text or as a number. dump() writes a number as bare digits, so
            // both forms end up looking like "#4711".
            for (const json& deviation : stage["Deviations"])
                text += " #" + (deviation["ID"].is_string() ? deviation["ID"].get<std::string>() : deviation["ID"].dump());
            out.push_back(text);
        }
        return out;
    }
};

} // namespace

TEST_F(TravelServiceTest, TripsFollowTheTimeTheKindAndTheCountIntoTheNextDay)
{
    // The time is written as day, month, year, hour and minute: 171220261007 is 17 December 2026,
    // 10:07, and the first trip leaves at 10:10. Departures are compared as text, so the +0100
    // that some of them carry is part of what is expected.
    EXPECT_EQ(trips("171220261007", "Train,AirportTrain", 4),
              (std::vector<std::string>{"2026-12-17T10:10:00 1x4 FX", "2026-12-17T10:20:00 1x4 FX",
                                        "2026-12-17T10:30:00 1x4 FX #8812", "2026-12-17T10:35:00+0100 2x6 R10 #4711"}));
    // A trip leaving at exactly the time asked for, 23:50, is included, and the list runs on past
    // midnight into the new year.
    EXPECT_EQ(trips("311220262350", "Bus,AirportBus", 3),
              (std::vector<std::string>{"2026-12-31T23:50:00 1x1 FB2", "2027-01-01T00:00:00 1x1 FB2 #5150",
                                        "2027-01-01T00:05:00+0100 2x2 B31 #5151"}));
    // Ten digits, with the minutes left out, give an empty list of trips.
    EXPECT_EQ(trips("1712202610", "Train,AirportTrain", 4), std::vector<std::string>{});
}

TEST_F(TravelServiceTest, StopsNoticesAndJourneyPlannerPages)
{
    // The search ignores case: LIL finds names beginning with "Lil". The order of the stops is
    // checked too.
    auto stops = json::parse(send(std::string(TravelService::PlacesPrefix) + "LIL").body);
    std::vector<std::string> names;
    for (const json& stop : stops)
        names.push_back(stop["Name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Lillestrøm", "Lillestrøm togstasjon", "Lillesand",
                                               "Lillehammer skysstasjon", "Lilleaker T-bane"}));
    EXPECT_EQ(stops[2]["ID"], 4215001);
    EXPECT_EQ(stops[2]["District"], "");
    // The path decodes to "øyen/Oslo", which stands in the middle of the name found. So a match
    // need not begin the name, and the encoded slash belongs to the search text instead of
    // splitting the path.
    EXPECT_NE(send(std::string(TravelService::PlacesPrefix) + "%C3%B8yen%2FOslo").body.find("Skøyen/Oslo vest"),
              std::string::npos);
    EXPECT_EQ(send(std::string(TravelService::PlacesPrefix) + "zzz").body, "[]");

    // The unknown id "nope" is left out without failing the request, and the other two notices
    // come in the order asked for.
    auto notices = json::parse(send(std::string(TravelService::DeviationsPrefix) + "4711,nope,8812").body);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0]["lines"][0]["lineName"], "R10");
    EXPECT_EQ(notices[1]["header"], "Fewer airport trains");

    auto page = send("/transit/Mellom/Fra/(2350350)A/til/(3010011)Oslo%20S%20(Oslo)/etter/171220261010");
    EXPECT_EQ(page.status, 200);
    // The page shows the path decoded: each %20 sent appears as a plain space.
    EXPECT_NE(page.body.find("/transit/Mellom/Fra/(2350350)A/til/(3010011)Oslo S (Oslo)/etter/171220261010"),
              std::string::npos)
        << page.body;
}

TEST_F(TravelServiceTest, EachServiceCanBeShapedFromTheControlPath)
{
    // The control text is posted first, then path is loaded. The body is compared as a prefix, so
    // the empty one of the notFound case accepts whatever arrives and that case rests on its
    // status.
    struct Case {
        const char* control;
        std::string path;
        long status;
        std::string body;
    } cases[] = {
        {R"({"service":"travel","reply":"body","body":[]})", std::string(TravelService::TravelsPath) + "?time=171220261007",
         200, "[]"},
        {R"({"service":"places","reply":"body","body":"{\"x\""})", std::string(TravelService::PlacesPrefix) + "lil", 200,
         "{\"x\""},
        {R"({"service":"deviations","reply":"notFound"})", std::string(TravelService::DeviationsPrefix) + "4711", 404, ""},
        {R"({"service":"places","reply":"html"})", std::string(TravelService::PlacesPrefix) + "lil", 200, "<html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Clears the shaping left by the case before, so that each case shows the effect of its
        // own control text.
        standin.server().reset();
        ASSERT_EQ(send(TravelService::ControlPath, c.control).status, 200);
        Reply reply = send(c.path);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_TRUE(reply.body.starts_with(c.body)) << reply.body;
    }
    // A service name the control path does not know is refused with 400, whereas "normal" is an
    // accepted reply kind.
    EXPECT_EQ(send(TravelService::ControlPath, R"({"service":"buses","reply":"html"})").status, 400);
    ASSERT_EQ(send(TravelService::ControlPath, R"({"service":"places","reply":"normal"})").status, 200);
    EXPECT_EQ(send(std::string(TravelService::PlacesPrefix) + "oslo%20s").status, 200);
}
