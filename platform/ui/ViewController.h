#pragma once
// A screen or part of one: owns its root view (made on first use by loadView, then viewDidLoad),
// hears its appearance (will/did appear and disappear, driven by the window and by containers
// through begin/endAppearanceTransition), owns its child controllers and the controller it
// presents modally. Main thread only.
//
// Controllers are made with std::make_shared. A parent owns its children, a presenter what it
// presents, a navigation controller its stack; the way back up (parentViewController,
// presentingViewController) is a plain pointer that the owner clears when it lets go.
// Appearance calls reach the children whose views lie inside this controller's view; each
// controller ignores a begin that would repeat its state and an end without a begin.

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class View;

// Edges of the screen a controller's view may reach under bars (bit values as the platform's).
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1 << 0,
    RectEdgeLeft = 1 << 1,
    RectEdgeBottom = 1 << 2,
    RectEdgeRight = 1 << 3,
    RectEdgeAll = RectEdgeTop | RectEdgeLeft | RectEdgeBottom | RectEdgeRight,
};

class ViewController : public ViewControllerBase, public std::enable_shared_from_this<ViewController> {
public:
    // With a layout name, loadView builds the view from that registered interface layout (ui::Nib).
    explicit ViewController(std::string nibName = {});
    ~ViewController() override;

    const std::string& nibName() const { return m_nibName; }

    // --- The view ---
    // Loads the view on first use (loadView, then viewDidLoad).
    std::shared_ptr<View> view() override;
    bool isViewLoaded() const { return m_view != nullptr; }
    // Installs a view made elsewhere (an interface file's builder); no viewDidLoad.
    void setView(std::shared_ptr<View> view);
    // Makes the root view: the named layout's (its builder may set the view through setView, else
    // its first top-level view is taken), or else a plain view the size of the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}

    const std::string& title() const { return m_title; }
    virtual void setTitle(std::string title) { m_title = std::move(title); }

    // How the view lies under bars. Kept for screens that set them: bars here never overlap a
    // controller's view (a navigation bar that shows pushes the screen down), so nothing changes.
    bool automaticallyAdjustsScrollViewInsets() const { return m_adjustsScrollViewInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { m_adjustsScrollViewInsets = adjusts; }
    unsigned edgesForExtendedLayout() const { return m_extendedEdges; }
    void setEdgesForExtendedLayout(unsigned edges) { m_extendedEdges = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return m_extendedIncludesOpaqueBars; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { m_extendedIncludesOpaqueBars = includes; }

    // --- Appearance ---
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    AppearanceState appearanceState() const { return m_appearance; }
    void beginAppearanceTransition(bool isAppearing, bool animated) override;
    void endAppearanceTransition() override;

    // --- Children ---
    ViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    // Takes the child from any former parent; calls willMoveToParentViewController(this). The
    // container then adds the child's view and calls didMoveToParentViewController(this).
    void addChildViewController(std::shared_ptr<ViewController> child);
    // Leaves the parent and calls didMoveToParentViewController(nullptr); the container calls
    // willMoveToParentViewController(nullptr) before and removes the view itself.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) {}
    virtual void didMoveToParentViewController(ViewController* parent) {}
    // The nearest navigation controller among the ancestors.
    NavigationController* navigationController() const;
    // What the navigation bar shows while this controller is the top of its navigation controller.
    NavigationItem& navigationItem();

    // --- Modal presentation ---
    // The outermost ancestor presents: the controller's view covers the window (sliding up when
    // animated) and the presenter's view leaves it until the dismissal. A presenter that already
    // presents something refuses (logged) and the completion is not called.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller (or its outermost ancestor) presents, else the presentation
    // this controller belongs to, together with anything presented above it.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }

    // --- Orientation ---
    // A presented controller that does not support the window's orientation turns the window to
    // its preferred orientation for presentation (to its first supported one, logged, when it
    // does not support the one it prefers); the window turns back when it is dismissed.
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const
    {
        return InterfaceOrientation::Portrait;
    }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const
    {
        return orientation == InterfaceOrientation::Portrait;
    }

    // The orientation a controller is shown in when presented while the window has `current`.
    static InterfaceOrientation orientationForPresentation(const ViewController& controller,
                                                           InterfaceOrientation current);

    // --- Status bar ---
    // Asked when a presentation or dismissal ends, for the controller then in front.
    virtual bool prefersStatusBarHidden() const { return false; }
    // Applies prefersStatusBarHidden to the application's status bar when this controller's
    // presentation is the one in front.
    void setNeedsStatusBarAppearanceUpdate();

    virtual void didReceiveMemoryWarning() {}

    // Touches the view leaves unhandled go on to the view's superview.
    Responder* nextResponder() const override;

    // How long the slide of an animated modal presentation or dismissal takes.
    static constexpr double modalTransitionDuration = 0.3;

private:
    friend class NavigationController; // orders the stack it keeps as children

    ViewController* outermost();
    const ViewController* outermost() const;
    bool isInMyView(const ViewController& child) const;
    void forwardBegin(bool isAppearing, bool animated);
    void forwardEnd();
    void finishPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
                            std::function<void()> completion);
    void dismissPresented(bool animated, std::function<void()> completion);
    void coverView();
    void uncoverView();

    std::string m_nibName;
    std::shared_ptr<View> m_view;
    std::string m_title;
    bool m_adjustsScrollViewInsets = true;
    unsigned m_extendedEdges = RectEdgeAll;
    bool m_extendedIncludesOpaqueBars = false;
    AppearanceState m_appearance = AppearanceState::Disappeared;
    bool m_transitionAnimated = false;
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    ViewController* m_presenting = nullptr;
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    // Where this presenter's view stood before a presentation covered it.
    std::weak_ptr<View> m_coveredSuperview;
    std::size_t m_coveredIndex = 0;
    // The window's orientation before this controller's presentation turned it.
    std::optional<InterfaceOrientation> m_turnedFrom;
    std::unique_ptr<NavigationItem> m_navigationItem;
};

} // namespace ui
