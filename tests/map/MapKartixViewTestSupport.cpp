/*
 * Builds a complete map view for each test and takes it down again, and notes what the view
 * reports to its delegate. A test calls start first, since the lookups need the bundle and the
 * store made there, and then waits until both areas are reported as loaded. Those reports can come
 * from another thread, so they are kept under a mutex that the waiting condition also takes.
 * Network work is awaited in real time through the run loop, while animations move when the manual
 * clock is advanced.
 */
#include "MapKartixViewTestSupport.h"

#include "map/MapInitiator.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace mapviewtest {

void Recorder::mapView(MapKartixView&, std::int64_t didSelectPOIDetailsWithID)
{
    details.push_back(didSelectPOIDetailsWithID);
}

void Recorder::mapView(MapKartixView&, std::nullptr_t, int forMapType)
{
    std::lock_guard lock(mutex);
    loadedTypes.push_back(forMapType);
    // Once set, the flag stays set, so one report on the main thread is remembered whatever
    // follows.
    onMainThread = onMainThread || foundation::RunLoop::isMainThread();
}

bool Recorder::loaded(int mapType) const
{
    std::lock_guard lock(mutex);
    return std::ranges::find(loadedTypes, mapType) != loadedTypes.end();
}

bool Recorder::reportedOnMainThread() const
{
    std::lock_guard lock(mutex);
    return onMainThread;
}

// 14 December 2025 10:00 UTC.
MapViewTest::MapViewTest()
    : clock(foundation::Date::fromTimeIntervalSince1970(1765706400))
{
}

MapViewTest::~MapViewTest()
{
    // The view is null when a test ended before start had made it.
    if (view) {
        view->cleanLayers();
        view->setDelegate(nullptr);
        view->removeFromSuperview();
    }
    // Runs what is still queued while the view and the store exist; after that the view goes
    // before the store it refers to.
    foundation::RunLoop::main().runUntilIdle();
    view.reset();
    window.reset();
    store.reset();
}

void MapViewTest::start(const std::string& language, double width, double height)
{
    auto path = MapInitiator::resourceBundlePath();
    ASSERT_TRUE(path) << "the shipped map bundle";
    bundle = std::make_unique<MapBundle>(*path, language, ui::UserInterfaceIdiom::Phone);
    store = std::make_unique<MapDataManager>(dir.path() / MapDataManager::StoreFileName, bundle->languagePostfix());
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, width, height});
    view = std::make_shared<MapKartixView>(ui::Rect{0, 0, width, height}, *store, *bundle);
    window->addSubview(view);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // Set before the layers are set up, so that no report of a loaded area is missed.
    view->setDelegate(&recorder);
    view->setupMapLayers();
    view->moveToCenter();
}

bool MapViewTest::waitFor(const std::function<bool()>& predicate, double seconds)
{
    bool ok = foundation::RunLoop::main().runUntil(predicate, seconds);
    // Also finishes the work that was queued by the event which fulfilled the condition.
    foundation::RunLoop::main().runUntilIdle();
    return ok;
}

void MapViewTest::settle()
{
    // Ten small steps instead of one of a second: work that becomes due in one step can start an
    // animation that the later steps carry to its end.
    for (int step = 0; step < 10; ++step) {
        clock.advance(0.1);
        foundation::RunLoop::main().runUntilIdle();
    }
}

map::FeatureRef MapViewTest::featureNamed(int mapType, const std::string& name) const
{
    const std::string attribute = "NAVN_" + bundle->languagePostfix();
    for (const auto& feature : store->poiFeaturesListForMapType(mapType)) {
        const auto& value = feature->attribute(attribute);
        if (value.isString() && *value.string() == name)
            return feature;
    }
    return nullptr;
}

map::FeatureRef MapViewTest::featureWithSubcategory(int mapType, std::int64_t subcategory)
{
    for (const auto& feature : store->poiFeaturesListForMapType(mapType)) {
        auto id = MapDataItem::integerFromValue(feature->attribute("POIID"));
        // Features without a usable id, or without a stored place, are passed over.
        auto place = id ? store->findPoiWithID(*id, mapType) : nullptr;
        if (place && place->subcategoryId() == subcategory)
            return feature;
    }
    return nullptr;
}

} // namespace mapviewtest
