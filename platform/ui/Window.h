#pragma once
// The root of a view tree shown on screen: its root view controller, whether it is the key window,
// and the entry point of touches from a front end or the test driver. Main thread only.
// A window is made with std::make_shared; the application (or a test) keeps it.

#include "platform/ui/Event.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <functional>

namespace ui {

class ViewControllerBase;

class Window : public View {
public:
    explicit Window(Rect frame = {});
    ~Window() override;

    Window* window() const override { return const_cast<Window*>(this); }

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const { return s_keyWindow == this; }
    static Window* keyWindow() { return s_keyWindow; }

    // Installs the controller's view to fill the window (the old root's view leaves it).
    const std::shared_ptr<ViewControllerBase>& rootViewController() const { return m_rootViewController; }
    void setRootViewController(std::shared_ptr<ViewControllerBase> controller);

    // The way the window is turned. A landscape window has its portrait frame's width and height
    // swapped; the views filling it follow by their autoresizing.
    InterfaceOrientation interfaceOrientation() const { return m_orientation; }
    void setInterfaceOrientation(InterfaceOrientation orientation);
    static bool isLandscape(InterfaceOrientation orientation)
    {
        return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
    }

    // --- Touches, in window coordinates (front ends and the test driver) ---
    // Lays out, hit-tests and delivers touchesBegan; nullptr when nothing is under the point.
    std::shared_ptr<Touch> beginTouch(Point location);
    void moveTouch(const std::shared_ptr<Touch>& touch, Point location);
    void endTouch(const std::shared_ptr<Touch>& touch, Point location);
    void cancelTouch(const std::shared_ptr<Touch>& touch);
    // Mouse wheel notches at a point (desktop front end): offered to the view under the point and
    // then its ancestors that adopt ScrollWheelHandler, until one uses them. False when none did.
    bool scrollWheel(Point location, double steps);

    // Sees every touch phase before the touch's view does (gesture recognizers). Returning true
    // takes the touch from the view: it gets touchesCancelled once and no further phases.
    using TouchHook = std::function<bool(Touch& touch, const Event& event)>;
    void setTouchHook(TouchHook hook) { m_touchHook = std::move(hook); }

private:
    void deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase, Point location);

    std::shared_ptr<ViewControllerBase> m_rootViewController;
    InterfaceOrientation m_orientation = InterfaceOrientation::Portrait;
    TouchHook m_touchHook;
    std::vector<Touch*> m_touchesTakenFromView;

    static inline Window* s_keyWindow = nullptr;
};

} // namespace ui
