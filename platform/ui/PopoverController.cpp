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

    void release() { m_owner = nullptr; }

    // Outside the box, a pass-through view under the touch takes it instead of the overlay.
    View* hitTest(Point point) override
    {
        View* hit = View::hitTest(point);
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

double clampInside(double origin, double length, double limit)
{
    const double margin = PopoverController::windowMargin;
    return std::max(margin, std::min(origin, limit - margin - length));
}

struct Placement {
    unsigned direction = PopoverArrowDirectionUp;
    Rect frame;
    Point contentOrigin;
    double arrowOffset = 0;
};

Placement place(unsigned direction, Rect anchor, Size window, Size box, const PopoverBackgroundViewClass& frame)
{
    const double arrow = frame.arrowHeight;
    const EdgeInsets insets = frame.contentViewInsets;
    Placement p;
    p.direction = direction;
    if (direction == PopoverArrowDirectionUp || direction == PopoverArrowDirectionDown) {
        const double w = box.width, h = box.height + arrow;
        const double x = clampInside(anchor.midX() - w / 2, w, window.width);
        const double y = direction == PopoverArrowDirectionUp ? anchor.maxY() : anchor.minY() - h;
        p.frame = {x, y, w, h};
        p.contentOrigin = {insets.left, insets.top + (direction == PopoverArrowDirectionUp ? arrow : 0)};
        p.arrowOffset = anchor.midX() - (x + w / 2);
    } else {
        const double w = box.width + arrow, h = box.height;
        const double y = clampInside(anchor.midY() - h / 2, h, window.height);
        const double x = direction == PopoverArrowDirectionLeft ? anchor.maxX() : anchor.minX() - w;
        p.frame = {x, y, w, h};
        p.contentOrigin = {insets.left + (direction == PopoverArrowDirectionLeft ? arrow : 0), insets.top};
        p.arrowOffset = anchor.midY() - (y + h / 2);
    }
    return p;
}

bool fits(const Placement& p, Size window)
{
    const double margin = PopoverController::windowMargin;
    return p.frame.minX() >= margin && p.frame.minY() >= margin && p.frame.maxX() <= window.width - margin
        && p.frame.maxY() <= window.height - margin;
}

} // namespace

PopoverController::PopoverController(std::shared_ptr<ViewController> contentViewController)
    : m_content(std::move(contentViewController))
{
}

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
    if (m_visible)
        takeOffScreen(false);
    m_anchor = view.convertRect(rect, nullptr);
    m_permittedDirections = permittedArrowDirections;

    auto overlay = std::make_shared<PopoverOverlay>(window->bounds(), this);
    m_overlay = overlay;
    m_popoverView = overlay->addSubview(std::make_shared<View>());
    m_popoverView->setBackgroundColor(Color::clearColor());
    m_popoverView->setOpaque(false);
    m_backgroundView = m_popoverView->addSubview(m_backgroundClass.make({}));
    m_backgroundView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    m_popoverView->addSubview(m_content->view());
    m_visible = true;
    layout();

    m_content->beginAppearanceTransition(true, animated);
    window->addSubview(m_overlay);
    if (!animated) {
        m_content->endAppearanceTransition();
        return;
    }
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
    takeOffScreen(true);
    if (m_delegate)
        m_delegate->popoverControllerDidDismissPopover(this);
}

View* PopoverController::passthroughHit(Point point) const
{
    Window* window = m_overlay ? m_overlay->window() : nullptr;
    if (!window)
        return nullptr;
    for (auto it = m_passthroughViews.rbegin(); it != m_passthroughViews.rend(); ++it) {
        auto view = it->lock();
        if (!view || view->window() != window)
            continue;
        bool shown = true;
        for (const View* up = view->superview(); up && shown; up = up->superview())
            shown = !up->isHidden() && up->isUserInteractionEnabled();
        if (!shown)
            continue;
        if (View* hit = view->hitTest(view->convertPointFromWindow(point)))
            return hit;
    }
    return nullptr;
}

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
    auto box = overlay->subviews().empty() ? nullptr : overlay->subviews().front();
    Animation::animate(fadeDuration, [box] { if (box) box->setAlpha(0); }, finish);
}

void PopoverController::layout()
{
    const Size window = m_overlay->bounds().size;
    const EdgeInsets insets = m_backgroundClass.contentViewInsets;
    const Size box{m_contentSize.width + insets.left + insets.right,
                   m_contentSize.height + insets.top + insets.bottom};
    constexpr std::array order{PopoverArrowDirectionUp, PopoverArrowDirectionDown, PopoverArrowDirectionLeft,
                               PopoverArrowDirectionRight};
    std::optional<Placement> chosen;
    for (unsigned direction : order) {
        if (!(m_permittedDirections & direction))
            continue;
        Placement p = place(direction, m_anchor, window, box, m_backgroundClass);
        if (!chosen)
            chosen = p;
        if (fits(p, window)) {
            chosen = p;
            break;
        }
    }
    if (!chosen)
        chosen = place(PopoverArrowDirectionUp, m_anchor, window, box, m_backgroundClass);
    if (!fits(*chosen, window)) {
        Rect& f = chosen->frame;
        f = {f.x(), clampInside(f.y(), f.height(), window.height), f.width(), f.height()};
    }

    m_arrowDirection = chosen->direction;
    m_popoverView->setFrame(chosen->frame);
    m_backgroundView->setFrame({0, 0, chosen->frame.width(), chosen->frame.height()});
    m_backgroundView->setArrowDirection(chosen->direction);
    m_backgroundView->setArrowOffset(chosen->arrowOffset);
    m_content->view()->setFrame({chosen->contentOrigin, m_contentSize});
}

} // namespace ui
