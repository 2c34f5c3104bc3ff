/*
 * Runs a stack of child view controllers: a push, pop or replacement first finishes a running
 * slide, then edits m_children and, when the top changes, hands the old and new top to
 * transition(). That installs the new view, refreshes the bar and either slides or jumps; its
 * closing step takes the old views out and sends the remaining callbacks. The closing step is
 * parked in m_pendingTransition during a slide, so the next stack change can run it early. The bar
 * is made in loadView, so code that needs it checks for it or loads the view first.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

namespace {
constexpr unsigned fillingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
}

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController, BarFactory makeBar)
    : m_makeBar(std::move(makeBar))
{
    // Just the parent link is made here; the root's view is installed by loadView.
    if (rootViewController) {
        addChildViewController(rootViewController);
        rootViewController->didMoveToParentViewController(this);
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView()
{
    ViewController::loadView();
    auto container = view();
    m_bar = m_makeBar ? m_makeBar() : nullptr;
    if (!m_bar)
        m_bar = std::make_shared<NavigationBar>();
    double width = container->bounds().width();
    // The bar needs its frame before contentFrame() runs below, which reads the bar's height. A
    // hidden bar is sized too, ready to be shown later.
    m_bar->setFrame({0, 0, width, m_bar->sizeThatFits({width, NavigationBar::DefaultHeight}).height});
    m_bar->setAutoresizingMask(AutoresizingFlexibleWidth);
    m_bar->setHidden(m_barHidden);
    container->addSubview(m_bar);
    if (ViewController* top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(contentFrame());
        topView->setAutoresizingMask(fillingMask);
        container->insertSubviewBelow(topView, m_bar.get());
    }
    updateNavigationBar();
}

ViewController* NavigationController::topViewController() const
{
    return m_children.empty() ? nullptr : m_children.back().get();
}

ViewController* NavigationController::visibleViewController() const
{
    if (ViewController* presented = presentedViewController())
        return presented;
    return topViewController();
}

NavigationBar* NavigationController::navigationBar()
{
    // Loading the view is what creates the bar, so a call made before the first display still gets
    // one.
    view();
    return m_bar.get();
}

void NavigationController::updateNavigationBar()
{
    if (!m_bar)
        return;
    ViewController* top = topViewController();
    m_bar->setItem(top ? top->navigationItem() : NavigationItem{});
}

void NavigationController::layoutContent()
{
    if (!isViewLoaded())
        return;
    // isViewLoaded() is asked before view() so that a layout pass does not load a screen's view
    // early.
    if (ViewController* top = topViewController(); top && top->isViewLoaded()
        && top->view()->superview() == m_view.get())
        top->view()->setFrame(contentFrame());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    m_barHidden = hidden;
    if (!isViewLoaded())
        return;
    // The bar shows or hides at once; just the screen's view is animated to its new frame. Before
    // the view is loaded the flag alone is kept, and loadView applies it.
    m_bar->setHidden(hidden);
    if (ViewController* top = topViewController(); top && top->isViewLoaded()) {
        auto topView = top->view();
        Rect frame = contentFrame();
        if (animated)
            Animation::animate(0.2, [&] { topView->setFrame(frame); });
        else
            topView->setFrame(frame);
    }
}

Rect NavigationController::contentFrame() const
{
    Rect bounds = m_view->bounds();
    if (m_barHidden)
        return bounds;
    // A 320 by 480 view with a 44-high bar leaves {0, 44, 320, 436} for the screen.
    double barHeight = m_bar ? m_bar->frame().height() : NavigationBar::DefaultHeight;
    return {bounds.x(), bounds.y() + barHeight, bounds.width(), bounds.height() - barHeight};
}

bool NavigationController::isOnScreen() const
{
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // A controller already on this stack is ignored, so a push cannot put it there twice.
    if (!controller || controller->parentViewController() == this)
        return;
    completePendingTransition();
    auto from = m_children.empty() ? nullptr : m_children.back();
    // Added before transition(), whose bar refresh reads the top of m_children.
    addChildViewController(controller);
    transition(from, controller, {}, Direction::Forward, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    completePendingTransition();
    if (m_children.size() < 2)
        return nullptr;
    auto popped = popToViewController(m_children[m_children.size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    completePendingTransition();
    if (m_children.empty())
        return {};
    return popToViewController(m_children.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* target,
                                                                                       bool animated)
{
    completePendingTransition();
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.get() == target; });
    // Nothing happens when the target is not on the stack or is already its top.
    if (it == m_children.end() || it + 1 == m_children.end())
        return {};
    // These copies, in order from the bottom up, keep the screens alive once they are off the
    // stack. They are taken first because the iterator must not be used after the removal.
    std::vector<std::shared_ptr<ViewController>> leaving(it + 1, m_children.end());
    auto from = m_children.back();
    auto to = *it;
    for (auto& c : leaving)
        c->willMoveToParentViewController(nullptr);
    for (auto& c : leaving)
        c->removeFromParentViewController();
    transition(from, to, leaving, Direction::Back, animated);
    return leaving;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated)
{
    completePendingTransition();
    std::erase(controllers, nullptr);
    auto from = m_children.empty() ? nullptr : m_children.back();
    auto to = controllers.empty() ? nullptr : controllers.back();
    // Must be read before m_children changes. From [A, B, C], setting [A, B] finds B and slides
    // back; setting [A, D] does not find D and slides forward.
    bool wasOnStack = std::find(m_children.begin(), m_children.end(), to) != m_children.end();

    std::vector<std::shared_ptr<ViewController>> leaving;
    for (auto& c : m_children)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            leaving.push_back(c);
    for (auto& c : leaving)
        c->willMoveToParentViewController(nullptr);
    for (auto& c : leaving)
        c->removeFromParentViewController();
    std::vector<std::shared_ptr<ViewController>> added;
    for (auto& c : controllers)
        if (c->parentViewController() != this) {
            addChildViewController(c);
            added.push_back(c);
        }
    // The parent links are in place by now; this gives the stack the caller's order.
    m_children = controllers;
    for (auto& c : added)
        if (c != to || from == to)
            c->didMoveToParentViewController(this); // the new top hears it when it has slid in

    if (to && from != to)
        transition(from, to, leaving, wasOnStack ? Direction::Back : Direction::Forward, animated);
    else if (!to && from && from->isViewLoaded())
        from->view()->removeFromSuperview();
    // transition() refreshes the bar itself, so this covers the paths that skip it: an emptied
    // stack, or the same top over changed screens below.
    if (!to || from == to)
        updateNavigationBar();
}

void NavigationController::completePendingTransition()
{
    // Moved to a local first: the closing step clears m_pendingTransition, which would otherwise
    // destroy the function while it runs.
    if (auto pending = std::move(m_pendingTransition))
        pending();
}

void NavigationController::transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                                      std::vector<std::shared_ptr<ViewController>> leaving, Direction direction,
                                      bool animated)
{
    auto container = view();
    bool onScreen = isOnScreen();
    Rect content = contentFrame();
    auto toView = to->view();
    toView->setAutoresizingMask(fillingMask);
    auto fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // A slide needs an old view installed in a container that is in a window; otherwise the change
    // is made at once.
    bool slides = animated && fromView && fromView->superview() == container.get() && container->window();
    double width = content.width();
    // At width 320 a push starts the new view at x 320 while the old one drifts to -96; a pop
    // starts the new view at -96 and sends the old one to 320.
    Rect toStart = slides ? content.offsetBy(direction == Direction::Forward ? width : -width * 0.3, 0) : content;
    toView->setFrame(toStart);
    // On a pop the returning view goes beneath the leaving one, which uncovers it while sliding
    // off; on a push the new view goes just below the bar and covers the old one.
    if (direction == Direction::Back && fromView && fromView->superview() == container.get())
        container->insertSubviewBelow(toView, fromView.get());
    else
        container->insertSubviewBelow(toView, m_bar.get());

    updateNavigationBar();

    bool pushed = direction == Direction::Forward;
    // The pending step and the animation's completion are copies of done that share this flag.
    // When a new push ends a slide early, the late completion returns here without clearing the
    // newer pending step.
    auto ran = std::make_shared<bool>(false);
    auto done = [this, ran, from, to, fromView, toView, leaving, content, onScreen, pushed] {
        if (*ran)
            return;
        *ran = true;
        m_pendingTransition = nullptr;
        toView->setFrame(content);
        if (fromView && fromView != toView && fromView->superview() == m_view.get())
            fromView->removeFromSuperview();
        for (auto& c : leaving)
            if (c->isViewLoaded() && c->view()->superview() == m_view.get())
                c->view()->removeFromSuperview();
        if (onScreen) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        // A pushed screen hears this after its appearance calls; one returned to by a pop was on
        // the stack already and is not told again.
        if (pushed)
            to->didMoveToParentViewController(this);
    };
    if (!slides) {
        done();
        return;
    }
    m_pendingTransition = done;
    Rect fromEnd = content.offsetBy(pushed ? -width * 0.3 : width, 0);
    // The completion may come after the controller is gone, so the weak reference is checked
    // before done uses this.
    auto keepAlive = weak_from_this();
    Animation::animate(transitionDuration, 0, AnimationCurve::EaseInOut,
                       [&] {
                           toView->setFrame(content);
                           fromView->setFrame(fromEnd);
                       },
                       [keepAlive, done](bool) {
                           if (keepAlive.lock())
                               done();
                       });
}

} // namespace ui
