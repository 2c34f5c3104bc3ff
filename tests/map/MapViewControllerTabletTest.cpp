// The tablet's map screen: a callout's info button fades a centred 568 × 410 details panel in over
// the dimmed map; while it shows the bar takes no touches and a second info tap cannot reach the
// map; its close item lets the bar take touches again and fades the panel out, after which the
// panel is gone; the map's close item dismisses the map.

#include "MapViewControllerTestSupport.h"

#include "map/MapNavigationCloseItem.h"
#include "map/MapNavigationMenuItem.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIDetailsViewController.h"
#include "platform/map/Callout.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

using mapscreentest::MapScreenTest;

namespace {

class MapScreenTabletTest : public MapScreenTest {
protected:
    MapScreenTabletTest() { useDevice(ui::UserInterfaceIdiom::Pad); }

    MapViewController_iPad& tablet() const { return dynamic_cast<MapViewController_iPad&>(*screen); }
    ui::NavigationBar& bar() const { return *screen->navigationController()->navigationBar(); }

    // Pins the place and taps its callout's info button.
    bool tapInfoOf(const std::string& place, std::shared_ptr<MapPOICalloutView>* callout = nullptr)
    {
        screen->mapView()->markPOIWithGraphList({featureNamed(0, place)});
        settle();
        auto shown = std::dynamic_pointer_cast<MapPOICalloutView>(screen->mapView()->callout().customView());
        if (callout)
            *callout = shown;
        return shown && driver->tap(*shown->infoButton);
    }
};

TEST_F(MapScreenTabletTest, TheDetailsPanelBlocksTheBarAndTheMapUntilItsCloseItemFadesItOut)
{
    open();
    ASSERT_TRUE(waitForBothAreas());
    std::shared_ptr<MapPOICalloutView> callout;
    ASSERT_TRUE(tapInfoOf("Kystkaffe", &callout));

    auto panel = tablet().modalController;
    ASSERT_TRUE(panel);
    auto* details = dynamic_cast<MapPOIDetailsViewController*>(
        dynamic_cast<ui::NavigationController&>(*panel).topViewController());
    ASSERT_TRUE(details && details->poiItem());
    EXPECT_EQ(details->poiItem()->id(), idOf(featureNamed(0, "Kystkaffe")));
    EXPECT_EQ(screen->childViewControllers().size(), 1u);
    const ui::Rect view = screen->view()->bounds();
    EXPECT_EQ(panel->view()->frame(), (ui::Rect{(view.size.width - 568) / 2, (view.size.height - 410) / 2, 568, 410}));
    auto dim = tablet().modalDimView;
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->superview(), screen->view().get());
    EXPECT_GE(dim->bounds().size.width, std::max(view.size.width, view.size.height));
    EXPECT_FALSE(bar().isUserInteractionEnabled());
    settle();
    EXPECT_EQ(panel->view()->alpha(), 1);
    EXPECT_EQ(dim->alpha(), 1);

    // Neither the bar's find item nor the info button under the dim view can be reached.
    driver->tap(*screen->findItem->menuButton);
    EXPECT_FALSE(screen->searchView);
    EXPECT_FALSE(driver->tap(*callout->infoButton));
    settle();
    EXPECT_EQ(tablet().modalController, panel);
    EXPECT_EQ(screen->childViewControllers().size(), 1u);

    // The panel's close item.
    auto close = std::dynamic_pointer_cast<MapNavigationCloseItem>(details->rightBarButtonItems.at(0));
    ASSERT_TRUE(close);
    ASSERT_TRUE(driver->tap(*close->closeButton));
    EXPECT_TRUE(bar().isUserInteractionEnabled());
    clock->advance(0.15);
    EXPECT_GT(panel->view()->alpha(), 0);
    EXPECT_LT(panel->view()->alpha(), 1);
    EXPECT_TRUE(tablet().modalController) << "until the fade has ended";
    settle();
    EXPECT_FALSE(tablet().modalController);
    EXPECT_FALSE(panel->view()->superview());
    EXPECT_FALSE(dim->superview());
    EXPECT_TRUE(screen->childViewControllers().empty());

    // The map takes its taps again, and the next panel reuses the dim view.
    ASSERT_TRUE(tapInfoOf("Bryggen Bistro"));
    EXPECT_TRUE(tablet().modalController);
    EXPECT_EQ(tablet().modalDimView, dim);
}

TEST_F(MapScreenTabletTest, TheTabletMapFillsTheScreenBelowTheBarAndItsCloseItemDismissesIt)
{
    open();
    const ui::Rect map = screen->mapView()->convertRect(screen->mapView()->bounds(), window.get());
    EXPECT_EQ(map.origin.y, bar().frame().size.height);
    EXPECT_EQ(map.size.width, window->bounds().size.width);
    EXPECT_EQ(map.origin.y + map.size.height, window->bounds().size.height);
    close();
    EXPECT_TRUE(screen->mapView()->mapLayers().empty());
}

} // namespace
