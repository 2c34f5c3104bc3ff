/*
 * Builds a map screen for a test and drives it from presentation to teardown. Control runs from
 * useDevice, which makes the store, bundle, window and root screen, to present, which shows a
 * screen built on them, and then to waits, taps and close. There are two ways to wait: settle
 * moves the manual clock in small steps, while waitFor runs the main loop until a condition holds.
 * Reports from the screens go into a locked log that a waiting test can poll.
 */
#include "MapViewControllerTestSupport.h"

#include "map/MapBaseViewController.h"
#include "map/MapInitiator.h"
#include "map/MapNavigationCloseItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "standin/MapService.h"

#include <algorithm>

namespace mapscreentest {

void ReportLog::record(int mapType)
{
    std::lock_guard lock(mMutex);
    mTypes.push_back(mapType);
}

int ReportLog::count(int mapType) const
{
    std::lock_guard lock(mMutex);
    // The scan runs under the lock, since a push_back at the same time could move the vector's
    // storage.
    return int(std::ranges::count(mTypes, mapType));
}

std::size_t ReportLog::size() const
{
    std::lock_guard lock(mMutex);
    return mTypes.size();
}

MapScreenTest::MapScreenTest(TimeSource time)
{
    if (time == TimeSource::Manual)
        clock.emplace(foundation::Date::fromTimeIntervalSince1970(1765706400)); // 14 December 2025 10:00 UTC
    else
        foundation::RunLoop::main().reset();
}

MapScreenTest::~MapScreenTest()
{
    // The map leaves first, while the store, bundle and details it was built on still exist.
    // Without animation the dismissal needs no clock to end.
    if (home && home->presentedViewController())
        home->dismissViewController(false);
    if (screen && screen->mapView())
        screen->mapView()->cleanLayers();
    // Work posted by the dismissal and the layer clean-up runs before the screen is released; the
    // later run takes what the release itself posts, before details and store go.
    runUntilIdle();
    screen.reset();
    if (window)
        window->setRootViewController(nullptr);
    home.reset();
    driver.reset();
    window.reset();
    runUntilIdle();
    details.reset();
    store.reset();
    // The main screen is shared by the whole process, so a tablet test must not leave its idiom to
    // the next one.
    ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
    if (!clock)
        foundation::RunLoop::main().reset(); // the manual clock's guard does it for its cases
}

void MapScreenTest::useDevice(ui::UserInterfaceIdiom deviceIdiom)
{
    idiom = deviceIdiom;
    ui::Screen::main().setIdiom(idiom);
    auto path = MapInitiator::resourceBundlePath();
    // A failed ASSERT returns from this function only, leaving bundle, store, window and home null
    // for the caller.
    ASSERT_TRUE(path) << "the shipped map bundle";
    bundle = std::make_unique<MapBundle>(*path, "en-GB", idiom);
    // The bundle comes first because the store takes its language postfix.
    store = std::make_unique<MapDataManager>(dir.path() / MapDataManager::StoreFileName, bundle->languagePostfix());
    details = std::make_unique<MapPOIDetailsManager>(MapPOIDetailsManager::configuredSource());
    window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    home = std::make_shared<ui::ViewController>();
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    driver = std::make_unique<ui::TestDriver>(window);
}

std::shared_ptr<MapViewController> MapScreenTest::makeScreen()
{
    // Both branches dereference store and bundle, so useDevice must have succeeded before.
    const bool tablet = idiom == ui::UserInterfaceIdiom::Pad;
    if (tablet)
        return std::make_shared<Reporting<MapViewController_iPad>>(MapViewController::TabletNibName, *store, *bundle,
                                                                   details.get());
    return std::make_shared<Reporting<MapViewController_iPhone>>(MapViewController::PhoneNibName, *store, *bundle,
                                                                 details.get());
}

void MapScreenTest::present(const std::shared_ptr<MapViewController>& map,
                            const std::function<void(MapViewController&)>& presented)
{
    screen = map;
    // A screen already put in its navigation controller (whoever did keeps it) goes in that one.
    std::shared_ptr<ui::ViewController> navigation;
    if (auto* holder = map->navigationController())
        navigation = holder->shared_from_this();
    else
        navigation = MapBaseViewController::createNavigationControllerWithRoot(map);
    // The completion holds the screen weakly so as not to keep it alive, and shares the flag
    // because it may run after this function has stopped waiting.
    std::weak_ptr<MapViewController> weak = map;
    auto ended = std::make_shared<bool>(false);
    home->presentViewController(navigation, true, [weak, presented, ended] {
        *ended = true;
        if (auto shown = weak.lock(); shown && presented)
            presented(*shown);
    });
    if (clock)
        settle();
    else
        EXPECT_TRUE(waitFor([ended] { return *ended; }, 5)) << "the map's presentation never ended";
}

void MapScreenTest::close()
{
    ASSERT_TRUE(screen && screen->closeItem);
    ASSERT_TRUE(driver->tap(*screen->closeItem->closeButton));
    settle();
    ASSERT_FALSE(home->presentedViewController());
}

ReportLog& MapScreenTest::reportsOf(MapViewController& map)
{
    // The pointer cast gives null for a tablet screen; the reference cast below throws
    // std::bad_cast if the screen is neither kind.
    if (auto* phone = dynamic_cast<Reporting<MapViewController_iPhone>*>(&map))
        return *phone->reports;
    return *dynamic_cast<Reporting<MapViewController_iPad>&>(map).reports;
}

bool MapScreenTest::waitFor(const std::function<bool()>& predicate, double seconds)
{
    // The result is taken before the loop is drained, so it tells whether the condition held
    // within the time limit.
    bool held = foundation::RunLoop::main().runUntil(predicate, seconds);
    runUntilIdle();
    return held;
}

void MapScreenTest::settle(double seconds)
{
    ASSERT_TRUE(clock) << "settling needs the manual clock; on the real one, wait for a condition";
    // Small steps let work posted by one timer run before the next is due. Ten additions of 0.1
    // give just under 1, so the default of one second takes eleven steps, about 1.1 seconds.
    for (double passed = 0; passed < seconds; passed += 0.1) {
        clock->advance(0.1);
        runUntilIdle();
    }
}

void MapScreenTest::runUntilIdle()
{
    foundation::RunLoop::main().runUntilIdle();
}

std::size_t MapScreenTest::placeCount()
{
    return store->context().count("MapPOIItem").value_or(0);
}

std::size_t MapScreenTest::standinPlaceCount()
{
    using standin::MapService;
    return MapService::places(MapService::Area::Departure).size() + MapService::places(MapService::Area::Arrival).size();
}

map::FeatureRef MapScreenTest::featureNamed(int mapType, const std::string& name) const
{
    for (const auto& feature : store->poiFeaturesListForMapType(mapType)) {
        const auto& value = feature->attribute("NAVN_ENGELSK");
        if (value.isString() && *value.string() == name)
            return feature;
    }
    return nullptr;
}

std::int64_t MapScreenTest::idOf(const map::FeatureRef& feature)
{
    // A null feature and a POIID that is no integer both give -1.
    return feature ? MapDataItem::integerFromValue(feature->attribute("POIID")).value_or(-1) : -1;
}

} // namespace mapscreentest
