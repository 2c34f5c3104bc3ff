#include "InfoTestSupport.h"

#include "core/Utils.h"
#include "info/WeatherManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using standin::AgencyInfoService;

struct Reading {
    std::optional<double> temperature;
    std::string symbol;
    bool operator==(const Reading&) const = default;
};

std::optional<Reading> read(std::string_view body)
{
    WeatherItemRef item = WeatherManager::weatherItemFromReply(body);
    if (!item)
        return std::nullopt;
    return Reading{item->temperatureNumber(), item->imageUrlString()};
}

TEST(WeatherItemTest, RepliesAndTheItemsTheyGive)
{
    struct Case {
        const char* body;
        std::optional<Reading> expected;
    } cases[] = {
        {R"({"ok":true,"weather":{"temperature":-3.6,"symbol":"http://s/1.png"}})", Reading{-3.6, "http://s/1.png"}},
        {R"({"ok":true,"weather":{"temperature":"-3.6","symbol":"s"}})", Reading{-3.6, "s"}},
        {R"({"ok":true,"weather":{"temperature":" 12.5 ","symbol":"s"}})", Reading{12.5, "s"}},
        {R"({"ok":true,"weather":{"temperature":7}})", Reading{7, ""}},
        // A temperature that is no number is none, not zero degrees.
        {R"({"ok":true,"weather":{"temperature":"warm","symbol":"s"}})", Reading{std::nullopt, "s"}},
        {R"({"ok":true,"weather":{"temperature":"","symbol":"s"}})", Reading{std::nullopt, "s"}},
        {R"({"ok":true,"weather":{"temperature":"1e999"}})", Reading{}},
        {R"({"ok":true,"weather":{"temperature":"nan"}})", Reading{}},
        {R"({"ok":true,"weather":{"temperature":null,"symbol":null}})", Reading{}},
        {R"({"ok":true,"weather":{"temperature":true,"symbol":5}})", Reading{}},
        {R"({"ok":true})", Reading{}},
        {R"({"ok":true,"weather":"sunny"})", Reading{}},
        {R"({"ok":false,"weather":{"temperature":1}})", std::nullopt},
        {R"({"ok":"true","weather":{"temperature":1}})", std::nullopt},
        {R"({"ok":1,"weather":{"temperature":1}})", std::nullopt},
        {R"({"weather":{"temperature":1}})", std::nullopt},
        {R"([{"ok":true}])", std::nullopt},
        {"true", std::nullopt},
        {"<html>503</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.body), c.expected) << c.body;
}

TEST(WeatherItemTest, AirportValuesAndTheirCodes)
{
    struct Case {
        const char* value;
        const char* code;
    } cases[] = {
        {"BGO,TOS", "TOS"}, {"BGO", "BGO"}, {"qxa", "qxa"}, {"BGO, TOS", " TOS"}, {"BGO,", ""}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeatherManager::_firstAirportCode(c.value), c.code) << c.value;
        EXPECT_EQ(WeatherManager::notificationForAirport(c.value), std::string("WeatherManagerUpdateWeatherFor") + c.code);
    }
}

class WeatherManagerTest : public infotest::InfoTest {
protected:
    WeatherManagerTest() { WeatherManager::sharedWeatherManager()._applicationWillEnterForeground(); }

    static bool settle()
    {
        bool done = foundation::RunLoop::main().runUntil(
            [] { return WeatherManager::sharedWeatherManager().requests().empty(); });
        foundation::RunLoop::main().runUntilIdle();
        return done;
    }
    std::vector<std::string> weatherPaths()
    {
        std::vector<std::string> paths;
        for (const char* code : {"BGO", "TOS", "qxa", "QXA"})
            for (const auto& request : standin.server().requestLog().forPath(AgencyInfoService::WeatherPath + std::string(code)))
                paths.push_back(request.path);
        return paths;
    }
};

TEST_F(WeatherManagerTest, TheFinalDestinationsWeatherIsAskedCachedAndAnnounced)
{
    agency.setReply(AgencyInfoService::Kind::Weather, "TOS",
                    R"({"ok":true,"weather":{"temperature":"-3.6","symbol":"http://symbols/snow.png"}})");
    coretest::NoticeRecorder notices("WeatherManagerUpdateWeatherForTOS");
    EXPECT_EQ(WeatherManager::updateWeatherForAirport("BGO,TOS"), "WeatherManagerUpdateWeatherForTOS");
    ASSERT_TRUE(settle());

    EXPECT_EQ(weatherPaths(), std::vector<std::string>{std::string(AgencyInfoService::WeatherPath) + "TOS"});
    auto sent = standin.server().requestLog().forPath(std::string(AgencyInfoService::WeatherPath) + "TOS");
    EXPECT_EQ(sent.at(0).header("Authorization"), "Basic QzRrV2pPbHh2Tm1aOVBmcjE=");
    ASSERT_EQ(notices.count(), 1u);
    WeatherItemRef announced = WeatherManager::weatherItemFromNotification(notices.last());
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->temperatureNumber(), -3.6);
    EXPECT_EQ(announced->imageUrlString(), "http://symbols/snow.png");
    EXPECT_EQ(Utils::temperatureNumberFormatter().string(*announced->temperatureNumber()) + "°C", "-4°C");

    WeatherItemRef cached = WeatherManager::weatherItemForAirport("BGO,TOS");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->temperatureNumber(), -3.6);
    EXPECT_EQ(WeatherManager::weatherItemForAirport("TOS"), cached);
    EXPECT_FALSE(WeatherManager::weatherItemForAirport("BGO"));
    EXPECT_FALSE(WeatherManager::weatherItemForAirport(""));
}

TEST_F(WeatherManagerTest, EveryCallAsksAgainAndCodesCompareExactly)
{
    EXPECT_FALSE(WeatherManager::updateWeatherForAirport(""));
    EXPECT_TRUE(WeatherManager::sharedWeatherManager().requests().empty());

    agency.setReply(AgencyInfoService::Kind::Weather, "qxa", R"({"ok":true,"weather":{"temperature":1}})");
    WeatherManager::updateWeatherForAirport("qxa");
    WeatherManager::updateWeatherForAirport("qxa");
    EXPECT_EQ(WeatherManager::sharedWeatherManager().requests().size(), 2u);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(WeatherManager::weatherItemForAirport("qxa"));
    EXPECT_FALSE(WeatherManager::weatherItemForAirport("QXA"));
    WeatherManager::updateWeatherForAirport("QXA");
    ASSERT_TRUE(settle());
    EXPECT_EQ(weatherPaths().size(), 3u);
    EXPECT_TRUE(WeatherManager::weatherItemForAirport("QXA"));

    // A return to the foreground empties the cache until new answers come.
    foundation::NotificationCenter::defaultCenter().post("UIApplicationWillEnterForegroundNotification");
    EXPECT_FALSE(WeatherManager::weatherItemForAirport("qxa"));
    EXPECT_FALSE(WeatherManager::weatherItemForAirport("QXA"));
}

TEST_F(WeatherManagerTest, CodesTravelAsOnePathSegment)
{
    struct Case {
        const char* value;
        const char* segment;
    } cases[] = {
        {"BGO,TOS", "TOS"},
        {"BGO,Å S", "%C3%85%20S"},
        {"a?b#c", "a%3Fb%23c"},
        {"../x", "..%2Fx"},
    };
    for (const Case& c : cases) {
        WeatherManager::updateWeatherForAirport(c.value);
        auto operation = WeatherManager::sharedWeatherManager().requests().back();
        EXPECT_EQ(operation->urlString(), standin.url(AgencyInfoService::WeatherPath) + c.segment) << c.value;
        ASSERT_TRUE(settle());
    }
}

} // namespace
