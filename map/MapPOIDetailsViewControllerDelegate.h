#pragma once
// What the place details screen tells the screen that opened it: the user closed it, so the opener
// takes it away (a dismissal on a phone, the panel fading out on a tablet). Main thread only; the
// delegate is not owned.

class MapPOIDetailsViewController;

class MapPOIDetailsViewControllerDelegate {
public:
    virtual ~MapPOIDetailsViewControllerDelegate() = default;

    virtual void detailsControllerDidClose(MapPOIDetailsViewController& controller) = 0;
};
