// The geographic map: regions in metres fitted to the view, centring that keeps the zoom, titled
// pins added and removed (a tap shows the title), satellite tiles fetched from the configured imagery
// host (the stand-in's) and drawn, and the user's dot from the location provider.

#include "MapKitTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/map/Callout.h"
#include "platform/map/GeoMapView.h"
#include "platform/map/GeoMapViewDelegate.h"
#include "platform/map/SatelliteTileLayer.h"
#include "platform/map/WebMercator.h"
#include "platform/services/LocationProvider.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace map;
using services::AuthorizationStatus;
using services::LocationProvider;

namespace {

constexpr Coordinate Airport{60.1939, 11.1004};
constexpr double HalfMile = 804.672;
// The length of one degree along a great circle, about 111.3 km with the Web Mercator radius.
constexpr double MetersPerDegree = WebMercator::EarthRadius * std::numbers::pi / 180;
constexpr unsigned StandardBackground = 0xe9e5dc;
constexpr unsigned DotBlue = 0x007aff;

double northSouthMeters(const CoordinateRegion& region)
{
    return region.span.latitudeDelta * MetersPerDegree;
}

// Meridians draw together towards the poles, so a degree of longitude shrinks with the cosine of
// the latitude. At Airport the cosine is about 0.497, which makes a degree about 55.3 km.
double eastWestMeters(const CoordinateRegion& region)
{
    return region.span.longitudeDelta * MetersPerDegree * std::cos(region.center.latitude * std::numbers::pi / 180);
}

// The map takes pins through the Annotation interface and shared pointers, so two Pins with equal
// values are still two pins.
struct Pin : Annotation {
    Pin(Coordinate at, std::string title, std::string subtitle = {}) : at(at), text(std::move(title)), sub(std::move(subtitle)) {}
    Coordinate coordinate() const override { return at; }
    std::string title() const override { return text; }
    std::string subtitle() const override { return sub; }
    Coordinate at;
    std::string text, sub;
};

// Turns each delegate call into a line of text, so a test can compare the order and content of the
// calls at once. Accuracy is rounded with halves away from zero: 12.5 becomes "fix ±13" and -1
// stays "fix ±-1".
struct Heard : GeoMapViewDelegate {
    void didUpdateUserLocation(GeoMapView&, UserLocation& user) override
    {
        lines.push_back("fix ±" + std::to_string(int(std::lround(user.location()->horizontalAccuracy))));
    }
    void didFailToLocateUserWithError(GeoMapView&, const foundation::Error& error) override
    {
        lines.push_back("failed " + std::to_string(error.code));
    }
    std::vector<std::string> lines;
};

// Limits rather than one exact colour leave room for shading on the pin. The standard background
// 0xe9e5dc has a high red part as well, but its green of 0xe5 rules it out.
bool isRed(unsigned rgb)
{
    return (rgb >> 16) > 0xc0 && ((rgb >> 8) & 0xff) < 0x40 && (rgb & 0xff) < 0x40;
}

// The info dictionary and the location provider belong to the whole process, so the constructor
// saves or resets them and the destructor puts them back. The members' order matters too: standin
// and clock are declared first and so outlive the view.
class GeoMapTest : public ::testing::Test {
protected:
    GeoMapTest()
        : savedInfo(foundation::Bundle::main().infoDictionary())
    {
        foundation::Bundle::main().setInfoDictionaryForTesting(foundation::Value(foundation::Dictionary{
            {"QXAConfiguration", foundation::Dictionary{{GeoMapView::SatelliteImageryHostKey, "$(STANDIN_URL)"}}}}));
        // With the variable gone, the shared provider is configured without a location from the
        // environment the tests run in.
        unsetenv("QXA_LOCATION");
        LocationProvider::shared().configureFromEnvironment();
        window->addSubview(mapView);
        window->makeKeyAndVisible();
        // The layout gives the view its final size before a test fits a region to it.
        window->layoutIfNeeded();
        mapView->setDelegate(&heard);
    }
    ~GeoMapTest() override
    {
        // The delegate is a plain pointer to a member declared after the view, which would be
        // destroyed before it. Clearing it here keeps late calls from reaching a dead object.
        mapView->setDelegate(nullptr);
        mapView->removeFromSuperview();
        mapView.reset();
        foundation::RunLoop::main().runUntilIdle();
        // Drops the authorization status and locations a test has set on the shared provider.
        LocationProvider::shared().configureFromEnvironment();
        foundation::Bundle::main().setInfoDictionaryForTesting(savedInfo);
    }

    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(mapkittest::ClockStart)};
    foundation::Value savedInfo;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 480});
    std::shared_ptr<GeoMapView> mapView = std::make_shared<GeoMapView>(ui::Rect{0, 0, 320, 480});
    Heard heard;
};

} // namespace

TEST_F(GeoMapTest, ARegionInMetresIsFittedToTheView)
{
    struct Case {
        double northSouth, eastWest;
        double shownNorthSouth, shownEastWest; // the axis that limits keeps its metres
    };
    // The view is 320 by 480 points, so the height shown is 1.5 times the width. For 3000 x 500
    // the height limits, and the width grows to 3000 / 1.5 = 2000; for 1000 x 4000 the width
    // limits, and the height grows to 4000 x 1.5 = 6000.
    for (auto c : {Case{HalfMile, HalfMile, HalfMile * 1.5, HalfMile}, Case{3000, 500, 3000, 2000},
                   Case{1000, 4000, 6000, 4000}}) {
        SCOPED_TRACE(std::to_string(c.northSouth) + " x " + std::to_string(c.eastWest));
        auto asked = CoordinateRegion::withDistance(Airport, c.northSouth, c.eastWest);
        EXPECT_NEAR(northSouthMeters(asked), c.northSouth, 1e-6);
        EXPECT_NEAR(eastWestMeters(asked), c.eastWest, 1e-6);

        mapView->setRegion(asked, false);
        CoordinateRegion shown = mapView->region();
        EXPECT_NEAR(shown.center.latitude, Airport.latitude, 1e-9);
        EXPECT_NEAR(shown.center.longitude, Airport.longitude, 1e-9);
        // The Mercator scale changes a little with latitude across the view, so the metres shown
        // match within 0.2 percent and not exactly.
        EXPECT_NEAR(northSouthMeters(shown), c.shownNorthSouth, c.shownNorthSouth * 0.002);
        EXPECT_NEAR(eastWestMeters(shown), c.shownEastWest, c.shownEastWest * 0.002);
        // regionThatFits must give the same span that setRegion went on to show, without moving
        // the map.
        CoordinateRegion fitted = mapView->regionThatFits(asked);
        EXPECT_NEAR(fitted.span.latitudeDelta, shown.span.latitudeDelta, 1e-9);
        EXPECT_NEAR(fitted.span.longitudeDelta, shown.span.longitudeDelta, 1e-9);
    }
}

TEST_F(GeoMapTest, CentringKeepsTheSpanAndMayAnimate)
{
    mapView->setRegion(CoordinateRegion::withDistance(Airport, HalfMile, HalfMile), false);
    CoordinateSpan before = mapView->region().span;
    double zoom = mapView->resolution();

    const Coordinate north{60.30, 11.05};
    mapView->setCenterCoordinate(north, false);
    EXPECT_NEAR(mapView->centerCoordinate().latitude, north.latitude, 1e-9);
    EXPECT_NEAR(mapView->centerCoordinate().longitude, north.longitude, 1e-9);
    // Centring must leave the resolution exactly as it was, hence a comparison without a tolerance
    // of the test's own.
    EXPECT_DOUBLE_EQ(mapView->resolution(), zoom);
    EXPECT_NEAR(mapView->region().span.longitudeDelta, before.longitudeDelta, 1e-12);
    // At one resolution the longitude span is the same at any latitude, but the latitude span
    // follows the cosine. From 60.1939 to 60.30 degrees that falls from 0.4971 to 0.4955, about
    // 0.3 percent, which the 1 percent allows for.
    EXPECT_NEAR(mapView->region().span.latitudeDelta, before.latitudeDelta, before.latitudeDelta * 0.01);

    mapView->setCenterCoordinate(Airport, true);
    EXPECT_TRUE(mapView->isAnimating());
    EXPECT_NEAR(mapView->centerCoordinate().latitude, north.latitude, 1e-9) << "moves on the clock";
    // The extra 0.05 seconds takes the clock clearly past the end, so rounding cannot leave the
    // animation one step short.
    clock.advance(MapView::AnimationDuration + 0.05);
    EXPECT_FALSE(mapView->isAnimating());
    EXPECT_NEAR(mapView->centerCoordinate().latitude, Airport.latitude, 1e-9);
    EXPECT_NEAR(mapView->region().span.longitudeDelta, before.longitudeDelta, 1e-12);

    // Nowhere on earth: the map stays.
    mapView->setCenterCoordinate({120, 11}, false);
    // A latitude of 120 lies beyond the pole at 90, so the call leaves the last centre in place.
    EXPECT_NEAR(mapView->centerCoordinate().latitude, Airport.latitude, 1e-9);
}

TEST_F(GeoMapTest, PinsAreAddedOnceRemovedAndShowTheirTitleWhenTapped)
{
    mapView->setRegion(CoordinateRegion::withDistance(Airport, HalfMile, HalfMile), false);
    auto car = std::make_shared<Pin>(Airport, "Your car", "P2");
    auto other = std::make_shared<Pin>(Coordinate{60.1960, 11.0980}, "Other");
    mapView->addAnnotation(car);
    mapView->addAnnotation(car);
    mapView->addAnnotation(other);
    mapView->addAnnotation(nullptr);
    // Four calls leave two pins: the second add of the same pointer and the null are ignored.
    ASSERT_EQ(mapView->annotations().size(), 2u);

    // The pin stands with its tip on the coordinate; its head is above it.
    ui::Point tip = mapView->convertCoordinate(Airport);
    // The region is centred on Airport, so its pin's tip is in the middle of the 320 by 480 view.
    EXPECT_NEAR(tip.x, 160, 1e-6);
    EXPECT_NEAR(tip.y, 240, 1e-6);
    // A point 21 above the tip falls within the pin's head, which is what the colour, hit and tap
    // checks need.
    ui::Point head{tip.x, tip.y - 21};
    EXPECT_TRUE(isRed(mapkittest::pixelAt(*mapView, head)));
    EXPECT_EQ(mapView->annotationAtPoint(head), car);
    EXPECT_EQ(mapView->annotationAtPoint({20, 20}), nullptr);

    ui::TestDriver driver(window);
    // The map fills the window from its origin, so a point in the view can be tapped as a window
    // point.
    driver.tap(head);
    ASSERT_FALSE(mapView->callout().isHidden());
    auto label = std::dynamic_pointer_cast<ui::Label>(mapView->callout().customView());
    ASSERT_TRUE(label);
    // Title and subtitle share one label, with a line break between them.
    EXPECT_EQ(label->text(), "Your car\nP2");

    mapView->removeAnnotation(car);
    EXPECT_EQ(mapView->annotations(), std::vector<std::shared_ptr<Annotation>>{other});
    EXPECT_TRUE(mapView->callout().isHidden()) << "its callout leaves with it";
    EXPECT_FALSE(isRed(mapkittest::pixelAt(*mapView, head)));
    EXPECT_EQ(mapView->annotationAtPoint(head), nullptr);
    // The first pin has already gone; naming it again does no harm, and the other one is still
    // removed.
    mapView->removeAnnotations({other, car});
    EXPECT_TRUE(mapView->annotations().empty());
}

TEST_F(GeoMapTest, SatelliteTilesComeFromTheImageryHostAndAreDrawn)
{
    mapView->setRegion(CoordinateRegion::withDistance(Airport, HalfMile, HalfMile), false);
    CoordinateRegion before = mapView->region();
    // Read before the switch, this shows that the corner is bare background, so a different colour
    // later must come from a tile.
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {3, 3}), StandardBackground);

    mapView->setMapType(MapType::Satellite);
    EXPECT_NEAR(mapView->region().center.latitude, before.center.latitude, 1e-9) << "the region stays";
    EXPECT_NEAR(mapView->region().span.longitudeDelta, before.span.longitudeDelta, 1e-12);
    auto layer = std::dynamic_pointer_cast<SatelliteTileLayer>(mapView->mapLayerWithName(GeoMapView::SatelliteLayerName));
    ASSERT_TRUE(layer);
    EXPECT_EQ(mapView->mapLayers().front(), layer) << "beneath the pins";
    // Tiles arrive one by one from the server, so counts and pixels mean nothing until no tile is
    // pending.
    ASSERT_TRUE(mapkittest::waitFor([&] { return layer->pendingTileCount() == 0; }));

    ASSERT_TRUE(layer->currentLevel());
    // Half a mile at this latitude is about 1619 Mercator metres, or 5.06 for each of the 320
    // points. In the common scheme of 256-pixel tiles, level 15 has 4.78 metres a pixel and level
    // 14 has 9.55, so 15 is the nearest.
    EXPECT_EQ(layer->currentLevel()->level, 15);
    auto index = std::size_t(layer->currentLevel()->level);
    // The expected tiles are worked out here from the visible area and then held against both the
    // layer's cache and the server's log. This catches a missing tile as well as one fetched
    // twice.
    auto tiles = layer->tileInfo()->tilesCovering(mapView->visibleArea(), index, WebMercator::worldEnvelope());
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(layer->cachedTileCount(), tiles.size());
    for (const TileKey& key : tiles) {
        // The row comes before the column in the address; swapping them would ask for a different
        // place.
        std::string path = "/imagery/tile/" + std::to_string(key.level) + "/" + std::to_string(key.row) + "/" +
                           std::to_string(key.column);
        EXPECT_EQ(standin.server().requestLog().forPath(path).size(), 1u) << path;
    }
    // Two opposite corners and the middle: imagery that covered only part of the view would leave
    // the background or black at one of them.
    for (ui::Point p : {ui::Point{3, 3}, ui::Point{160, 240}, ui::Point{317, 477}}) {
        unsigned rgb = mapkittest::pixelAt(*mapView, p);
        EXPECT_NE(rgb, 0u);
        EXPECT_NE(rgb, StandardBackground);
    }

    mapView->setMapType(MapType::Standard);
    // Going back to the standard map removes the layer itself, so its lookup finds nothing and the
    // background shows again.
    EXPECT_FALSE(mapView->mapLayerWithName(GeoMapView::SatelliteLayerName));
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {3, 3}), StandardBackground);
}

TEST_F(GeoMapTest, TheUserDotFollowsTheLocationProvider)
{
    auto& provider = LocationProvider::shared();
    provider.setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    // The provider knows a location before the map asks for one, so the checks that follow prove
    // that the map waits for setShowsUserLocation.
    provider.setCurrentLocation(services::Location{Airport, 12.5, {}});
    mapView->setRegion(CoordinateRegion::withDistance(Airport, HalfMile, HalfMile), false);
    EXPECT_FALSE(mapView->userLocation().location());
    EXPECT_NE(mapkittest::pixelAt(*mapView, {160, 240}), DotBlue) << "not shown until asked";

    mapView->setShowsUserLocation(true);
    EXPECT_TRUE(mapView->userLocation().isUpdating());
    // The fix is delivered through the main loop, so nothing is heard until the loop has run.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"fix ±13"});
    ASSERT_TRUE(mapView->userLocation().location());
    EXPECT_EQ(mapView->userLocation().coordinate(), Airport);
    EXPECT_TRUE(mapView->isUserLocationVisible());
    EXPECT_EQ(mapkittest::pixelAt(*mapView, {160, 240}), DotBlue);

    const Coordinate moved{60.1950, 11.1020};
    // A negative accuracy marks the accuracy as invalid, yet the position is still taken: the dot
    // moves and the delegate hears of it.
    provider.deliverLocation(services::Location{moved, -1, {}});
    provider.deliverFailure(LocationProvider::makeError(services::LocationErrorCode::LocationUnknown));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"fix ±13", "fix ±-1", "failed 0"}));
    // The failure delivered after the fix does not take the dot away; it stays at the last known
    // place.
    EXPECT_EQ(mapkittest::pixelAt(*mapView, mapView->convertCoordinate(moved)), DotBlue);
    EXPECT_FALSE(mapView->userLocation().location()->hasValidAccuracy());

    // Switching the dot off also forgets the location, so a later start cannot show an old place.
    mapView->setShowsUserLocation(false);
    EXPECT_FALSE(mapView->userLocation().location());
    EXPECT_NE(mapkittest::pixelAt(*mapView, mapView->convertCoordinate(moved)), DotBlue);
    provider.deliverLocation(services::Location{Airport, 5, {}});
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.lines.size(), 3u) << "no longer locating";

    // Denied: the map hears why it cannot locate.
    provider.setAuthorizationStatus(AuthorizationStatus::Denied);
    mapView->setShowsUserLocation(true);
    foundation::RunLoop::main().runUntilIdle();
    // The earlier lines are still in the list, so only the last one is compared. The cast turns
    // the enum value into the number that the delegate printed.
    EXPECT_EQ(heard.lines.back(), "failed " + std::to_string(long(services::LocationErrorCode::Denied)));
}
