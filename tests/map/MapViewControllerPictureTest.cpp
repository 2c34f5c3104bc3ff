// Pictures of the map screen against references (fonts pinned): on a phone the map with the search
// panel open and a place's details opened from its callout; on a tablet the details panel over the
// dimmed map.

#include "MapViewControllerTestSupport.h"

#include "map/MapNavigationMenuItem.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIDetailsView.h"
#include "map/MapPOIDetailsViewController.h"
#include "map/MapSearchView.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "tests/support/PictureCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using mapscreentest::MapScreenTest;

namespace {

// The path comes from __FILE__: from tests/map/MapViewControllerPictureTest.cpp the two parent
// steps lead to tests, then down to data/map. Moving this file to another depth breaks the lookup
// of fonts.conf.
std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "map";
}

// A test calls openMap first, then opens the panel or the details, and compares the picture last,
// once nothing on screen is moving any more.
class MapScreenPictureTest : public MapScreenTest {
protected:
    // Set in the constructor so that it is in place before a test body opens the screen. The last
    // argument, 1, replaces a value already in the environment, so a developer's own font setup
    // can't change the pictures.
    MapScreenPictureTest() { setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1); }

    // The catalogue in, the map open with both areas stored and its tiles and place symbols drawn.
    void openMap(ui::UserInterfaceIdiom device)
    {
        useDevice(device);
        details->initilize();
        open();
        // Waits only for the load to end, whichever way; the next check then reports a failed load
        // as such instead of as a timeout.
        ASSERT_TRUE(waitFor([&] { return details->loadState() != MapPOIDetailsManager::LoadState::Loading; }));
        ASSERT_EQ(details->loadState(), MapPOIDetailsManager::LoadState::Loaded);
        ASSERT_TRUE(waitForBothAreas());
        ASSERT_TRUE(mapDrawn());
    }

    // Relies on the order of the map's layers: the tiled base at 0, the exported place symbols at
    // 1.
    bool mapDrawn()
    {
        settle();
        auto& map = *screen->mapView();
        return waitFor([&] {
            // The clock is manual, so each poll has to move it on or a running map animation would
            // never end.
            clock->advance(0.1);
            auto base = std::dynamic_pointer_cast<map::TiledMapServiceLayer>(map.mapLayers().at(0));
            auto places = std::dynamic_pointer_cast<map::DynamicMapServiceLayer>(map.mapLayers().at(1));
            // An image exported before the map last moved still counts as an image; comparing its
            // envelope with the visible area rules it out.
            return !map.isAnimating() && base->pendingTileCount() == 0 && places->exportedImage()
                && !places->isExporting() && places->exportedEnvelope() == map.visibleArea();
        });
    }

    // Pins the place, taps its callout's info button and waits for the details page to be filled.
    MapPOIDetailsView* openDetails(const std::string& place, std::size_t pictures)
    {
        // Places are looked up in area 0, departures. Each failing step returns nullptr, which the
        // tests assert on.
        screen->mapView()->markPOIWithGraphList({featureNamed(0, place)});
        // Waits for the map to be still and drawn again after the pin, so the info button is
        // tapped where it finally rests.
        if (!mapDrawn())
            return nullptr;
        auto callout = std::dynamic_pointer_cast<MapPOICalloutView>(screen->mapView()->callout().customView());
        if (!callout || !driver->tap(*callout->infoButton))
            return nullptr;
        settle();
        MapPOIDetailsViewController* page = nullptr;
        // On the tablet the page sits in the controller held by modalController; on the phone it
        // sits in a presented navigation controller.
        if (auto* panel = dynamic_cast<MapViewController_iPad*>(screen.get()))
            page = panel->modalController ? dynamic_cast<MapPOIDetailsViewController*>(
                       dynamic_cast<ui::NavigationController&>(*panel->modalController).topViewController())
                                          : nullptr;
        else if (auto* presented = dynamic_cast<ui::NavigationController*>(screen->presentedViewController()))
            page = dynamic_cast<MapPOIDetailsViewController*>(presented->topViewController());
        if (!page || !page->detailsView())
            return nullptr;
        MapPOIDetailsView& view = *page->detailsView();
        // `pictures` is a minimum: with 0 the image condition holds at once, with 3 the wait lasts
        // until three sizes are known.
        bool filled = waitFor([&] {
            return view.poiDetails() && view.imageSizes().size() >= pictures && view.webView && !view.webView->isLoading();
        });
        settle();
        return filled ? &view : nullptr;
    }

    void expectPicture(const std::string& name)
    {
        // The whole window is compared, so the navigation bar and the dimmed map count too.
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("map", name)));
    }
};

TEST_F(MapScreenPictureTest, PhoneMapWithTheSearchPanelOpen)
{
    openMap(ui::UserInterfaceIdiom::Phone);
    ASSERT_TRUE(driver->tap(*screen->findItem->menuButton));
    settle();
    ASSERT_TRUE(screen->searchView->isShowed());
    // Makes sure the reference is compared with a filled list, not an empty panel.
    ASSERT_GT(screen->searchView->dataSource().dataCount(), 0);
    expectPicture("map_screen_phone_search_panel");
}

TEST_F(MapScreenPictureTest, PhoneDetailsOpenedFromACallout)
{
    openMap(ui::UserInterfaceIdiom::Phone);
    ASSERT_TRUE(openDetails("Bryggen Bistro", 0));
    expectPicture("map_screen_phone_details");
}

TEST_F(MapScreenPictureTest, TabletDetailsPanelOverTheDimmedMap)
{
    openMap(ui::UserInterfaceIdiom::Pad);
    ASSERT_TRUE(openDetails("Duty Free Departures", 3)); // all three rows start in view
    expectPicture("map_screen_tablet_details_panel");
}

} // namespace
