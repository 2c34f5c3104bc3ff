#pragma once
// Shows a content controller in a floating box over the window, anchored on a rectangle of a view:
// the box lies beside the rectangle on a permitted side, framed by a background view of a chosen
// class, and a touch anywhere outside it closes it, except on the pass-through views, which stay
// usable while it shows. Main thread only.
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

    // Shows the popover beside `rect` (in `view`'s coordinates) on the first permitted side where
    // it fits (below, above, right, left), else below, kept inside the window. Nothing happens
    // (one log line) when the view is in no window.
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
    // The distance the box keeps from the window's edges.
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
    Rect m_anchor; // in window coordinates
    std::shared_ptr<View> m_overlay;
    std::shared_ptr<View> m_popoverView;
    std::shared_ptr<PopoverBackgroundView> m_backgroundView;
    std::vector<std::weak_ptr<View>> m_passthroughViews;
};

} // namespace ui
