#pragma once
// Fixture of the place details tests: the stand-in on loopback (pictures, pages, the shop
// catalogue), a map store in a temporary folder with a few places, a details manager of the test's
// own that downloads nothing until told, shops built as the catalogue sends them, and the details
// screen shown in the map's navigation controller in a landscape phone window on the manual clock.

#include "map/MapBaseViewController.h"
#include "map/MapDataManager.h"
#include "map/MapNavigationController.h"
#include "map/MapPOIDetailsManager.h"
#include "map/MapPOIDetailsViewController.h"
#include "map/MapPOIDetailsViewControllerDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "standin/ShopCatalogueService.h"
#include "tests/support/TempAppDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace detailstest {

using foundation::Dictionary;
using foundation::Value;
using standin::ShopCatalogueService;

// Places of the departure area: their store ids and the details ids they carry.
inline constexpr std::int64_t ShopPlace = 1;    // details 501, a shop each test serves itself
inline constexpr std::int64_t NoInfoPlace = 2;  // no details id
inline constexpr std::int64_t PharmacyPlace = 3; // the stand-in catalogue's shop without opening hours
inline constexpr std::int64_t DutyFreePlace = 4; // the stand-in catalogue's shop with three pictures
inline constexpr std::int64_t LostPlace = 5;    // a details id no catalogue has
inline constexpr std::int64_t ShopInfo = 501;
inline constexpr std::int64_t LostInfo = 999;
inline constexpr std::int64_t ShopWithoutHoursInfo = ShopCatalogueService::ShopWithoutHours;
inline constexpr std::int64_t ShopWithPicturesInfo = ShopCatalogueService::ShopWithThreePictures;

// A shop as the catalogue sends it: opening hours as (day, time) pairs, product pictures as paths.
inline nlohmann::json shop(std::int64_t id, std::string name, std::string description, std::string phone,
                           std::vector<std::pair<std::string, std::string>> hours = {},
                           std::vector<std::string> pictures = {})
{
    nlohmann::json hourList = nlohmann::json::array();
    for (auto& [day, time] : hours)
        hourList.push_back({{"day", day}, {"time", time}});
    nlohmann::json products = nlohmann::json::array();
    for (auto& path : pictures)
        products.push_back({{"productimage", path}});
    return {{"id", id},
            {"name", std::move(name)},
            {"description", std::move(description)},
            {"phone", std::move(phone)},
            {"openinghours", {{"openinghour", std::move(hourList)}}},
            {"products", {{"product", std::move(products)}}}};
}

class Closes : public MapPOIDetailsViewControllerDelegate {
public:
    void detailsControllerDidClose(MapPOIDetailsViewController&) override { ++closes; }
    int closes = 0;
};

class DetailsTest : public ::testing::Test {
protected:
    // 14 December 2025 10:00 UTC.
    DetailsTest()
        : clock(foundation::Date::fromTimeIntervalSince1970(1765706400))
        , store(dir.path() / MapDataManager::StoreFileName, "ENGELSK")
    {
        importPlaces();
    }

    ~DetailsTest() override
    {
        if (window)
            window->setRootViewController(nullptr);
        foundation::RunLoop::main().runUntilIdle();
        screen.reset();
        navigation.reset();
        window.reset();
        manager.reset();
    }

    void importPlaces()
    {
        auto feature = [](std::int64_t id, const char* name, Value info) {
            Dictionary attributes{{"POIID", id},
                                  {"NAVN_ENGELSK", name},
                                  {"SUB_KATEGORI_ENGELSK", 40},
                                  {"OMRADE_ENGELSK", 5},
                                  {"INFOID_ENGELSK", std::move(info)}};
            return std::make_shared<const map::Feature>(Value(std::move(attributes)), map::Point{2108, 12930});
        };
        auto coded = [](int code, const char* name) {
            return Value(foundation::Array{Value(Dictionary{{"code", code}, {"name", name}})});
        };
        std::atomic<bool> done = false;
        store.parseDataForArea(0, Value(foundation::Array{}), coded(40, "shopping"), coded(5, "pier a"),
                               {feature(ShopPlace, "Tax Free", ShopInfo), feature(NoInfoPlace, "Toilets", Value()),
                                feature(PharmacyPlace, "Pharmacy", ShopWithoutHoursInfo),
                                feature(DutyFreePlace, "Duty Free Departures", ShopWithPicturesInfo),
                                feature(LostPlace, "Lost Shop", LostInfo)},
                               [&](int) { done = true; });
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return done.load(); }, 10));
    }

    MapPOIItemRef place(std::int64_t id) { return store.findPoiWithID(id, 0); }

    // The stand-in answers the catalogue with these shops alone.
    void serve(std::vector<nlohmann::json> shops)
    {
        nlohmann::json body = {{"shoplist", {{"shop", std::move(shops)}}}};
        standin.server().service<ShopCatalogueService>().setReply(body.dump());
    }

    // Starts the manager's download and waits until it is done.
    bool download()
    {
        manager->initilize();
        return waitFor([&] { return manager->loadState() != MapPOIDetailsManager::LoadState::Loading; });
    }

    // A manager over the stand-in's catalogue that has not started.
    MapPOIDetailsManager& makeManager(std::function<void(MapPOIDetailsManager::Source&)> adjust = {})
    {
        auto source = MapPOIDetailsManager::configuredSource();
        if (adjust)
            adjust(source);
        manager = std::make_unique<MapPOIDetailsManager>(std::move(source));
        return *manager;
    }

    // The screen for the place, shown in a 568 x 320 window; the loop run until idle.
    void open(MapPOIItemRef item)
    {
        if (!manager)
            makeManager();
        screen = MapPOIDetailsViewController::create(manager.get());
        screen->loadWithPOIItem(std::move(item));
        screen->setDelegate(&closes);
        navigation = MapBaseViewController::createNavigationControllerWithRoot(screen);
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 568, 320});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver = std::make_unique<ui::TestDriver>(window);
        settle();
    }

    // Runs the loop and lets animations on the manual clock end.
    void settle()
    {
        for (int step = 0; step < 5; ++step) {
            foundation::RunLoop::main().runUntilIdle();
            clock.advance(0.1);
        }
        window->layoutIfNeeded();
        foundation::RunLoop::main().runUntilIdle();
    }

    // Waits (real time) for work on other threads, running the loop.
    bool waitFor(const std::function<bool()>& predicate, double seconds = 10)
    {
        const bool held = foundation::RunLoop::main().runUntil(
            [&] {
                if (window)
                    window->layoutIfNeeded();
                return predicate();
            },
            seconds);
        if (window)
            settle();
        return held;
    }

    MapPOIDetailsView& details() { return *screen->detailsView(); }

    std::string url(const std::string& path) const { return standin.url(path); }
    std::size_t requests(const std::string& path) { return standin.server().requestLog().forPath(path).size(); }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock;
    MapDataManager store;
    std::unique_ptr<MapPOIDetailsManager> manager;
    Closes closes;
    std::shared_ptr<MapPOIDetailsViewController> screen;
    std::shared_ptr<MapNavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
};

} // namespace detailstest
