// The terminal map view when one of its services fails: whatever the failure (error status,
// broken, cut-off or refused reply, dropped connection, status-200 error object, a picture
// claiming 20,000 x 20,000 pixels, a slow reply overtaken by an area change), that layer stays
// empty and the rest of the map works.

#include "MapKartixViewTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/FeatureLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "standin/FaultSwitches.h"
#include "standin/MapService.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

using mapviewtest::MapViewTest;
using standin::Fault;
using standin::MapService;

namespace {

constexpr auto Departure = MapService::Area::Departure;

// The service to break, always that of the departure area, so the arrival area can serve as the
// part that must keep working.
enum class Target { PlacesQuery, PlacesDescription, Tiles, Export };

struct FaultCase {
    const char* name;
    Target target;
    Fault fault;
};

// Starts from a fault with its default settings and lets the function switch on what is wanted, so
// each constant can be built in a single expression. The lambdas capture nothing, which lets them
// convert to a plain function pointer.
Fault fault(void (*set)(Fault&))
{
    Fault made;
    set(made);
    return made;
}

const Fault ServerError = fault([](Fault& f) { f.serverError = true; });
const Fault Malformed = fault([](Fault& f) { f.malformedBody = true; });
const Fault Truncated = fault([](Fault& f) { f.truncatedBody = true; });
const Fault Refused = fault([](Fault& f) { f.refusedLogin = true; });
const Fault Dropped = fault([](Fault& f) { f.offline = true; });
const Fault ErrorObject = fault([](Fault& f) { f.errorObject = true; });
const Fault Oversize = fault([](Fault& f) { f.oversizePicture = true; });

// The places query lies below the path of the layer's description, so the two can fail separately.
// Each tile has a path of its own, hence the wildcard.
std::string pathOf(Target target)
{
    switch (target) {
    case Target::PlacesQuery: return MapService::featureLayerPath(Departure) + "/query";
    case Target::PlacesDescription: return MapService::featureLayerPath(Departure);
    case Target::Tiles: return MapService::baseMapPath(Departure) + "/tile/*";
    case Target::Export: return MapService::placesPath(Departure) + "/export";
    }
    return {};
}

// The layers are looked up by name at each call and not kept, so a test reads the layer the view
// holds at that moment. A missing name or another layer type gives null.
class MapKartixViewFaultTest : public MapViewTest {
protected:
    std::shared_ptr<map::FeatureLayer> departurePlaces() const
    {
        return std::dynamic_pointer_cast<map::FeatureLayer>(view->mapLayerWithName(MapKartixView::DepartureFeatureLayerName));
    }
    std::shared_ptr<map::TiledMapServiceLayer> baseMap() const
    {
        return std::dynamic_pointer_cast<map::TiledMapServiceLayer>(view->mapLayerWithName(MapKartixView::BasemapLayerName));
    }
    std::shared_ptr<map::DynamicMapServiceLayer> placeSymbols() const
    {
        return std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(view->mapLayerWithName(MapKartixView::POIDataLayerName));
    }
    std::size_t requestsFor(const std::string& path) { return standin.server().requestLog().forPath(path).size(); }
};

TEST_F(MapKartixViewFaultTest, AFailedServiceLeavesItsLayerEmptyAndTheRestWorks)
{
    const std::vector<FaultCase> cases{
        {"places query 500", Target::PlacesQuery, ServerError},
        {"places query malformed", Target::PlacesQuery, Malformed},
        {"places query truncated", Target::PlacesQuery, Truncated},
        {"places query 401", Target::PlacesQuery, Refused},
        {"places query dropped", Target::PlacesQuery, Dropped},
        {"places query error object", Target::PlacesQuery, ErrorObject},
        {"places description error object", Target::PlacesDescription, ErrorObject},
        {"places description dropped", Target::PlacesDescription, Dropped},
        {"tiles 500", Target::Tiles, ServerError},
        {"tiles malformed", Target::Tiles, Malformed},
        {"tiles of 20,000 squared pixels", Target::Tiles, Oversize},
        {"export of 20,000 squared pixels", Target::Export, Oversize},
        {"export error object", Target::Export, ErrorObject},
        {"export truncated", Target::Export, Truncated},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so from the second on the previous view is taken down
        // first. The delegate is cleared before the view goes, the store goes after it, and the
        // run loop is then drained so that no leftover callback reaches the next case.
        if (view) {
            view->cleanLayers();
            view->setDelegate(nullptr);
            view->removeFromSuperview();
            view.reset();
            store.reset();
            foundation::RunLoop::main().runUntilIdle();
        }
        {
            // Without this the areas recorded for the previous case would satisfy the waits below
            // at once. The lock is the one that guards the recorder's list.
            std::lock_guard lock(recorder.mutex);
            recorder.loadedTypes.clear();
        }
        standin.server().faults().clearAll();
        // Old requests must go too, because the wait for the export looks for a request count
        // above zero.
        standin.server().requestLog().clear();
        // Set before the view starts, so that the first request already meets the fault.
        standin.server().faults().set(pathOf(c.target), c.fault);
        start();
        ASSERT_TRUE(waitFor([&] { return recorder.loaded(1); })) << "the arrival's places";
        ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));

        // Breaking either the description or the query leaves the departure area without places,
        // so both share the same expectations.
        const bool placesFail = c.target == Target::PlacesQuery || c.target == Target::PlacesDescription;
        if (placesFail) {
            auto layer = departurePlaces();
            // The two failures end differently: a description that fails gives a load error, while
            // a failed query leaves a loaded layer that is no longer selecting.
            ASSERT_TRUE(waitFor([&] { return layer->loadError() || (layer->isLoaded() && !layer->isSelecting()); }));
            // The checks that follow expect something not to have happened, so pending work must
            // finish first.
            ASSERT_TRUE(testsupport::waitUntilIdle());
            EXPECT_FALSE(recorder.loaded(0));
            EXPECT_TRUE(store->poiFeaturesListForMapType(0).empty());
            EXPECT_TRUE(view->graphicsLayer()->graphics().empty()) << "no departure places to tap";
        } else {
            ASSERT_TRUE(waitFor([&] { return recorder.loaded(0); }));
            EXPECT_EQ(view->graphicsLayer()->graphics().size(), store->poiFeaturesListForMapType(0).size());
            // Rules out that the equal counts above were merely zero and zero.
            EXPECT_FALSE(view->graphicsLayer()->graphics().empty());
        }
        EXPECT_FALSE(store->poiFeaturesListForMapType(1).empty());

        // Let the tiles and the export be asked for and answered.
        const std::string exportPath = MapService::placesPath(Departure) + "/export";
        // The clock is moved on by 0.1 at each try so that timed work comes due. The request count
        // is tested as well, because before the export starts the layer is also not exporting.
        ASSERT_TRUE(waitFor([&] {
            clock.advance(0.1);
            return requestsFor(exportPath) > 0 && !placeSymbols()->isExporting() && baseMap()->pendingTileCount() == 0;
        }));
        // Compares two truth values, so it checks both ways: no tiles when they are the broken
        // service, and at least one tile in the other cases. The export's picture is checked in
        // the same manner.
        EXPECT_EQ(baseMap()->cachedTileCount() == 0, c.target == Target::Tiles);
        EXPECT_EQ(placeSymbols()->exportedImage() == nullptr, c.target == Target::Export);
        EXPECT_EQ(placeSymbols()->visibleLayers(), (std::vector<int>{6, 0}));
    }
}

TEST_F(MapKartixViewFaultTest, ASlowAreaOvertakenByAnAreaChangeIsLeftForTheNewOne)
{
    Fault slow;
    // The delay of 1.5 seconds leaves time to change the area while both replies are still
    // outstanding.
    slow.delayMs = 1500;
    standin.server().faults().set(MapService::baseMapPath(Departure), slow);
    standin.server().faults().set(MapService::placesPath(Departure), slow);
    start();
    // The change must come after both requests have gone out, or there would be no old reply to
    // overtake.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return requestsFor(MapService::baseMapPath(Departure)) > 0 && requestsFor(MapService::placesPath(Departure)) > 0;
        },
        "the departure area's requests"));
    view->setCurrentMapType(1);

    ASSERT_TRUE(waitForBothAreas());
    ASSERT_TRUE(waitFor([&] { return view->isLoaded() && placeSymbols()->isLoaded(); }));
    // The base map layer now has the arrival area's address, although the departure reply has not
    // been used.
    EXPECT_EQ(baseMap()->url(), MapKartixView::baseMapURL(1));
    EXPECT_EQ(placeSymbols()->visibleLayers(), (std::vector<int>{6, 0}));
    EXPECT_EQ(view->graphicsLayer()->graphics().size(), store->poiFeaturesListForMapType(1).size());

    // The slow replies come and are left unread.
    ASSERT_TRUE(standin.waitForAnswers(MapService::baseMapPath(Departure)));
    ASSERT_TRUE(standin.waitForAnswers(MapService::placesPath(Departure)));
    // An export or a first tile asked for from the departure services would show that a late
    // description was still acted upon.
    EXPECT_EQ(requestsFor(MapService::placesPath(Departure) + "/export"), 0u);
    EXPECT_TRUE(standin.server().requestLog().forPath(MapService::baseMapPath(Departure) + "/tile/0/0/0").empty());
    // The new area's own export did go out, so the old one was not missing because exporting had
    // stopped altogether.
    EXPECT_GT(requestsFor(MapService::placesPath(MapService::Area::Arrival) + "/export"), 0u);
    EXPECT_EQ(view->mapLayers().size(), 6u);
    // The same comparison as before the late replies, repeated to show that they changed no
    // graphics.
    EXPECT_EQ(view->graphicsLayer()->graphics().size(), store->poiFeaturesListForMapType(1).size());
}

} // namespace
