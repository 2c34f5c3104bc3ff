/*
 * Opening a place adds its details controller as a child of the map, lays the shared dim view and
 * the panel over it, fades both in and switches off touches on the navigation bar. Closing
 * switches the bar on again and fades both out, and the child is detached only when that fade
 * ends. modalController tells which panel is current: the end of a closing fade compares its own
 * panel with it, so it cleans up without disturbing one opened meanwhile.
 */
#include "map/MapViewController_iPad.h"

#include "map/MapNavigationController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"

#include <algorithm>

void MapViewController_iPad::mapView(MapKartixView&, std::int64_t didSelectPOIDetailsWithID)
{
    auto root = view();
    const ui::Size size = root->bounds().size;
    if (!modalDimView) {
        // Square on the larger side, so it still covers the map after a turn.
        double side = std::max(size.width, size.height);
        modalDimView = std::make_shared<ui::View>(ui::Rect{0, 0, side, side});
        modalDimView->setBackgroundColor(ui::Color::blackColor().withAlpha(DimAlpha));
        modalDimView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    }

    auto details = createDetailsViewControllerWithPoiID(didSelectPOIDetailsWithID);
    modalController = details;
    auto panel = details->view();
    panel->setAlpha(0);
    // Halving the space left over centres the panel: in a 1024 × 768 view its origin is ((1024 -
    // 568) / 2, (768 - 410) / 2) = (228, 179). The flexible margins keep it centred when the view
    // is resized.
    panel->setFrame({(size.width - PanelWidth) * 0.5, (size.height - PanelHeight) * 0.5, PanelWidth, PanelHeight});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                               | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    panel->setContentMode(ui::ContentMode::Center);

    // The dim view is reused, so it starts each opening from transparent again.
    modalDimView->setAlpha(0);
    root->addSubview(modalDimView);
    // The child is registered before its view goes in and told of its new parent afterwards;
    // closing undoes these steps in reverse.
    addChildViewController(details);
    root->addSubview(panel);
    details->didMoveToParentViewController(this);

    if (panel->alpha() <= 0.01)
        ui::Animation::animate(FadeDuration, [dim = modalDimView, panel] {
            dim->setAlpha(1);
            panel->setAlpha(1);
        });
    setBarTakesTouches(false);
}

void MapViewController_iPad::detailsControllerDidClose(MapPOIDetailsViewController&)
{
    // Done before the check below, so the bar works again even when no panel is kept.
    setBarTakesTouches(true);
    auto details = modalController;
    if (!details)
        return;
    auto dim = modalDimView;
    auto panel = details->view();
    // The fade may outlast this screen. The completion holds the panel, dim view and details
    // strongly and the screen only weakly, so it can detach them in either case.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ui::Animation::animate(
        FadeDuration,
        [dim, panel] {
            dim->setAlpha(0);
            panel->setAlpha(0);
        },
        [weak, details, dim, panel](bool) {
            details->willMoveToParentViewController(nullptr);
            panel->removeFromSuperview();
            details->removeFromParentViewController();
            auto self = std::static_pointer_cast<MapViewController_iPad>(weak.lock());
            // A panel opened during the fade keeps the dim view and its own place.
            if (self && self->modalController != details)
                return;
            dim->removeFromSuperview();
            if (self)
                self->modalController.reset();
        });
}

void MapViewController_iPad::navigationItemDidClose(MapNavigationItem& item, ui::Button* sender)
{
    MapViewController::navigationItemDidClose(item, sender);
    dismissViewController(true);
}

void MapViewController_iPad::setBarTakesTouches(bool takes)
{
    if (auto* navigation = navigationController())
        navigation->navigationBar()->setUserInteractionEnabled(takes);
}
