// The interface files "MapViewController~iphone" and "MapViewController~ipad": the screen's view,
// the size of the screen, filled by the terminal map view; both follow the size the navigation
// controller gives them below its bar. The map view is the owner's outlet and reads the owner's
// map store and bundle.

#include "map/MapKartixView.h"
#include "map/MapViewController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Rect bounds{{0, 0}, ui::Screen::main().bounds().size};
    auto root = std::make_shared<ui::View>(bounds);
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(ui::Color::blackColor());

    auto* screen = dynamic_cast<MapViewController*>(owner);
    auto map = screen ? std::make_shared<MapKartixView>(bounds, screen->dataManager(), screen->mapBundle())
                      : std::make_shared<MapKartixView>(bounds);
    map->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->addSubview(map);
    if (screen)
        screen->setMapView(map);
    return {root};
}

} // namespace

void registerMapViewControllerNib()
{
    for (const char* name : {MapViewController::PhoneNibName, MapViewController::TabletNibName})
        if (!ui::Nib::exists(name))
            ui::Nib::registerBuilder(name, build);
}
