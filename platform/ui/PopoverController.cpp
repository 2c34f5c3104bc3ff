/*
 * Puts a content controller's view in a box on a window-wide overlay and takes it off again.
 * Presenting stores the anchor in window coordinates, builds overlay, box, background and content
 * anew, and layout() picks the side and sets the frames. Touches outside the box come back from
 * the overlay through a plain pointer to the controller, which must be cut before either the
 * controller goes or the box fades out. Both ways of closing end in takeOffScreen(), which empties
 * the controller's state first and leaves the rest to the fade.
 */
#include "platform/ui/PopoverController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ui {

// Covers the window while a popover shows: it holds the box, and a touch that reaches it (one
// outside the box) belongs to no screen behind and closes the popover.
class PopoverOverlay : public View {
public:
    PopoverOverlay(Rect frame, PopoverController* owner)
        : View(frame)
        , m_owner(owner)
    {
        setBackgroundColor(Color::clearColor());
        setOpaque(false);
        setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    }

    // The overlay can outlive its controller, for instance during a fade, so the pointer back is
    // cut and later touches find no owner.
    void release() { m_owner = nullptr; }

    // Outside the box, a pass-through view under the touch takes it instead of the overlay.
    View* hitTest(Point point) override
    {
        View* hit = View::hitTest(point);
        // A hit on the overlay itself means the box did not take the point; anything else is the
        // box or its content and goes first.
        if (hit != this || !m_owner)
            return hit;
        if (View* through = m_owner->passthroughHit(convertPointToWindow(point)))
            return through;
        return hit;
    }

    void touchesBegan(const TouchSet&, const Event&) override
    {
        if (m_owner)
            m_owner->touchedOutside();
    }
    void touchesMoved(const TouchSet&, const Event&) override {}
    void touchesEnded(const TouchSet&, const Event&) override {}
    void touchesCancelled(const TouchSet&, const Event&) override {}

private:
    PopoverController* m_owner;
};

namespace {

// Slides a span of `length` starting at `origin` into [low, high]; against `low` when it is longer.
double clampInside(double origin, double length, double low, double high)
{
    // With a span of 336 in [10, 1014], an origin of 900 becomes 678. With a span of 400 in [10,
    // 310] the upper limit is -90, and the outer max brings it back to 10.
    return std::max(low, std::min(origin, high - length));
}

// One candidate position: the frame is in window coordinates and includes the arrow's strip, while
// contentOrigin is relative to that frame.
struct Placement {
    unsigned direction = PopoverArrowDirectionUp;
    Rect frame;
    Point contentOrigin;
    double arrowOffset = 0;
};

bool isVertical(unsigned direction)
{
    return direction == PopoverArrowDirectionUp || direction == PopoverArrowDirectionDown;
}

// The room between the anchor and the area's edge on the side the box takes for `direction`.
double roomFor(unsigned direction, Rect anchor, Rect area)
{
    switch (direction) {
    case PopoverArrowDirectionUp:
        return area.maxY() - anchor.maxY();
    case PopoverArrowDirectionDown:
        return anchor.minY() - area.minY();
    case PopoverArrowDirectionLeft:
        return area.maxX() - anchor.maxX();
    default:
        return anchor.minX() - area.minX();
    }
}

// The box against the anchor on the side `direction` names, centred on the anchor and slid along
// that side to stay within `area`.
Placement place(unsigned direction, Rect anchor, Rect area, Size box, const PopoverBackgroundViewClass& frame)
{
    // The arrow's height is added only across the anchor's side. That position is not clamped
    // here, so the frame may leave the area; layout() uses this to tell whether the side fits.
    const double arrow = frame.arrowHeight;
    const EdgeInsets insets = frame.contentViewInsets;
    Placement p;
    p.direction = direction;
    if (isVertical(direction)) {
        const double w = box.width, h = box.height + arrow;
        // An anchor centred at x 120 would put a 336 wide box at -48; with the area starting at 10
        // it slides to 10, and arrowOffset() makes up for the shift.
        const double x = clampInside(anchor.midX() - w / 2, w, area.minX(), area.maxX());
        const double y = direction == PopoverArrowDirectionUp ? anchor.maxY() : anchor.minY() - h;
        p.frame = {x, y, w, h};
        p.contentOrigin = {insets.left, insets.top + (direction == PopoverArrowDirectionUp ? arrow : 0)};
    } else {
        const double w = box.width + arrow, h = box.height;
        const double y = clampInside(anchor.midY() - h / 2, h, area.minY(), area.maxY());
        const double x = direction == PopoverArrowDirectionLeft ? anchor.maxX() : anchor.minX() - w;
        p.frame = {x, y, w, h};
        p.contentOrigin = {insets.left + (direction == PopoverArrowDirectionLeft ? arrow : 0), insets.top};
    }
    return p;
}

// Where along its side the arrow meets the anchor, from the side's middle; never past the side's
// ends, so the arrow stays on the box.
double arrowOffset(const Placement& p, Rect anchor, double arrowBase)
{
    const bool vertical = isVertical(p.direction);
    const double offset = vertical ? anchor.midX() - p.frame.midX() : anchor.midY() - p.frame.midY();
    // For that box the middle is at 178, so the offset is -58, well within the limit of 168 - 13 =
    // 155. The max keeps the limit from going negative on a side shorter than the arrow's base,
    // since std::clamp needs its low bound not above its high one.
    const double limit = std::max(0.0, (vertical ? p.frame.width() : p.frame.height()) / 2 - arrowBase / 2);
    return std::clamp(offset, -limit, limit);
}

} // namespace

PopoverController::PopoverController(std::shared_ptr<ViewController> contentViewController)
    : m_content(std::move(contentViewController))
{
}

// Removes a popover still on screen at once, without a fade and without appearance calls to the
// content.
PopoverController::~PopoverController()
{
    if (auto* overlay = static_cast<PopoverOverlay*>(m_overlay.get())) {
        overlay->release();
        overlay->removeFromSuperview();
    }
}

void PopoverController::setPopoverContentSize(Size size, bool)
{
    m_contentSize = size;
    // The whole placement is worked out again from the stored anchor, so a new size can move the
    // box to another side.
    if (m_visible)
        layout();
}

void PopoverController::setPopoverBackgroundViewClass(PopoverBackgroundViewClass backgroundClass)
{
    m_backgroundClass = std::move(backgroundClass);
}

void PopoverController::presentPopoverFromRect(Rect rect, View& view, unsigned permittedArrowDirections, bool animated)
{
    Window* window = view.window();
    if (!window) {
        foundation::logError("PopoverController", "presenting from a view that is in no window");
        return;
    }
    // One popover at a time: the old one goes without a fade, so its content has had both
    // disappearance calls before the members are filled again.
    if (m_visible)
        takeOffScreen(false);
    // Converted once, here; the popover does not follow the view if it moves later.
    m_anchor = view.convertRect(rect, nullptr);
    m_permittedDirections = permittedArrowDirections;

    auto overlay = std::make_shared<PopoverOverlay>(window->bounds(), this);
    m_overlay = overlay;
    m_popoverView = overlay->addSubview(std::make_shared<View>());
    m_popoverView->setBackgroundColor(Color::clearColor());
    m_popoverView->setOpaque(false);
    m_backgroundView = m_popoverView->addSubview(m_backgroundClass.make({}));
    m_backgroundView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Added after the background so that the content lies on top of it.
    m_popoverView->addSubview(m_content->view());
    m_visible = true;
    // Works before the overlay joins the window, because the overlay was made with the window's
    // bounds. The frames are thus set before the content hears that it will appear.
    layout();

    m_content->beginAppearanceTransition(true, animated);
    window->addSubview(m_overlay);
    if (!animated) {
        m_content->endAppearanceTransition();
        return;
    }
    // Held weakly so that the fade does not keep the content alive; if it is gone by the end, the
    // closing call is dropped.
    std::weak_ptr<ViewController> content = m_content;
    m_popoverView->setAlpha(0);
    Animation::animate(fadeDuration, [box = m_popoverView] { box->setAlpha(1); }, [content](bool) {
        if (auto shown = content.lock())
            shown->endAppearanceTransition();
    });
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    if (m_visible)
        takeOffScreen(animated);
}

void PopoverController::touchedOutside()
{
    // The delegate may let go of this controller; nothing here runs after it is told.
    if (m_delegate && !m_delegate->popoverControllerShouldDismissPopover(this))
        return;
    // The controller's state is already cleared when the delegate is told, so isPopoverVisible()
    // is false there and a new popover can be presented from the call.
    takeOffScreen(true);
    if (m_delegate)
        m_delegate->popoverControllerDidDismissPopover(this);
}

View* PopoverController::passthroughHit(Point point) const
{
    Window* window = m_overlay ? m_overlay->window() : nullptr;
    if (!window)
        return nullptr;
    // Searched from the back, so where two pass-through views overlap the later one in the list
    // wins.
    for (auto it = m_passthroughViews.rbegin(); it != m_passthroughViews.rend(); ++it) {
        auto view = it->lock();
        if (!view || view->window() != window)
            continue;
        bool shown = true;
        // The hit test below starts at the view itself and cannot see a hidden or disabled
        // ancestor, so the chain above it is checked first.
        for (const View* up = view->superview(); up && shown; up = up->superview())
            shown = !up->isHidden() && up->isUserInteractionEnabled();
        if (!shown)
            continue;
        if (View* hit = view->hitTest(view->convertPointFromWindow(point)))
            return hit;
    }
    return nullptr;
}

// Needs an overlay, which it dereferences: callers check m_visible or are reached from an overlay
// that still has its owner. The members are emptied before the content is told, and the fade works
// only on its own copies, so it can finish after the controller is freed or shows another popover.
void PopoverController::takeOffScreen(bool animated)
{
    m_visible = false;
    m_arrowDirection = PopoverArrowDirectionUnknown;
    auto overlay = std::static_pointer_cast<PopoverOverlay>(std::move(m_overlay));
    overlay->release();
    m_popoverView.reset();
    m_backgroundView.reset();
    m_content->beginAppearanceTransition(false, animated);
    std::weak_ptr<ViewController> content = m_content;
    // Holds the overlay strongly, as m_overlay has just been emptied, and the content weakly. It
    // runs at once or when the fade ends.
    auto finish = [overlay, content](bool) {
        overlay->removeFromSuperview();
        if (auto gone = content.lock())
            gone->endAppearanceTransition();
    };
    if (!animated) {
        finish(true);
        return;
    }
    // The overlay stays until the fade ends but no longer takes touches.
    overlay->setUserInteractionEnabled(false);
    // m_popoverView is already reset, so the box is found as the overlay's first subview.
    auto box = overlay->subviews().empty() ? nullptr : overlay->subviews().front();
    Animation::animate(fadeDuration, [box] { if (box) box->setAlpha(0); }, finish);
}

void PopoverController::layout()
{
    const Rect window = m_overlay->bounds();
    // Margins wider than the window give an area of size zero instead of a negative one.
    const Rect area{window.minX() + m_layoutMargins.left, window.minY() + m_layoutMargins.top,
                    std::max(0.0, window.width() - m_layoutMargins.left - m_layoutMargins.right),
                    std::max(0.0, window.height() - m_layoutMargins.top - m_layoutMargins.bottom)};
    const EdgeInsets insets = m_backgroundClass.contentViewInsets;
    const Size box{m_contentSize.width + insets.left + insets.right,
                   m_contentSize.height + insets.top + insets.bottom};
    constexpr std::array order{PopoverArrowDirectionUp, PopoverArrowDirectionDown, PopoverArrowDirectionLeft,
                               PopoverArrowDirectionRight};
    std::optional<Placement> chosen;
    double chosenRoom = 0;
    // In a 1024 by 768 window with default sizes, an anchor 40 points square at (100, 300) has no
    // room below (340 + 509 is past 758) or above (300 - 509 is below 10). The frame to its right
    // spans x 140 to 489 and y 72 to 568, so Left is chosen.
    for (unsigned direction : order) {
        if (!(m_permittedDirections & direction))
            continue;
        Placement p = place(direction, m_anchor, area, box, m_backgroundClass);
        if (area.contains(p.frame)) {
            chosen = p;
            break;
        }
        const double room = roomFor(direction, m_anchor, area);
        // Remembers the roomiest side in case none fits; a tie keeps the earlier one, and a side
        // that fits replaces it.
        if (!chosen || room > chosenRoom) {
            chosen = p;
            chosenRoom = room;
        }
    }
    // Reached only when the permitted mask has none of the four direction bits.
    if (!chosen)
        chosen = place(PopoverArrowDirectionUp, m_anchor, area, box, m_backgroundClass);
    if (!area.contains(chosen->frame)) {
        // Too big for its side: inside the margins comes first, even over the anchor.
        Rect& f = chosen->frame;
        f = {clampInside(f.x(), f.width(), area.minX(), area.maxX()),
             clampInside(f.y(), f.height(), area.minY(), area.maxY()), f.width(), f.height()};
    }
    // Worked out after the last move of the frame, since the offset is measured from the frame's
    // final middle.
    chosen->arrowOffset = arrowOffset(*chosen, m_anchor, m_backgroundClass.arrowBase);

    m_arrowDirection = chosen->direction;
    m_popoverView->setFrame(chosen->frame);
    // The background and content are children of the box, so their frames start from its corner,
    // not the window's.
    m_backgroundView->setFrame({0, 0, chosen->frame.width(), chosen->frame.height()});
    m_backgroundView->setArrowDirection(chosen->direction);
    m_backgroundView->setArrowOffset(chosen->arrowOffset);
    m_content->view()->setFrame({chosen->contentOrigin, m_contentSize});
}

} // namespace ui
