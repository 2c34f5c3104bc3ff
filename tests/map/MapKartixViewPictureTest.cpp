// Pictures of the terminal map at phone size against their references (fonts pinned): the
// departure area with a gate's pin and callout, and the arrival area with two pins.

#include "MapKartixViewTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/PictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Goes up twice from this source's own path, so tests/map/MapKartixViewPictureTest.cpp leads to
// tests/data/map.
std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "map";
}

class MapKartixViewPictureTest : public mapviewtest::MapViewTest {
protected:
    MapKartixViewPictureTest()
    {
        // Fontconfig reads this variable when it loads its configuration, so it has to be set
        // before any text is drawn. The 1 replaces a value already in the environment.
        setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1);
        foundation::RunLoop::main();
    }

    // Every animation ended, every tile and the export of the view arrived.
    bool drawn()
    {
        settle();
        // The clock is manual, so the condition itself moves it on at each check; otherwise
        // animations would stand still while the tiles come in. The last comparison turns down an
        // image exported for an earlier position of the map.
        return waitFor([&] {
            clock.advance(0.1);
            auto base = std::dynamic_pointer_cast<map::TiledMapServiceLayer>(view->mapLayers().at(0));
            auto places = std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(view->mapLayers().at(1));
            return !view->isAnimating() && base->pendingTileCount() == 0 && places->exportedImage()
                && !places->isExporting() && places->exportedEnvelope() == view->visibleArea();
        });
    }

    void expectPicture(const std::string& name)
    {
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("map", name)));
    }

    // The area's features by place id, lowest first.
    std::vector<map::FeatureRef> featuresByID(int mapType)
    {
        // Sorting by id makes the choice of pins independent of the dictionary's own order, so the
        // same two places are pinned in each run.
        auto byID = store->poiFeaturesDictionaryForMapType(mapType);
        std::vector<std::pair<std::int64_t, map::FeatureRef>> sorted(byID->begin(), byID->end());
        std::ranges::sort(sorted, {}, &std::pair<std::int64_t, map::FeatureRef>::first);
        std::vector<map::FeatureRef> list;
        for (auto& [id, feature] : sorted)
            list.push_back(feature);
        return list;
    }
};

TEST_F(MapKartixViewPictureTest, DepartureWithAGatesCallout)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    settle();
    auto gate = featureNamed(0, "B7");
    ASSERT_TRUE(gate);
    view->markPOIWithGraphList({gate});
    ASSERT_TRUE(drawn());
    expectPicture("departure_gate_callout");
}

TEST_F(MapKartixViewPictureTest, ArrivalWithTwoPins)
{
    start();
    ASSERT_TRUE(waitForBothAreas());
    view->setCurrentMapType(1);
    auto features = featuresByID(1);
    ASSERT_GE(features.size(), 2u);
    // With at least two features, half the count is 1 or more, so the two pins are different
    // places; of 7 features, numbers 0 and 3 are taken.
    std::vector<map::FeatureRef> two{features[0], features[features.size() / 2]};
    view->markPOIWithGraphList(two);
    // An envelope of no size at the first place, stretched to the second, is the smallest box
    // around both; the factor 1.6 below then leaves room for the pins.
    const map::Envelope both = map::Envelope::centeredAt(*two[0]->geometry(), 0, 0).unionWith(*two[1]->geometry());
    view->zoomToEnvelope(both.expandBy(1.6), false);
    ASSERT_TRUE(drawn());
    expectPicture("arrival_two_pins");
}

} // namespace
