#pragma once
// Shows a content controller in a floating box over the window, anchored on a rectangle of a view:
// the box lies against the rectangle on a permitted side, within the layout margins, framed by a
// background view of a chosen class, and a touch anywhere outside it closes it, except on the
// pass-through views, which stay usable while it shows. Main thread only.
//
// The owner keeps the controller (make it with std::make_shared); the controller owns the content
// controller and the views on screen, and takes them off the window when it is freed. The content
// controller hears its appearance calls from here.

#include "platform/ui/PopoverBackgroundView.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class PopoverController : public std::enable_shared_from_this<PopoverController> {
public:
    explicit PopoverController(std::shared_ptr<ViewController> contentViewController);
    virtual ~PopoverController();

    const std::shared_ptr<ViewController>& contentViewController() const { return m_content; }

    // Not owned.
    PopoverControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverControllerDelegate* delegate) { m_delegate = delegate; }

    // The size of the content, without the frame; 320 × 480 points unless set.
    Size popoverContentSize() const { return m_contentSize; }
    void setPopoverContentSize(Size size, bool animated = false);

    // The frame drawn around the content; the platform's unless set. Takes effect at the next
    // presentation.
    void setPopoverBackgroundViewClass(PopoverBackgroundViewClass backgroundClass);
    const PopoverBackgroundViewClass& popoverBackgroundViewClass() const { return m_backgroundClass; }

    // The margins, from the window's edges, that the box stays within: an owner widens one to keep
    // the box off a bar or a menu. windowMargin on each side unless set; takes effect when the box is
    // next laid out.
    EdgeInsets popoverLayoutMargins() const { return m_layoutMargins; }
    void setPopoverLayoutMargins(EdgeInsets margins) { m_layoutMargins = margins; }

    // Shows the popover against `rect` (in `view`'s coordinates) on the first permitted side where
    // it fits within the margins (below, above, right, left): centred on the rectangle, or slid
    // along that side as far as the margins ask, with the arrow still at the rectangle. When no
    // permitted side fits, it takes the one with the most room and is kept within the margins.
    // Nothing happens (one log line) when the view is in no window.
    void presentPopoverFromRect(Rect rect, View& view, unsigned permittedArrowDirections, bool animated);
    // Takes the popover off the screen (fading when animated); the delegate is not told.
    void dismissPopoverAnimated(bool animated);

    // Views that keep taking touches while the popover shows: a touch on one reaches it and does
    // not close the popover. Not owned; a view gone or off the window is passed over.
    void setPassthroughViews(std::vector<std::weak_ptr<View>> views) { m_passthroughViews = std::move(views); }
    const std::vector<std::weak_ptr<View>>& passthroughViews() const { return m_passthroughViews; }

    bool isPopoverVisible() const { return m_visible; }
    // Where the arrow of the popover on screen points; Unknown while none is shown.
    unsigned popoverArrowDirection() const { return m_arrowDirection; }

    // The box on screen (background view and content, in window coordinates) while it is shown.
    View* popoverView() const { return m_popoverView.get(); }
    PopoverBackgroundView* backgroundView() const { return m_backgroundView.get(); }

    static constexpr double fadeDuration = 0.2;
    // The distance the box keeps from the window's edges unless the layout margins say otherwise.
    static constexpr double windowMargin = 10;

private:
    friend class PopoverOverlay;
    void touchedOutside();
    // The pass-through view (or its subview) under `point` in window coordinates, if any.
    View* passthroughHit(Point point) const;
    void layout();
    void takeOffScreen(bool animated);

    std::shared_ptr<ViewController> m_content;
    PopoverControllerDelegate* m_delegate = nullptr;
    Size m_contentSize{320, 480};
    PopoverBackgroundViewClass m_backgroundClass = PopoverBackgroundViewClass::platform();
    bool m_visible = false;
    unsigned m_arrowDirection = PopoverArrowDirectionUnknown;
    unsigned m_permittedDirections = PopoverArrowDirectionAny;
    EdgeInsets m_layoutMargins{windowMargin, windowMargin, windowMargin, windowMargin};
    Rect m_anchor; // in window coordinates
    std::shared_ptr<View> m_overlay;
    std::shared_ptr<View> m_popoverView;
    std::shared_ptr<PopoverBackgroundView> m_backgroundView;
    std::vector<std::weak_ptr<View>> m_passthroughViews;
};

} // namespace ui
