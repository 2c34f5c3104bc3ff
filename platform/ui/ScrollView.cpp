#include "platform/ui/ScrollView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Scroll views dragging or decelerating at once share one switch of the run loop's mode.
int s_trackingCount = 0;
foundation::RunLoopMode s_modeBefore = foundation::RunLoopMode::Default;

// A flick faster than this (points per second) turns the page even when less than half of it moved.
constexpr double pageFlickVelocity = 200;

Point lerp(Point a, Point b, double p)
{
    return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p};
}

} // namespace

// The scroll view's drag: it tells the scroll view when a finger goes down and up, and begins
// only in a direction the content can move in.
class ScrollView::DragRecognizer final : public PanGestureRecognizer {
public:
    explicit DragRecognizer(ScrollView& owner) : m_owner(owner) {}

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override
    {
        PanGestureRecognizer::touchesBegan(touches, event);
        m_owner.touchDown();
    }
    void reset() override
    {
        PanGestureRecognizer::reset();
        m_owner.touchUp();
    }
    bool canBegin() override
    {
        Point d = translationInView(nullptr);
        return m_owner.canScroll(std::abs(d.x) > std::abs(d.y)) && PanGestureRecognizer::canBegin();
    }

private:
    ScrollView& m_owner;
};

ScrollView::ScrollView(Rect frame)
    : View(frame)
    , m_pan(std::make_shared<DragRecognizer>(*this))
{
    setClipsToBounds(true);
    m_pan->addTarget([this](GestureRecognizer&) { handlePan(); });
    addGestureRecognizer(m_pan);
}

ScrollView::~ScrollView()
{
    if (m_scroll)
        m_scroll->cancel();
    leaveTracking();
}

void ScrollView::setBounds(Rect bounds)
{
    Point old = contentOffset();
    View::setBounds(bounds);
    if (bounds.origin != old) {
        setNeedsLayout();
        if (m_delegate)
            m_delegate->scrollViewDidScroll(*this);
    }
}

void ScrollView::setContentOffset(Point offset)
{
    stopScrolling();
    setBounds({offset, bounds().size});
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    stopScrolling();
    scrollTo(offset, snapDuration, false);
}

void ScrollView::setContentSize(Size size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    // Content that shrank under a resting view (a list filtered down to a few rows) is shown, not
    // left scrolled past its end; content on the move settles by its own drag or animation. The
    // delegate hears no scroll: nobody scrolled, and a list that pages on reaching its end (a
    // failed page taking its footer away) must not ask again by itself.
    if (!m_tracking && !m_dragging && !m_scroll && !bounds().isEmpty())
        if (Point inside = clamped(contentOffset()); inside != contentOffset())
            View::setBounds({inside, bounds().size});
    setNeedsLayout();
}

void ScrollView::setContentInset(const EdgeInsets& inset)
{
    m_contentInset = inset;
    setNeedsLayout();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

Point ScrollView::minimumContentOffset() const
{
    return {-m_contentInset.left, -m_contentInset.top};
}

Point ScrollView::maximumContentOffset() const
{
    Point min = minimumContentOffset();
    return {std::max(min.x, m_contentSize.width + m_contentInset.right - bounds().width()),
            std::max(min.y, m_contentSize.height + m_contentInset.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const
{
    Point min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated)
{
    Rect visible = bounds();
    Point target = visible.origin;
    auto axis = [](double lo, double hi, double viewLo, double viewLength) {
        if (hi - lo > viewLength || lo < viewLo)
            return lo;
        if (hi > viewLo + viewLength)
            return hi - viewLength;
        return viewLo;
    };
    target.x = axis(rect.minX(), rect.maxX(), visible.minX(), visible.width());
    target.y = axis(rect.minY(), rect.maxY(), visible.minY(), visible.height());
    setContentOffset(clamped(target), animated);
}

// --- Dragging ---

bool ScrollView::canScroll(bool horizontal) const
{
    if (!m_scrollEnabled)
        return false;
    Point min = minimumContentOffset(), max = maximumContentOffset();
    if (horizontal)
        return max.x > min.x || (m_bounces && m_alwaysBounceHorizontal);
    return max.y > min.y || (m_bounces && m_alwaysBounceVertical);
}

// Past an edge the content follows the finger at half speed, or not at all without bouncing.
Point ScrollView::rubberBanded(Point offset) const
{
    Point c = clamped(offset);
    if (!m_bounces)
        return c;
    return {c.x + (offset.x - c.x) / 2, c.y + (offset.y - c.y) / 2};
}

void ScrollView::touchDown()
{
    m_tracking = true;
    if (m_decelerating)
        stopScrolling(); // a finger on moving content holds it
}

void ScrollView::touchUp()
{
    m_tracking = false;
}

void ScrollView::handlePan()
{
    auto& pan = *m_pan;
    switch (pan.state()) {
    case GestureRecognizerState::Began:
        pan.setTranslation({}, this); // the content starts moving from here, without a jump
        beginDragging();
        m_dragStart = contentOffset();
        break;
    case GestureRecognizerState::Changed: {
        Point t = pan.translationInView(this);
        Point target{canScroll(true) ? m_dragStart.x - t.x : m_dragStart.x,
                     canScroll(false) ? m_dragStart.y - t.y : m_dragStart.y};
        setBounds({rubberBanded(target), bounds().size});
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        Point velocity = pan.state() == GestureRecognizerState::Ended ? pan.velocityInView(this) : Point{};
        if (!canScroll(true))
            velocity.x = 0;
        if (!canScroll(false))
            velocity.y = 0;
        Point target = restingOffset(contentOffset(), {-velocity.x, -velocity.y});
        Point d = target - contentOffset();
        double speed = std::hypot(velocity.x, velocity.y);
        double duration = m_pagingEnabled || speed < 1 ? snapDuration
                                                       : std::clamp(2 * std::hypot(d.x, d.y) / speed, 0.2, 2.0);
        endDragging(target, duration);
        break;
    }
    default:
        break;
    }
}

void ScrollView::beginDragging()
{
    stopScrolling();
    m_dragging = true;
    enterTracking();
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(*this);
}

// The drag lets go; the content moves on to `target` unless it is there already.
void ScrollView::endDragging(Point target, double duration)
{
    m_dragging = false;
    Point d = target - contentOffset();
    bool decelerate = std::hypot(d.x, d.y) > 0.5;
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) {
        leaveTracking();
        return;
    }
    m_decelerating = true;
    if (m_delegate)
        m_delegate->scrollViewWillBeginDecelerating(*this);
    scrollTo(target, duration, true);
}

// --- The mouse wheel ---

bool ScrollView::hasRoom(bool horizontal) const
{
    Point min = minimumContentOffset(), max = maximumContentOffset();
    return horizontal ? max.x > min.x : max.y > min.y;
}

bool ScrollView::hasVerticalScrollerAround() const
{
    for (View* view = superview(); view; view = view->superview())
        if (auto* scroll = dynamic_cast<ScrollView*>(view); scroll && scroll->m_scrollEnabled && scroll->hasRoom(false))
            return true;
    return false;
}

Point ScrollView::wheelTarget(bool horizontal, double steps) const
{
    Point offset = contentOffset();
    double& along = horizontal ? offset.x : offset.y;
    const double page = horizontal ? bounds().width() : bounds().height();
    if (m_pagingEnabled && page > 0)
        along = (std::round(along / page) - std::copysign(std::max(1.0, std::round(std::abs(steps))), steps)) * page;
    else
        along -= steps * wheelStep;
    return clamped(offset);
}

bool ScrollView::scrollWheel(Point, double steps)
{
    if (!m_scrollEnabled || steps == 0)
        return false;
    bool horizontal = false;
    if (!hasRoom(false)) {
        if (!hasRoom(true) || hasVerticalScrollerAround())
            return false;
        horizontal = true;
    }
    Point target = wheelTarget(horizontal, steps);
    if (target == contentOffset())
        return true; // at its edge the content stays, as under a drag
    auto keepAlive = sharedView();
    beginDragging();
    if (!m_pagingEnabled)
        setBounds({target, bounds().size});
    endDragging(target, snapDuration);
    return true;
}

// Where the content comes to rest after a release at `offset` moving at `velocity` (of the offset).
Point ScrollView::restingOffset(Point offset, Point velocity) const
{
    if (!m_pagingEnabled)
        return clamped({offset.x + velocity.x * flickProjection, offset.y + velocity.y * flickProjection});
    auto page = [](double position, double pageLength, double v) {
        if (pageLength <= 0)
            return position;
        double p = position / pageLength;
        if (v > pageFlickVelocity)
            p = std::floor(p + 1e-9) + 1;
        else if (v < -pageFlickVelocity)
            p = std::ceil(p - 1e-9) - 1;
        else
            p = std::round(p);
        return p * pageLength;
    };
    return clamped({page(offset.x, bounds().width(), velocity.x), page(offset.y, bounds().height(), velocity.y)});
}

void ScrollView::scrollTo(Point target, double duration, bool deceleration)
{
    Point from = contentOffset();
    std::weak_ptr<View> weak = weak_from_this();
    auto step = [weak, from, target](double p) {
        if (auto self = weak.lock())
            self->setBounds({lerp(from, target, p), self->bounds().size});
    };
    auto done = [weak, deceleration](bool finished) {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self || !finished)
            return; // stopScrolling() has tidied up
        self->m_scroll.reset();
        if (deceleration) {
            self->m_decelerating = false;
            self->leaveTracking();
        }
        if (auto* delegate = self->m_delegate)
            deceleration ? delegate->scrollViewDidEndDecelerating(*self)
                         : delegate->scrollViewDidEndScrollingAnimation(*self);
    };
    m_scroll = Animation::run(duration, deceleration ? AnimationCurve::EaseOut : AnimationCurve::EaseInOut,
                              std::move(step), std::move(done));
}

void ScrollView::stopScrolling()
{
    if (auto scroll = std::move(m_scroll))
        scroll->cancel();
    if (m_decelerating) {
        m_decelerating = false;
        leaveTracking();
    }
}

void ScrollView::enterTracking()
{
    if (m_inTrackingMode)
        return;
    m_inTrackingMode = true;
    auto& loop = foundation::RunLoop::main();
    if (s_trackingCount++ == 0)
        s_modeBefore = loop.currentMode();
    loop.setCurrentMode(foundation::RunLoopMode::Tracking);
}

void ScrollView::leaveTracking()
{
    if (!m_inTrackingMode)
        return;
    m_inTrackingMode = false;
    if (--s_trackingCount == 0)
        foundation::RunLoop::main().setCurrentMode(s_modeBefore);
}

} // namespace ui
