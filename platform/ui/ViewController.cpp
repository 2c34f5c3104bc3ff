/*
 * Carries a controller through view loading, appearance, containment and modal presentation. The
 * view is made when view() is first called, and an accepted begin of a transition forces that
 * load. Begin and end move m_appearance and then pass to the children, so a begin needs its
 * matching end before the did-method runs. Modal calls go to the outermost ancestor, which owns
 * the presented controller through m_presented while that one points back through m_presenting.
 * Presenting and dismissing share one shape: begin both transitions, slide or not, then settle
 * views, links and ends in a single closure.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// The key window comes first because its bounds follow a turned orientation; the screen is the
// fallback before any window is key.
Rect defaultViewFrame()
{
    if (Window* window = Window::keyWindow())
        return window->bounds();
    return Screen::main().bounds();
}

constexpr unsigned fillingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;

} // namespace

ViewController::ViewController(std::string nibName)
    : m_nibName(std::move(nibName))
{
}

// Children, the presented controller and the view can outlive this object through other shared
// owners, so their plain pointers back to it are cleared here.
ViewController::~ViewController()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented) {
        m_presented->m_presenting = nullptr;
        // Asking isViewLoaded first avoids loading a view just to remove it.
        if (m_presented->isViewLoaded())
            m_presented->m_view->removeFromSuperview();
    }
    if (m_view && m_view->controller() == this)
        m_view->setController(nullptr);
}

// --- The view ---

std::shared_ptr<View> ViewController::view()
{
    // m_view is set before viewDidLoad runs, so that hook can call view() freely. A loadView
    // override must not call it before installing a view, since m_view is still null and loadView
    // would be entered again.
    if (!m_view) {
        loadView();
        // Covers an override of loadView that returns without installing a view; callers get a
        // non-null view either way.
        if (!m_view)
            setView(std::make_shared<View>(defaultViewFrame()));
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    // The old view is detached only if it still names this controller, as it may have been handed
    // to another one meanwhile.
    if (m_view && m_view->controller() == this)
        m_view->setController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setController(this);
}

void ViewController::loadView()
{
    if (!m_nibName.empty()) {
        auto views = Nib::load(m_nibName, this);
        // The layout's builder receives this controller and may already have called setView; then
        // the returned views are not used. A layout that yields no view falls through to the plain
        // one below.
        if (!m_view && !views.empty())
            setView(views.front());
        if (m_view)
            return;
    }
    auto view = std::make_shared<View>(defaultViewFrame());
    view->setAutoresizingMask(fillingMask);
    setView(std::move(view));
}

Responder* ViewController::nextResponder() const
{
    // Does not load the view: before loading, or while the view has no superview, the responder
    // chain ends here.
    return m_view ? m_view->superview() : nullptr;
}

// --- Appearance ---

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    // A repeated begin is dropped, but a reversal is accepted: begin(false) during Appearing moves
    // to Disappearing, and the interrupted appearance never gets its viewDidAppear. The test comes
    // before view(), so telling a controller that was never shown to disappear loads nothing.
    bool already = isAppearing
        ? m_appearance == AppearanceState::Appearing || m_appearance == AppearanceState::Appeared
        : m_appearance == AppearanceState::Disappearing || m_appearance == AppearanceState::Disappeared;
    if (already)
        return;
    // A hook may drop the last owner of this controller; the local reference keeps it alive until
    // the method returns. lock() gives null instead of throwing when no shared_ptr owns the
    // object.
    auto keepAlive = weak_from_this().lock();
    // Loading here puts viewDidLoad before viewWillAppear, and forwardBegin needs m_view to tell
    // which children lie inside it.
    view();
    m_appearance = isAppearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
    m_transitionAnimated = animated;
    if (isAppearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    forwardBegin(isAppearing, animated);
}

void ViewController::endAppearanceTransition()
{
    auto keepAlive = weak_from_this().lock();
    // The state alone chooses the did-method, and it is updated before the hook so the hook reads
    // the settled value. The animated flag is the one stored by the begin.
    if (m_appearance == AppearanceState::Appearing) {
        m_appearance = AppearanceState::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == AppearanceState::Disappearing) {
        m_appearance = AppearanceState::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    forwardEnd();
}

bool ViewController::isInMyView(const ViewController& child) const
{
    // Neither view is loaded for the test; a child without a view counts as outside and gets no
    // begin.
    return m_view && child.m_view && child.m_view->isDescendantOf(m_view.get());
}

void ViewController::forwardBegin(bool isAppearing, bool animated)
{
    auto children = m_children; // a hook may change the family
    for (auto& child : children)
        if (isInMyView(*child))
            child->beginAppearanceTransition(isAppearing, animated);
}

// Selects children by state and not by isInMyView, so a child whose view was moved out between
// begin and end still gets its end.
void ViewController::forwardEnd()
{
    // Only the children that are on the same way: one a container is bringing in on its own
    // (appearing while the container disappears) ends when the container says so.
    auto pending = m_appearance == AppearanceState::Appeared ? AppearanceState::Appearing
                                                             : AppearanceState::Disappearing;
    auto children = m_children;
    for (auto& child : children)
        if (child->m_appearance == pending)
            child->endAppearanceTransition();
}

// --- Children ---

void ViewController::addChildViewController(std::shared_ptr<ViewController> child)
{
    if (!child || child->m_parent == this)
        return;
    // The walk starts at this controller, so adding it to itself is refused too. If A contains B,
    // B->addChildViewController(A) visits B, then A, and stops.
    for (ViewController* p = this; p; p = p->m_parent)
        if (p == child.get())
            return; // a controller cannot become its own descendant
    // Must run while m_parent still names the old parent, whose list is erased through it. The
    // by-value argument keeps the child alive in between.
    if (child->m_parent)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    // The parent's list may hold the last reference; without this one the erase could destroy the
    // object before m_parent is written.
    auto keepAlive = weak_from_this().lock();
    std::erase_if(m_parent->m_children, [&](auto& c) { return c.get() == this; });
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller does not find itself.
    for (ViewController* p = m_parent; p; p = p->m_parent)
        if (auto* navigation = dynamic_cast<NavigationController*>(p))
            return navigation;
    return nullptr;
}

NavigationItem& ViewController::navigationItem()
{
    if (!m_navigationItem) {
        m_navigationItem = std::make_unique<NavigationItem>();
        // The parent is looked up when a change happens, so an item filled in before the
        // controller is pushed works too. Only a direct navigation parent showing this controller
        // on top is refreshed.
        m_navigationItem->setChangeHandler([this] {
            if (auto* navigation = dynamic_cast<NavigationController*>(m_parent);
                navigation && navigation->topViewController() == this)
                navigation->updateNavigationBar();
        });
    }
    return *m_navigationItem;
}

// --- Orientation and status bar ---

InterfaceOrientation ViewController::orientationForPresentation(const ViewController& controller,
                                                                InterfaceOrientation current)
{
    // Tries the current orientation, then the preferred one, then the fixed list. With a portrait
    // window and a controller that supports only LandscapeLeft but prefers Portrait, the first two
    // tests fail and the list yields LandscapeLeft, with a log entry.
    unsigned supported = controller.supportedInterfaceOrientations();
    if (supported & maskOf(current))
        return current;
    InterfaceOrientation preferred = controller.preferredInterfaceOrientationForPresentation();
    if (supported & maskOf(preferred))
        return preferred;
    // List order breaks ties: when both landscapes are supported, LandscapeRight wins.
    for (auto candidate : {InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown,
                           InterfaceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft})
        if (supported & maskOf(candidate)) {
            foundation::logError("presentViewController",
                                 "the preferred orientation for presentation is not a supported one; "
                                 "showing the first supported orientation");
            return candidate;
        }
    foundation::logError("presentViewController", "the controller supports no orientation; not turning");
    // Returning the current orientation makes finishPresentation see no difference, so the
    // presentation goes on without a turn.
    return current;
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    const ViewController* front = outermost();
    if (front->m_presented)
        return; // something presented over it decides
    // A presented controller passes by its m_presenting link alone; any other needs a loaded view
    // in a window.
    if (!front->m_presenting && !(front->m_view && front->m_view->window()))
        return; // not on screen
    Application::shared().setStatusBarHidden(prefersStatusBarHidden());
}

// --- Modal presentation ---

ViewController* ViewController::outermost()
{
    // Modal links are kept on the root of the containment tree, so any descendant finds the same
    // presentation through this walk.
    ViewController* c = this;
    while (c->m_parent)
        c = c->m_parent;
    return c;
}

const ViewController* ViewController::outermost() const
{
    return const_cast<ViewController*>(this)->outermost();
}

ViewController* ViewController::presentedViewController() const
{
    return outermost()->m_presented.get();
}

ViewController* ViewController::presentingViewController() const
{
    return outermost()->m_presenting;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    ViewController* host = outermost();
    if (!controller || controller.get() == host)
        return;
    if (host->m_presented || controller->m_presenting || controller->m_parent) {
        foundation::logError("presentViewController", "the presenter already presents a controller, or the "
                                                      "controller is shown elsewhere");
        return;
    }
    // Both links are set before any view loads or hook runs, so a nested present call from a hook
    // meets the refusal above.
    host->m_presented = controller;
    controller->m_presenting = host;
    host->finishPresentation(controller, animated, std::move(completion));
}

void ViewController::finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                                        std::function<void()> completion)
{
    Window* window = isViewLoaded() ? m_view->window() : nullptr;
    if (window) {
        // The turn comes before the frame is measured, so a 320x480 window turned to landscape
        // gives a 480x320 frame. m_turnedFrom stays empty when nothing turned, and the dismissal
        // then leaves the window alone.
        InterfaceOrientation current = window->interfaceOrientation();
        InterfaceOrientation shown = orientationForPresentation(*presented, current);
        if (shown != current) {
            presented->m_turnedFrom = current;
            window->setInterfaceOrientation(shown);
        }
    }
    Rect frame = window ? window->bounds() : isViewLoaded() ? m_view->bounds() : defaultViewFrame();
    auto view = presented->view();
    view->setAutoresizingMask(fillingMask);
    presented->m_beingPresented = true;
    presented->beginAppearanceTransition(true, animated);
    beginAppearanceTransition(false, animated);

    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    // The closure owns the presented controller but holds the presenter weakly, so a slide does
    // not prolong the presenter's life and the presented side still finishes without it.
    auto done = [weakSelf, presented, completion = std::move(completion)](bool) {
        presented->m_beingPresented = false;
        auto self = weakSelf.lock();
        // Covering waits for the end of the slide, because the presenter's view must stay visible
        // beneath the moving one.
        if (self)
            self->coverView();
        presented->endAppearanceTransition();
        if (self)
            self->endAppearanceTransition();
        presented->setNeedsStatusBarAppearanceUpdate();
        if (completion)
            completion();
    };
    // A slide starts one full height lower: in a 480-high window the view goes from y 480 to y 0.
    // Otherwise the closure runs before this method returns.
    bool slides = animated && window;
    view->setFrame(slides ? frame.offsetBy(0, frame.height()) : frame);
    if (window)
        window->addSubview(view);
    if (slides)
        Animation::animate(modalTransitionDuration, 0, AnimationCurve::EaseInOut, [&] { view->setFrame(frame); },
                           std::move(done));
    else
        done(true);
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController* host = outermost();
    // If A presents B and B presents C, a call on B dismisses C, while a call on C finds nothing
    // presented and goes to its presenter B.
    if (!host->m_presented)
        host = host->m_presenting;
    // With nothing to dismiss the completion still runs, unlike a refused presentation.
    if (!host || !host->m_presented) {
        if (completion)
            completion();
        return;
    }
    host->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    auto presented = m_presented;
    // A second request during the slide is dropped together with its completion.
    if (presented->m_beingDismissed)
        return;
    if (presented->m_presented)
        presented->dismissPresented(false, {}); // whatever sits above goes first
    presented->m_beingDismissed = true;
    auto view = presented->view();
    Window* window = view->window();
    presented->beginAppearanceTransition(false, animated);
    beginAppearanceTransition(true, animated);
    // The presenter's view returns before the slide so that it shows behind the departing one.
    uncoverView();

    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    std::weak_ptr<View> weakWindow = window ? window->sharedView() : nullptr;
    auto done = [weakSelf, weakWindow, presented, completion = std::move(completion)](bool) {
        presented->view()->removeFromSuperview();
        // The view is already out, so turning the window back does not resize it. The exchange
        // empties m_turnedFrom, so a later presentation that needs no turn cannot restore an old
        // orientation.
        if (auto turnedFrom = std::exchange(presented->m_turnedFrom, std::nullopt))
            if (auto window = std::dynamic_pointer_cast<Window>(weakWindow.lock()))
                window->setInterfaceOrientation(*turnedFrom);
        presented->m_beingDismissed = false;
        // Both links are cleared before the end hooks and the completion, which may therefore
        // present again, even this same controller.
        presented->m_presenting = nullptr;
        auto self = weakSelf.lock();
        if (self && self->m_presented == presented)
            self->m_presented.reset();
        presented->endAppearanceTransition();
        if (self) {
            self->endAppearanceTransition();
            self->setNeedsStatusBarAppearanceUpdate();
        }
        if (completion)
            completion();
    };
    if (animated && window) {
        Rect frame = view->frame();
        Animation::animate(modalTransitionDuration, 0, AnimationCurve::EaseInOut,
                           [&] { view->setFrame(frame.offsetBy(0, frame.height())); }, std::move(done));
    } else {
        done(true);
    }
}

// The presenter's view leaves the window while it is covered: nothing under a full-screen
// presentation is drawn, touched or read as the screen's text.
void ViewController::coverView()
{
    View* superview = m_view ? m_view->superview() : nullptr;
    if (!superview)
        return;
    m_coveredSuperview = superview->sharedView();
    const auto& siblings = superview->subviews();
    // The index must be found before the removal, while the view is still among its siblings.
    m_coveredIndex = std::size_t(std::find(siblings.begin(), siblings.end(), m_view) - siblings.begin());
    m_view->removeFromSuperview();
}

void ViewController::uncoverView()
{
    auto superview = m_coveredSuperview.lock();
    m_coveredSuperview.reset();
    // A view that has found another superview meanwhile is left there. The clamp handles a list
    // that shrank: a stored index of 3 with one subview left inserts at 1, the end.
    if (superview && m_view && !m_view->superview())
        superview->insertSubview(m_view, std::min(m_coveredIndex, superview->subviews().size()));
}

} // namespace ui
