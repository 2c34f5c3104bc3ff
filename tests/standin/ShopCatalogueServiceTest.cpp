// The stand-in's shop catalogue: its login challenge, shops that match the map's places, the
// pictures it names, and the failures it can be told to show.

#include "standin/ShopCatalogueService.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLLoader.h"
#include "standin/MapService.h"
#include "standin/PictureService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

using json = nlohmann::json;
using standin::MapService;
using standin::ShopCatalogueService;

namespace {

class ShopCatalogueServiceTest : public ::testing::Test {
protected:
    testsupport::StandinFixture standin;
    // Refers to the service inside the server of standin, so standin has to be declared first.
    ShopCatalogueService& catalogue = standin.server().service<ShopCatalogueService>();

    // The error and the response are recorded independently: errorCode stays 0 when the load
    // reported no error, and challenge stays empty when no WWW-Authenticate header came.
    struct Reply {
        long status = 0; // 0: the load failed
        long errorCode = 0;
        std::string body;
        std::string challenge;
    };
    // Right and Wrong both send the configured user name; they differ in the password alone.
    enum class Login { None, Right, Wrong };

    // Reads the value from the main bundle's QXAConfiguration dictionary, so the tests log in with
    // what the bundle holds rather than with a copy kept here.
    static std::string configured(const char* key)
    {
        return foundation::Bundle::main().infoDictionary()["QXAConfiguration"][key].stringValue();
    }

    Reply get(const std::string& path, Login login = Login::Right)
    {
        foundation::URLRequest request(standin.url(path));
        if (login != Login::None) {
            std::string password = login == Login::Right ? configured("AirportServicePassword") : "wrongpassw";
            request.setCredential(foundation::URLCredential::forURL(standin.url("/"), configured("AirportServiceUser"), password));
        }
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        Reply reply;
        if (result.response) {
            reply.status = result.response->statusCode();
            reply.challenge = result.response->valueForHTTPHeaderField("WWW-Authenticate").value_or("");
        }
        if (result.error)
            reply.errorCode = result.error->code;
        reply.body.assign(result.body.begin(), result.body.end());
        return reply;
    }
    // Posts without a credential and returns the status, or 0 when no response came.
    long post(const std::string& path, const std::string& body)
    {
        foundation::URLRequest request(standin.url(path));
        request.setHTTPMethod("POST");
        request.setHTTPBody(foundation::Bytes(body.begin(), body.end()));
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        return result.response ? result.response->statusCode() : 0;
    }
};

TEST_F(ShopCatalogueServiceTest, AnswersOnlyTheConfiguredLoginAfterAChallenge)
{
    const std::string path = ShopCatalogueService::path("en");
    Reply anonymous = get(path, Login::None);
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_TRUE(anonymous.challenge.starts_with("Basic ")) << anonymous.challenge;

    Reply wrong = get(path, Login::Wrong);
    // With a refused password the loader reports an error, so this case looks at errorCode where
    // the anonymous one looks at the status.
    EXPECT_EQ(wrong.errorCode, long(foundation::URLErrorCode::UserAuthenticationRequired));

    Reply right = get(path);
    EXPECT_EQ(right.status, 200);
    EXPECT_TRUE(json::parse(right.body, nullptr, false)["shoplist"]["shop"].is_array());
    EXPECT_EQ(get(ShopCatalogueService::path("de")).status, 404);
}

TEST_F(ShopCatalogueServiceTest, ShopsAreTheMapsPlacesWithDetailsAndTheirPicturesAreServed)
{
    // Details id to the place's names, over both areas.
    std::map<int, std::pair<std::string, std::string>> places;
    // Places whose INFOID_NORSK is not an integer are skipped. The map holds one entry per id, so
    // an id found in both areas counts once.
    for (auto area : {MapService::Area::Departure, MapService::Area::Arrival})
        for (const json& place : MapService::places(area))
            if (const json& a = place["attributes"]; a["INFOID_NORSK"].is_number_integer())
                places[a["INFOID_NORSK"].get<int>()] = {a["NAVN_NORSK"], a["NAVN_ENGELSK"]};
    ASSERT_GE(places.size(), 10u);

    for (const char* language : {"no", "en"}) {
        SCOPED_TRACE(language);
        json shops = json::parse(get(ShopCatalogueService::path(language)).body, nullptr, false)["shoplist"]["shop"];
        ASSERT_TRUE(shops.is_array());
        std::map<int, json> byId;
        int asText = 0;
        for (const json& shop : shops) {
            // Ids come as text in some shops and as numbers in others. asText counts the text
            // ones, and the checks after the loop demand a mix: more than none, fewer than all.
            asText += shop["id"].is_string();
            int id = shop["id"].is_string() ? std::stoi(shop["id"].get<std::string>()) : shop["id"].get<int>();
            byId[id] = shop;
            // Has to come before places[id] is read: operator[] on a map would insert an empty
            // entry for an unknown id and change the size compared below.
            ASSERT_TRUE(places.contains(id)) << id;
            EXPECT_EQ(shop["name"], std::string(language) == "no" ? places[id].first : places[id].second);
            EXPECT_NE(shop["phone"].get<std::string>().find(' '), std::string::npos);
        }
        // Every id in byId was found in places, so equal sizes mean that the two hold the same
        // ids.
        EXPECT_EQ(byId.size(), places.size()) << "one shop per place with details";
        EXPECT_GT(asText, 0);
        EXPECT_LT(asText, int(shops.size()));

        // Three shops named by constants each carry a trait for clients to cope with: script,
        // image and link markup in the description, no openinghours key at all, and three
        // products.
        const std::string hostile = byId[ShopCatalogueService::HostileDescriptionShop]["description"];
        for (const char* part : {"<script>", "<img src=\"http://pictures.example.net/", "<a href=\"http://"})
            EXPECT_NE(hostile.find(part), std::string::npos) << part;
        EXPECT_FALSE(byId[ShopCatalogueService::ShopWithoutHours].contains("openinghours"));
        EXPECT_EQ(byId[ShopCatalogueService::ShopWithThreePictures]["products"]["product"].size(), 3u);
    }

    // Every product picture is the stand-in's; only the one meant to be missing is.
    json shops = ShopCatalogueService::defaultCatalogue("en")["shoplist"]["shop"];
    int pictures = 0;
    for (const json& shop : shops) {
        for (const json& product : shop["products"]["product"]) {
            ++pictures;
            const std::string picture = product["productimage"];
            ASSERT_TRUE(picture.starts_with("/pictures/")) << picture;
            bool missing = picture.starts_with(standin::PictureService::MissingPath);
            EXPECT_EQ(get(picture, Login::None).status, missing ? 404 : 200) << picture;
        }
    }
    // Guards the loop above, which would pass without loading a picture if the shops had no
    // products.
    EXPECT_EQ(pictures, 5);
}

TEST_F(ShopCatalogueServiceTest, FailsTheNextRequestsItIsToldTo)
{
    const std::string path = ShopCatalogueService::path("no");
    // The count starts at 2. The anonymous request gets its 401 and leaves it there, the next two
    // requests with a login fail, and the one after them gets 200. With no status given, a failure
    // is a lost connection instead of an HTTP reply.
    catalogue.failNext(2);
    EXPECT_EQ(get(path, Login::None).status, 401) << "a challenge does not count";
    EXPECT_EQ(get(path).errorCode, long(foundation::URLErrorCode::NetworkConnectionLost));
    EXPECT_NE(get(path).errorCode, 0);
    EXPECT_EQ(get(path).status, 200);

    // The control path sets the same failure over HTTP: one request answered 404, then 200 again.
    // A failNext that is not a number is refused with 400.
    EXPECT_EQ(post(ShopCatalogueService::ControlPath, R"({"failNext": 1, "status": 404})"), 200);
    EXPECT_EQ(get(path).status, 404);
    EXPECT_EQ(get(path).status, 200);
    EXPECT_EQ(post(ShopCatalogueService::ControlPath, R"({"failNext": "many"})"), 400);

    catalogue.setReply("{}");
    EXPECT_EQ(get(path).body, "{}");
    // Reset has to clear two things at once: the fixed reply {} and five pending failures with
    // status 500, none of them used yet.
    catalogue.failNext(5, 500);
    standin.server().reset();
    EXPECT_EQ(get(path).status, 200);
    EXPECT_NE(get(path).body, "{}");
}

} // namespace
