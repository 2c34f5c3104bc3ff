/*
 * Keeps a tree of rectangles consistent: placement, parent links, point conversion, layout and
 * redraw damage. Frame, bounds and autoresizing changes meet in place(), which derives the bounds
 * size from the frame and passes a size change on to the children. Moves between parents run hooks
 * around the relinking. Visible changes report to noteChange(), which climbs to the window and
 * widens one process-wide damage rectangle; setters that can alter the covered area report before
 * and after. Window notices, hit testing and layout walk copies of the child list, since the
 * virtual methods they call may edit the tree.
 */
#include "platform/ui/View.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace ui {

namespace {

// How much of a size change each flexible part of one axis takes, as the platform's autoresizing
// does: in proportion to the parts' current lengths, evenly when they are all zero.
struct AxisShare {
    double margin = 0;
    double length = 0;
};

// Returns the growth of the leading margin and of the length; the trailing margin takes what is
// left without being reported. With margins 10 and 30, both flexible, a fixed length of 60 and a
// delta of 20, the total is 40, so the leading margin gains 20 * 10 / 40 = 5 and the length 0.
AxisShare shareAxis(double before, double length, double after, bool flexBefore, bool flexLength, bool flexAfter,
                    double delta)
{
    double total = (flexBefore ? before : 0) + (flexLength ? length : 0) + (flexAfter ? after : 0);
    int count = int(flexBefore) + int(flexLength) + int(flexAfter);
    if (count == 0 || delta == 0)
        return {};
    auto part = [&](bool flex, double value) {
        if (!flex)
            return 0.0;
        // The even split also covers a negative total, possible when a child overhangs its
        // superview and the trailing margin is below zero.
        return total > 0 ? delta * value / total : delta / count;
    };
    return {part(flexBefore, before), part(flexLength, length)};
}

// Damage costs a walk up the tree for every change, so it is only collected once a window front
// end asks for it: headless runs never pay for it.
bool s_collectingDamage = false;

// Gives the first responder if it is a view in root's subtree, root included, so that a subtree
// being hidden or detached does not keep it. A responder that is not a View fails the cast and is
// left alone.
View* resignTarget(View* root)
{
    auto* view = dynamic_cast<View*>(Responder::currentFirstResponder());
    return view && (view == root || view->isDescendantOf(root)) ? view : nullptr;
}

} // namespace

View::View(Rect frame)
    : m_frame(frame)
    , m_bounds({0, 0}, frame.size)
{
}

View::~View()
{
    // Children and recognizers may be held elsewhere by shared pointer and outlive this view, so
    // their links back to it are cleared.
    for (auto& child : m_subviews)
        child->m_superview = nullptr;
    for (auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
}

void View::setFrame(Rect frame)
{
    place({frame, m_bounds.origin});
}

void View::setBounds(Rect bounds)
{
    Rect frame = m_frame;
    // With one quarter turn, a new bounds size of 100 x 40 gives a 40 x 100 frame about the same
    // centre, and place() swaps it back for the bounds.
    if (bounds.size != m_bounds.size) {
        // The size changes about the centre; a scroll leaves the frame as it is.
        Point c = center();
        Size onScreen = boundsSizeFor(bounds.size); // the swap is its own inverse
        frame = {{c.x - onScreen.width / 2, c.y - onScreen.height / 2}, onScreen};
    }
    place({frame, bounds.origin});
}

void View::setCenter(Point c)
{
    place({{{c.x - m_frame.width() / 2, c.y - m_frame.height() / 2}, m_frame.size}, m_bounds.origin});
}

void View::place(Placement next)
{
    // Runs before the equality test, so the observer also hears of a placement equal to the
    // present one, and it can still read the old values from the view.
    if (s_animatableObserver)
        s_animatableObserver(*this, AnimatableChange::Geometry, &next);
    if (next.frame == m_frame && next.boundsOrigin == m_bounds.origin)
        return;
    noteChange();
    Size oldSize = m_bounds.size;
    m_frame = next.frame;
    m_bounds = {next.boundsOrigin, boundsSizeFor(next.frame.size)};
    // Children are placed relative to the bounds, so a plain move or scroll needs no work on them.
    if (oldSize != m_bounds.size)
        resizeSubviews(oldSize);
    noteChange();
}

Size View::boundsSizeFor(Size frameSize) const
{
    return m_quarterTurns % 2 ? Size{frameSize.height, frameSize.width} : frameSize;
}

void View::setQuarterTurns(int turns)
{
    // The second remainder brings negative turns into 0...3: -1 becomes 3, and 5 becomes 1.
    turns = ((turns % 4) + 4) % 4;
    if (turns == m_quarterTurns)
        return;
    noteChange();
    Size oldSize = m_bounds.size;
    m_quarterTurns = turns;
    // The frame stays put; only the bounds swap. A half turn or a square view keeps its size, so
    // its children are not resized.
    m_bounds.size = boundsSizeFor(m_frame.size);
    if (oldSize != m_bounds.size)
        resizeSubviews(oldSize);
    noteChange();
}

// Bounds point (u, v) from the bounds' top left, size W x H, lands in the frame at:
//   0: (u, v)   1: (v, W - u)   2: (W - u, H - v)   3: (H - v, u)
Point View::pointToSuperview(Point point) const
{
    // For 100 x 40 bounds turned once, (10, 5) lands at (5, 90) within the 40 x 100 frame.
    Point p = point - m_bounds.origin;
    double w = m_bounds.width(), h = m_bounds.height();
    switch (m_quarterTurns) {
    case 1: p = {p.y, w - p.x}; break;
    case 2: p = {w - p.x, h - p.y}; break;
    case 3: p = {h - p.y, p.x}; break;
    default: break;
    }
    return p + m_frame.origin;
}

// The inverse of pointToSuperview(). Width and height are again those of the bounds, so in the
// same 100 x 40 example (5, 90) returns to (100 - 90, 5) = (10, 5). A change to one switch needs
// the matching change in the other.
Point View::pointFromSuperview(Point point) const
{
    Point p = point - m_frame.origin;
    double w = m_bounds.width(), h = m_bounds.height();
    switch (m_quarterTurns) {
    case 1: p = {w - p.y, p.x}; break;
    case 2: p = {w - p.x, h - p.y}; break;
    case 3: p = {p.y, h - p.x}; break;
    default: break;
    }
    return p + m_bounds.origin;
}

void View::resizeSubviews(Size oldSize)
{
    // Marked even when autoresizing is off, since layoutSubviews() may place children by the new
    // size.
    setNeedsLayout();
    if (!m_autoresizesSubviews)
        return;
    for (auto& child : m_subviews)
        child->autoresize(oldSize, m_bounds.size);
}

// The superview's bounds have already changed when this runs, so the old size is passed in to work
// out the trailing margins. A child 160 wide with only its width flexible becomes 260 wide when
// the superview grows from 200 to 300.
void View::autoresize(Size oldSuperSize, Size newSuperSize)
{
    unsigned m = m_autoresizingMask;
    if (m == AutoresizingNone)
        return;
    Rect f = m_frame;
    AxisShare h = shareAxis(f.minX(), f.width(), oldSuperSize.width - f.maxX(), m & AutoresizingFlexibleLeftMargin,
                            m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin,
                            newSuperSize.width - oldSuperSize.width);
    AxisShare v = shareAxis(f.minY(), f.height(), oldSuperSize.height - f.maxY(), m & AutoresizingFlexibleTopMargin,
                            m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin,
                            newSuperSize.height - oldSuperSize.height);
    // The default setFrame() ends in place(), which carries a size change on to the grandchildren.
    setFrame({f.x() + h.margin, f.y() + v.margin, f.width() + h.length, f.height() + v.length});
}

// --- The tree ---

std::size_t View::indexOf(const View* view) const
{
    // A view that is not a child gives m_subviews.size(), which callers test for.
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    return std::size_t(it - m_subviews.begin());
}

// Only asks the parent, so a tree has a window only if its root overrides this.
Window* View::window() const
{
    return m_superview ? m_superview->window() : nullptr;
}

// A view counts as its own descendant; nullptr gives false.
bool View::isDescendantOf(const View* view) const
{
    for (const View* v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

// Sends one of the two window hooks down the subtree, parents first. The second hook gets no
// argument, so it has to run after the relinking for window() to give the new answer.
void View::notifyWindowChange(Window* oldWindow, Window* newWindow, bool before)
{
    if (before)
        willMoveToWindow(newWindow);
    else
        didMoveToWindow();
    auto children = m_subviews; // a hook may change the tree
    for (auto& child : children)
        child->notifyWindowChange(oldWindow, newWindow, before);
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index)
{
    // Inserting a view into itself or into its own descendant would close a cycle in the tree.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return;
    // Reordering within one parent runs no hooks. The index refers to the list before the erase,
    // so it drops by one if the view sat before it: in [A, B, C], moving A to index 2 gives [B, A,
    // C].
    if (view->m_superview == this) {
        std::size_t from = indexOf(view.get());
        m_subviews.erase(m_subviews.begin() + long(from));
        index = std::min(index > from ? index - 1 : index, m_subviews.size());
        m_subviews.insert(m_subviews.begin() + long(index), view);
        view->noteChange();
        return;
    }
    view->noteChange(); // the place it leaves
    Window* oldWindow = view->window();
    Window* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow, true);
    // The parent is read again because the hooks above may have moved the view.
    if (View* old = view->m_superview) {
        old->willRemoveSubview(view.get());
        old->m_subviews.erase(old->m_subviews.begin() + long(old->indexOf(view.get())));
    }
    // Clamped after the hooks, which may have changed the list; an index past the end means in
    // front.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + long(index), view);
    view->m_superview = this;
    view->didMoveToSuperview();
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow, false);
    didAddSubview(view.get());
    view->setNeedsLayout();
    view->noteChange();
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling)
{
    // An unknown sibling sends the view to the back here, and to the front in
    // insertSubviewAbove().
    std::size_t i = indexOf(sibling);
    insertSubview(std::move(view), i == m_subviews.size() ? 0 : i);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling)
{
    std::size_t i = indexOf(sibling);
    insertSubview(std::move(view), i == m_subviews.size() ? m_subviews.size() : i + 1);
}

void View::bringSubviewToFront(const View* view)
{
    std::size_t i = indexOf(view);
    // The view is already a child, so insertSubview() only reorders it and no hooks run.
    if (i < m_subviews.size())
        insertSubview(m_subviews[i], m_subviews.size());
}

void View::sendSubviewToBack(const View* view)
{
    std::size_t i = indexOf(view);
    if (i < m_subviews.size())
        insertSubview(m_subviews[i], 0);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2)
{
    if (index1 < m_subviews.size() && index2 < m_subviews.size()) {
        std::swap(m_subviews[index1], m_subviews[index2]);
        m_subviews[index1]->noteChange();
        m_subviews[index2]->noteChange();
    }
}

void View::removeFromSuperview()
{
    View* parent = m_superview;
    if (!parent)
        return;
    // The parent may hold the last shared pointer, so the erase below could otherwise destroy this
    // view in the middle of the call.
    auto keepAlive = sharedView();
    if (View* responder = resignTarget(this))
        responder->resignFirstResponder();
    // Once m_superview is cleared, noteChange() can no longer climb to the window, so the vacated
    // area is reported now.
    noteChange();
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, true);
    parent->willRemoveSubview(this);
    // Looked up after the hooks, and checked below, because a hook may already have taken the view
    // out.
    std::size_t i = parent->indexOf(this);
    m_superview = nullptr;
    if (i < parent->m_subviews.size())
        parent->m_subviews.erase(parent->m_subviews.begin() + long(i));
    didMoveToSuperview();
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, false);
}

View* View::viewWithTag(int tag) const
{
    if (m_tag == tag)
        return const_cast<View*>(this);
    for (auto& child : m_subviews)
        if (View* found = child->viewWithTag(tag))
            return found;
    return nullptr;
}

// --- Appearance ---

void View::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    // noteChange() adds no damage for a hidden view, so this call covers hiding and the one at the
    // end covers showing.
    noteChange();
    m_hidden = hidden;
    if (hidden)
        if (View* responder = resignTarget(this))
            responder->resignFirstResponder();
    noteChange();
}

void View::setAlpha(double alpha)
{
    if (s_animatableObserver)
        s_animatableObserver(*this, AnimatableChange::Alpha, nullptr);
    // Clamped before the comparison, so setting 1.5 on a view at 1 counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha)
        return;
    noteChange();
    m_alpha = alpha;
    noteChange();
}

void View::setBackgroundColor(const Color& color)
{
    // One report is enough, as a colour does not alter the area drawnExtent() gives.
    m_backgroundColor = color;
    noteChange();
}

void View::setClipsToBounds(bool clips)
{
    // Clipping changes how far the subviews can reach, so both the old and the new extent are
    // reported.
    noteChange();
    m_clipsToBounds = clips;
    noteChange();
}

void View::setContentMode(ContentMode mode)
{
    noteChange();
    m_contentMode = mode;
    noteChange();
}

void View::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    noteChange();
}

void View::setBorderWidth(double width)
{
    noteChange();
    m_borderWidth = width;
    noteChange();
}

void View::setBorderColor(const Color& color)
{
    m_borderColor = color;
    noteChange();
}

void View::setShadowOpacity(double opacity)
{
    noteChange();
    m_shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    noteChange();
}

void View::setShadowRadius(double radius)
{
    noteChange();
    // A negative radius would shrink the shadow's area in drawnExtent() instead of growing it.
    m_shadowRadius = std::max(0.0, radius);
    noteChange();
}

void View::setShadowOffset(Size offset)
{
    noteChange();
    m_shadowOffset = offset;
    noteChange();
}

void View::setShadowColor(const Color& color)
{
    m_shadowColor = color;
    noteChange();
}

void View::setNeedsDisplay()
{
    noteChange();
}

// Two opposite corners are enough because views turn only by quarters, but a turn can change which
// corner is top left. In 100 x 40 bounds turned once, with the frame at the origin, a 10 x 5 rect
// at (0, 0) has corners (0, 100) and (5, 90), giving a 5 x 10 rect at (0, 90).
Rect View::rectToSuperview(Rect rect) const
{
    Point a = pointToSuperview(rect.origin);
    Point b = pointToSuperview({rect.maxX(), rect.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect View::drawnExtent() const
{
    // Clipping holds back the content and the subviews, while the border and shadow below still
    // reach outside: a border 4 wide adds 2 on each side.
    Rect area = m_clipsToBounds ? m_bounds : drawingBounds();
    if (m_borderWidth > 0)
        area = area.united(m_bounds.insetBy(-m_borderWidth / 2, -m_borderWidth / 2));
    if (m_shadowOpacity > 0)
        area = area.united(m_bounds.offsetBy(m_shadowOffset.width, m_shadowOffset.height)
                               .insetBy(-m_shadowRadius, -m_shadowRadius));
    if (!m_clipsToBounds)
        for (const auto& child : m_subviews)
            if (!child->m_hidden && child->m_alpha > 0)
                area = area.united(child->rectToSuperview(child->drawnExtent()));
    return area;
}

void View::noteChange()
{
    // Counted even when the change cannot show or damage is not being collected.
    ++s_changeCount;
    if (!s_collectingDamage || m_hidden || m_alpha <= 0)
        return;
    Rect area = drawnExtent();
    const View* view = this;
    // Each step moves the area into the parent's coordinates and cuts it to the parent's bounds if
    // that one clips. A hidden or transparent ancestor, or an empty remainder, ends the climb
    // without damage.
    for (const View* parent = m_superview; parent; view = parent, parent = parent->m_superview) {
        if (parent->m_hidden || parent->m_alpha <= 0)
            return;
        area = view->rectToSuperview(area);
        if (parent->m_clipsToBounds)
            area = area.intersection(parent->m_bounds);
        if (area.isEmpty())
            return;
    }
    // The loop leaves view at the root; a tree whose root is no window adds nothing.
    if (view->window() == view)
        s_damage = s_damage.united(area);
}

Rect View::takeDamage()
{
    // The first call switches collecting on, so its result cannot include changes made earlier.
    s_collectingDamage = true;
    return std::exchange(s_damage, Rect{});
}

// --- Interaction ---

View* View::hitTest(Point point)
{
    // A failure here rules out the whole subtree, so by default a child gets no hits where it lies
    // outside its parent's bounds.
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01 || !pointInside(point))
        return nullptr;
    auto children = m_subviews;
    // Later subviews lie in front, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        View& child = **it;
        if (View* hit = child.hitTest(child.pointFromSuperview(point)))
            return hit;
    }
    return this;
}

bool View::pointInside(Point point) const
{
    return m_bounds.contains(point);
}

// --- Layout ---

void View::setNeedsLayout()
{
    m_needsLayout = true;
    noteChange(); // views lay out what they show anew (a field's text), so it is drawn anew too
}

void View::layoutIfNeeded()
{
    if (m_needsLayout) {
        // Cleared before the layout runs, so a setNeedsLayout() made during it stays marked for
        // another pass.
        m_needsLayout = false;
        auto* controller = dynamic_cast<ViewControllerBase*>(m_controller);
        if (controller)
            controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller)
            controller->viewDidLayoutSubviews();
    }
    // Copied after this view's layout, so subviews it has just added are laid out in the same
    // pass. Children are visited even when this view was not marked.
    auto children = m_subviews;
    for (auto& child : children)
        child->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const
{
    return m_bounds.size;
}

void View::sizeToFit()
{
    Size s = sizeThatFits(m_bounds.size);
    // sizeThatFits() answers along the bounds' axes, so the size is swapped for the frame of a
    // view turned an odd number of times.
    setFrame({m_frame.origin, boundsSizeFor(s)});
}

// --- Coordinates ---

Point View::convertPointToWindow(Point point) const
{
    // Stops at the root without applying the root's own frame, so the result is in the root's
    // bounds coordinates.
    for (const View* v = this; v->m_superview; v = v->m_superview)
        point = v->pointToSuperview(point);
    return point;
}

Point View::convertPointFromWindow(Point point) const
{
    // Going down has to start at the outermost view, the reverse of the order in which the parents
    // are found.
    std::vector<const View*> chain;
    for (const View* v = this; v->m_superview; v = v->m_superview)
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->pointFromSuperview(point);
    return point;
}

Point View::convertPoint(Point point, const View* toView) const
{
    // Passes through the root, so the result has meaning only if both views share one.
    Point inRoot = convertPointToWindow(point);
    return toView ? toView->convertPointFromWindow(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* fromView) const
{
    return fromView ? fromView->convertPoint(point, this) : convertPointFromWindow(point);
}

namespace {

int turnsToWindow(const View* view)
{
    // Leaves out the root's own turns, as the point conversions do; nullptr gives 0.
    int turns = 0;
    for (const View* v = view; v && v->superview(); v = v->superview())
        turns += v->quarterTurns();
    return turns;
}

// A rect carried through the turns between two views: the origin lands on one of the converted
// corners and the size swaps for an odd number of quarter turns.
Rect carried(Rect rect, int turns, const std::function<Point(Point)>& convert)
{
    Point origin = convert(rect.origin);
    // With no net turn the size is reused, not rebuilt from two converted corners, so it picks up
    // no rounding error.
    if (turns % 4 == 0)
        return {origin, rect.size};
    Point far = convert({rect.maxX(), rect.maxY()});
    Size size = turns % 2 ? Size{rect.height(), rect.width()} : rect.size;
    return {{std::min(origin.x, far.x), std::min(origin.y, far.y)}, size};
}

} // namespace

Rect View::convertRect(Rect rect, const View* toView) const
{
    // Climbing adds this view's turns and descending takes off the target's. From 1 turn to 3 the
    // difference is -2, which becomes 2.
    int turns = ((turnsToWindow(this) - turnsToWindow(toView)) % 4 + 4) % 4;
    return carried(rect, turns, [&](Point p) { return convertPoint(p, toView); });
}

Rect View::convertRectFrom(Rect rect, const View* fromView) const
{
    int turns = ((turnsToWindow(fromView) - turnsToWindow(this)) % 4 + 4) % 4;
    return carried(rect, turns, [&](Point p) { return convertPointFrom(p, fromView); });
}

// --- Responder chain and recognizers ---

Responder* View::nextResponder() const
{
    // A controller stands between its view and the superview in the chain.
    return m_controller ? m_controller : m_superview;
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    if (recognizer) {
        recognizer->setView(this);
        m_gestureRecognizers.push_back(std::move(recognizer));
    }
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    // Drops every entry for this recognizer and clears its view link, since others may still hold
    // it.
    std::erase_if(m_gestureRecognizers, [&](auto& r) {
        if (r.get() != recognizer)
            return false;
        r->setView(nullptr);
        return true;
    });
}

} // namespace ui
