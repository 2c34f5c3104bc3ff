/*
 * Moves pages in and out by setting the frames of their views along one axis, both for pages set
 * in code and for swipes. Either way the new page becomes a child, the appearance transitions
 * begin, and the clean-up is left to a closure that m_pending holds while a slide runs.
 * finishPending runs that closure early, so that a new transition or swipe starts from a settled
 * page. In a swipe, handlePan asks the data source for the neighbour and moves both pages with the
 * finger, then finishSwipe slides to the outcome and drops one of them.
 */
#include "platform/ui/PageViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/PageViewControllerDataSource.h"
#include "platform/ui/PageViewControllerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {
constexpr unsigned fillingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
}

PageViewController::PageViewController(PageViewControllerTransitionStyle style,
                                       PageViewControllerNavigationOrientation orientation)
    : m_style(style)
    , m_orientation(orientation)
    , m_pan(std::make_shared<PanGestureRecognizer>())
{
    m_pan->addTarget([this](GestureRecognizer&) { handlePan(); });
}

PageViewController::~PageViewController() = default;

void PageViewController::loadView()
{
    ViewController::loadView();
    // Pages waiting or leaving lie beside the bounds and must not be drawn there.
    view()->setClipsToBounds(true);
    view()->addGestureRecognizer(m_pan);
}

void PageViewController::viewDidLayoutSubviews()
{
    // During a swipe or a slide the page is meant to be off its resting place; putting it at 0
    // here would make it jump.
    if (!m_pages.empty() && !m_incoming && !m_pending)
        place(m_pages.front(), 0);
}

double PageViewController::along(Point p) const
{
    return m_orientation == PageViewControllerNavigationOrientation::Horizontal ? p.x : p.y;
}

Rect PageViewController::pageFrame(double offset) const
{
    Rect bounds = const_cast<PageViewController*>(this)->view()->bounds();
    return m_orientation == PageViewControllerNavigationOrientation::Horizontal ? bounds.offsetBy(offset, 0)
                                                                                : bounds.offsetBy(0, offset);
}

void PageViewController::place(const std::shared_ptr<ViewController>& page, double offset)
{
    page->view()->setFrame(pageFrame(offset));
}

// A controller still appearing counts as on screen, so its pages get their appearance calls too.
static bool isOnScreen(const ViewController& c)
{
    return c.appearanceState() == ViewController::AppearanceState::Appeared
        || c.appearanceState() == ViewController::AppearanceState::Appearing;
}

void PageViewController::finishPending()
{
    // The closure is moved out before it runs because it clears m_pending itself, which would
    // otherwise destroy the function being executed.
    if (auto pending = std::move(m_pending))
        pending();
}

void PageViewController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                            PageViewControllerNavigationDirection direction, bool animated,
                                            Completion completion)
{
    // Must come before m_pages is read: until a swipe's slide is settled, m_pages still holds the
    // page that is leaving.
    finishPending();
    auto next = controllers.empty() ? nullptr : controllers.front();
    auto old = m_pages.empty() ? nullptr : m_pages.front();
    // Nothing to change: an empty list leaves the shown page in place and reports false, while a
    // page already shown reports true.
    if (!next || next == old) {
        if (completion)
            completion(next != nullptr);
        return;
    }
    auto container = view();
    bool visible = isOnScreen(*this);
    addChildViewController(next);
    next->view()->setAutoresizingMask(fillingMask);
    place(next, 0);
    container->addSubview(next->view());
    // The value of visible is kept for the closure below, so that each transition begun here is
    // also ended, even if this controller's own state changes during the slide.
    if (visible) {
        next->beginAppearanceTransition(true, animated);
        if (old)
            old->beginAppearanceTransition(false, animated);
    }
    // From here on viewControllers() reports the new page, although the slide may not have started
    // yet.
    m_pages = {next};

    // Both finishPending and the end of the animation can call done. The flag is shared by the
    // copies of the closure, so the first call does the work and a later one returns at once.
    auto ran = std::make_shared<bool>(false);
    auto done = [this, ran, old, next, visible, completion = std::move(completion)](bool finished) {
        if (*ran)
            return;
        *ran = true;
        m_pending = nullptr;
        place(next, 0);
        if (old) {
            old->willMoveToParentViewController(nullptr);
            old->view()->removeFromSuperview();
            old->removeFromParentViewController();
        }
        if (visible) {
            if (old)
                old->endAppearanceTransition();
            next->endAppearanceTransition();
        }
        next->didMoveToParentViewController(this);
        if (completion)
            completion(finished);
    };
    // With no page to slide out, or no window to show it, the change is made at once and the
    // completion runs before this method returns.
    if (!animated || !old || !container->window()) {
        done(true);
        return;
    }
    double extent = along({container->bounds().width(), container->bounds().height()});
    double sign = direction == PageViewControllerNavigationDirection::Forward ? 1 : -1;
    // The new page starts just outside the bounds. Going forward in a width of 320, it slides from
    // 320 to 0 while the old one goes from 0 to -320.
    place(next, sign * extent);
    // Cutting the slide short still puts the new page in place, but its completion hears false.
    m_pending = [done] { done(false); };
    // done holds a bare this, so the animation's end may call it only while the controller still
    // exists.
    std::weak_ptr<ViewController> weak = weak_from_this();
    Animation::animate(
        transitionDuration, 0, AnimationCurve::EaseInOut,
        [&] {
            place(next, 0);
            place(old, -sign * extent);
        },
        [weak, done](bool) {
            if (weak.lock())
                done(true);
        });
}

// --- Swiping ---

void PageViewController::beginPage(const std::shared_ptr<ViewController>& page)
{
    // The new page has no position yet; handlePan places it right after this call. The transitions
    // begun here are ended, or first turned round, in finishSwipe.
    addChildViewController(page);
    page->view()->setAutoresizingMask(fillingMask);
    view()->addSubview(page->view());
    if (isOnScreen(*this)) {
        page->beginAppearanceTransition(true, true);
        m_pages.front()->beginAppearanceTransition(false, true);
    }
}

void PageViewController::handlePan()
{
    if (m_pages.empty())
        return;
    auto current = m_pages.front();
    double t = along(m_pan->translationInView(view().get()));
    switch (m_pan->state()) {
    case GestureRecognizerState::Began:
        // A slide still running is brought to its end first, so the swipe starts with one page at
        // rest.
        finishPending();
        m_pan->setTranslation({}, nullptr); // the page follows the finger from here, without a jump
        m_incoming = nullptr;
        m_swipeDirection = 0;
        break;
    case GestureRecognizerState::Changed: {
        // The first movement fixes the direction for the whole swipe, so the data source is asked
        // once. Turning back past the start does not bring in the page on the other side.
        if (m_swipeDirection == 0 && t != 0) {
            m_swipeDirection = t < 0 ? 1 : -1; // the finger moving back brings the next page
            if (m_dataSource)
                m_incoming = m_swipeDirection > 0 ? m_dataSource->viewControllerAfterViewController(*this, *current)
                                                  : m_dataSource->viewControllerBeforeViewController(*this, *current);
            if (m_incoming) {
                if (m_delegate)
                    m_delegate->willTransitionToViewControllers(*this, {m_incoming});
                beginPage(m_incoming);
            }
        }
        if (!m_incoming)
            break; // no page that way: the page stays put
        double extent = along({view()->bounds().width(), view()->bounds().height()});
        // The clamp stops the pages at the start and at one full extent. With an extent of 320 and
        // t = -100, the current page is at -100 and the next one at 220.
        double offset = m_swipeDirection > 0 ? std::clamp(t, -extent, 0.0) : std::clamp(t, 0.0, extent);
        place(current, offset);
        place(m_incoming, offset + m_swipeDirection * extent);
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
        double extent = along({view()->bounds().width(), view()->bounds().height()});
        double v = m_pan->state() == GestureRecognizerState::Ended ? along(m_pan->velocityInView(view().get())) : 0;
        double moved = -t * m_swipeDirection;     // how far towards the incoming page
        double flick = -v * m_swipeDirection;     // how fast towards it
        // With an extent of 320, a slow swipe must pass 160 points, while one at 400 points per
        // second completes after any length. After 200 points, a flick back at 350 gives flick =
        // -350 and the page returns. A cancelled pan never completes.
        bool completed = m_incoming && m_pan->state() == GestureRecognizerState::Ended
            && ((moved > extent / 2 && flick > -flickVelocity) || flick > flickVelocity);
        finishSwipe(completed);
        break;
    }
    default:
        break;
    }
}

void PageViewController::finishSwipe(bool completed)
{
    auto current = m_pages.front();
    // The swipe state is cleared before the slide; from then on m_pending marks the transition as
    // running.
    auto incoming = std::exchange(m_incoming, nullptr);
    int direction = std::exchange(m_swipeDirection, 0);
    if (!incoming) {
        place(current, 0);
        return;
    }
    bool visible = isOnScreen(*this);
    // beginPage announced the incoming page as appearing and the current one as disappearing.
    // Falling back reverses both before they are ended.
    if (!completed && visible) {
        incoming->beginAppearanceTransition(false, true);
        current->beginAppearanceTransition(true, true);
    }
    double extent = along({view()->bounds().width(), view()->bounds().height()});
    auto ran = std::make_shared<bool>(false);
    auto done = [this, ran, current, incoming, completed, visible] {
        if (*ran)
            return;
        *ran = true;
        m_pending = nullptr;
        auto& stays = completed ? incoming : current;
        auto& goes = completed ? current : incoming;
        place(stays, 0);
        goes->willMoveToParentViewController(nullptr);
        goes->view()->removeFromSuperview();
        goes->removeFromParentViewController();
        // m_pages changes only now, unlike in setViewControllers, because until the slide ends the
        // current page is still the one to report.
        m_pages = {stays};
        if (visible) {
            goes->endAppearanceTransition();
            stays->endAppearanceTransition();
        }
        // A page that fell back has already been removed, and the current one never left its
        // parent, so only a completed swipe has a move to confirm.
        if (completed)
            incoming->didMoveToParentViewController(this);
        // The page shown before the swipe is passed in both cases; completed tells whether it was
        // replaced.
        if (m_delegate)
            m_delegate->didFinishAnimating(*this, true, {current}, completed);
    };
    m_pending = done;
    std::weak_ptr<ViewController> weak = weak_from_this();
    Animation::animate(
        transitionDuration, 0, AnimationCurve::EaseOut,
        [&] {
            place(current, completed ? -direction * extent : 0);
            place(incoming, completed ? 0 : direction * extent);
        },
        [weak, done](bool) {
            if (weak.lock())
                done();
        });
}

} // namespace ui
