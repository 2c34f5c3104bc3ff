#pragma once
// A view that shows a movable part of larger content: its subviews are the content, the
// content offset is the bounds origin. Dragging moves the content (with the run loop in Tracking
// mode from the start of the drag until the content rests), a flick decelerates, paging snaps to whole
// pages, bouncing lets a drag pull past the edges and springs back. Main thread only.
//
// The drag is the scroll view's own pan recognizer: it takes the touch from the view under the
// finger once the finger has moved, and begins only along an axis in which the content can move.
//
// A desktop window's wheel moves the content as a short drag would (the delegate hears the drag
// begin and end), never past its edges: vertically when it can move so, else sideways unless a
// scroll view around it moves vertically. A paging scroll view turns a page a notch.

#include "platform/ui/ScrollWheelHandler.h"
#include "platform/ui/View.h"

namespace ui {

class AnimationHandle;
class PanGestureRecognizer;
class ScrollViewDelegate;

class ScrollView : public View, public ScrollWheelHandler {
public:
    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    Point contentOffset() const { return bounds().origin; }
    // Stops any scrolling in progress; not kept within the content (as the platform's).
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size);
    const EdgeInsets& contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets& inset);
    // Scrolls as little as needed for the rectangle (content coordinates) to show.
    void scrollRectToVisible(Rect rect, bool animated);
    // The range of offsets the content rests in.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    ScrollViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    PanGestureRecognizer* panGestureRecognizer() const { return m_pan.get(); }

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool on) { m_scrollsToTop = on; }
    // Kept for screens that set them; no indicators are drawn.
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool on) { m_showsVertical = on; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool on) { m_showsHorizontal = on; }

    // A finger is down on the content / the content follows a drag / it moves on after one.
    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    // The content offset changing marks the view for layout and tells the delegate.
    void setBounds(Rect bounds) override;
    bool scrollWheel(Point location, double steps) override;

    // How far a flick carries the content: its velocity times this, in seconds.
    static constexpr double flickProjection = 0.5;
    static constexpr double snapDuration = 0.3;
    // How far a wheel notch moves content that does not page, in points.
    static constexpr double wheelStep = 40;

private:
    class DragRecognizer;
    friend class DragRecognizer;

    void handlePan();
    void touchDown();
    void touchUp();
    bool canScroll(bool horizontal) const;
    bool hasRoom(bool horizontal) const;
    bool hasVerticalScrollerAround() const;
    Point wheelTarget(bool horizontal, double steps) const;
    void beginDragging();
    void endDragging(Point target, double duration);
    Point clamped(Point offset) const;
    Point rubberBanded(Point offset) const;
    Point restingOffset(Point offset, Point velocity) const;
    void scrollTo(Point target, double duration, bool deceleration);
    void stopScrolling();
    void enterTracking();
    void leaveTracking();

    ScrollViewDelegate* m_delegate = nullptr;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::shared_ptr<AnimationHandle> m_scroll;
    Size m_contentSize;
    EdgeInsets m_contentInset;
    Point m_dragStart;
    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollsToTop = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_inTrackingMode = false;
};

} // namespace ui
