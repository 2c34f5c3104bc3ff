#include "InfoTestSupport.h"

#include "core/CustomColor.h"
#include "info/WeatherItemView.h"
#include "info/WeatherManager.h"
#include "platform/testing/TestDriver.h"
#include "tests/support/PictureCheck.h"

#include <filesystem>

namespace {

using standin::AgencyInfoService;

std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

class WeatherItemViewTest : public infotest::InfoTest {
protected:
    WeatherItemViewTest()
    {
        setenv("FONTCONFIG_FILE", (dataDir() / "ui" / "fonts.conf").c_str(), 1);
        WeatherManager::sharedWeatherManager()._applicationWillEnterForeground();
        view = WeatherItemView::fromInterfaceFile({0, 0, 80, 30});
    }

    std::shared_ptr<WeatherItemView> view;

    void reply(const char* code, const char* body) { agency.setReply(AgencyInfoService::Kind::Weather, code, body); }
    static bool settle()
    {
        bool done = foundation::RunLoop::main().runUntil(
            [] { return WeatherManager::sharedWeatherManager().requests().empty(); });
        foundation::RunLoop::main().runUntilIdle();
        return done;
    }
    std::size_t weatherRequests(const char* code)
    {
        return standin.server().requestLog().forPath(std::string(AgencyInfoService::WeatherPath) + code).size();
    }
    std::string shown() const
    {
        return view->weatherImageView()->urlOfImage() + " " + view->temperatureLabel()->text();
    }
};

TEST_F(WeatherItemViewTest, WhatTheViewShowsForEachAnswer)
{
    struct Case {
        const char* airport;
        const char* body; // the reply for the weather code of the value
        const char* shown;
    } cases[] = {
        {"BGO,TOS", R"({"ok":true,"weather":{"temperature":"-3.6","symbol":"http://s/snow.png"}})", "http://s/snow.png -4°C"},
        {"BGO", R"({"ok":true,"weather":{"temperature":2.5,"symbol":"http://s/sun.png"}})", "http://s/sun.png 3°C"},
        {"OSL", R"({"ok":true,"weather":{"symbol":"http://s/fog.png"}})", "http://s/fog.png "},
        {"SVG", R"({"ok":true})", " "},
        {"TRD", R"({"ok":false})", " "},
        {"AMS", "not JSON", " "},
    };
    for (const Case& c : cases) {
        std::string code = WeatherManager::_firstAirportCode(c.airport);
        reply(code.c_str(), c.body);
        view->setAirport(c.airport);
        ASSERT_TRUE(settle());
        EXPECT_EQ(shown(), c.shown) << c.airport;
        EXPECT_EQ(weatherRequests(code.c_str()), 1u) << c.airport;
    }
    EXPECT_EQ(weatherRequests("BGO,TOS"), 0u);
}

TEST_F(WeatherItemViewTest, AFutureFlightOrNoAirportAsksForNothingAndShowsNothing)
{
    view->setAirport("BGO");
    ASSERT_TRUE(settle());
    ASSERT_NE(shown(), " ");
    for (const char* airport : {"futureflight", ""}) {
        view->setAirport(airport);
        EXPECT_TRUE(WeatherManager::sharedWeatherManager().requests().empty()) << airport;
        EXPECT_EQ(shown(), " ") << airport;
    }
    // No observation is left behind: another caller's answer for the old code changes nothing.
    WeatherManager::updateWeatherForAirport("BGO");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shown(), " ");
}

TEST_F(WeatherItemViewTest, AViewWaitsPastAFailureAndTakesTheNextAnswerFromAnyCaller)
{
    // The cached item shows at once.
    reply("BGO", R"({"ok":true,"weather":{"temperature":1,"symbol":"http://s/1.png"}})");
    WeatherManager::updateWeatherForAirport("BGO");
    ASSERT_TRUE(settle());
    standin.server().faults().set(std::string(AgencyInfoService::WeatherPath) + "BGO", {.serverError = true});
    auto other = WeatherItemView::fromInterfaceFile({0, 0, 80, 30});
    view->setAirport("BGO");
    other->setAirport("BGO");
    EXPECT_EQ(shown(), "http://s/1.png 1°C");
    EXPECT_EQ(WeatherManager::sharedWeatherManager().requests().size(), 2u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(shown(), "http://s/1.png 1°C"); // the failure changes nothing

    standin.server().faults().clearAll();
    reply("BGO", R"({"ok":true,"weather":{"temperature":-12.5,"symbol":"http://s/2.png"}})");
    WeatherManager::updateWeatherForAirport("BGO");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shown(), "http://s/2.png -13°C");
    EXPECT_EQ(other->temperatureLabel()->text(), "-13°C");

    // One answer is enough: later ones are not followed.
    reply("BGO", R"({"ok":true,"weather":{"temperature":20,"symbol":"http://s/3.png"}})");
    WeatherManager::updateWeatherForAirport("BGO");
    ASSERT_TRUE(settle());
    EXPECT_EQ(shown(), "http://s/2.png -13°C");
}

TEST_F(WeatherItemViewTest, AViewMadeInCodeIsEmpty)
{
    logged().clear();
    WeatherItemView bare(ui::Rect{0, 0, 80, 30});
    EXPECT_TRUE(bare.subviews().empty());
    EXPECT_FALSE(bare.weatherImageView());
    EXPECT_FALSE(bare.temperatureLabel());
    EXPECT_EQ(logged(), std::vector<std::string>{"ERROR::-[WeatherItemView initWithFrame:]:incorect implmentation"});
    bare.setAirport("futureflight"); // nothing to fill, nothing to break
}

TEST_F(WeatherItemViewTest, PictureMatchesItsReference)
{
    reply("TOS", (R"({"ok":true,"weather":{"temperature":"-3.6","symbol":")" +
                  standin.url("/pictures/small.png") + R"("}})").c_str());
    auto ground = std::make_shared<ui::View>(ui::Rect{0, 0, 110, 40});
    ground->setBackgroundColor(CustomColor::backgroundColor());
    view->setFrame({10, 5, 90, 30});
    ground->addSubview(view);
    view->setAirport("BGO,TOS");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return view->weatherImageView()->image() != nullptr; }));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(view->weatherImageView()->subviews().empty()); // no spinner was ever placed

    EXPECT_TRUE(testsupport::matchesReference(*ground, testsupport::referencePicture("info", "weather_item")));
}

} // namespace
