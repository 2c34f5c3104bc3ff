/*
 * Hosts the root controller's view, tracks the key window and the orientation, and turns points
 * into touches for views. beginTouch binds a Touch to the view it hits; later phases go through
 * deliver to that same view wherever the finger is, unless the touch hook claims the touch.
 * Showing the window and swapping its root controller both drive the controller's begin and end
 * appearance calls.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollWheelHandler.h"
#include "platform/ui/ViewControllerBase.h"

#include <algorithm>

namespace ui {

namespace {
double nowSeconds()
{
    return foundation::Clock::now().timeIntervalSince1970();
}
} // namespace

Window::Window(Rect frame)
    : View(frame)
{
    setHidden(true); // shown by makeKeyAndVisible, as the platform's windows are
    setTouchHook(&GestureRecognizer::routeTouch);
    Keyboard::install();
}

Window::~Window()
{
    // s_keyWindow is a plain pointer, so it must not outlast its window; another window that
    // became key since is left in place.
    if (s_keyWindow == this)
        s_keyWindow = nullptr;
}

void Window::makeKeyAndVisible()
{
    makeKeyWindow();
    // Appearance calls are made only on the change from hidden to visible, so calling this again
    // just makes the window key.
    if (isHidden()) {
        setHidden(false);
        if (m_rootViewController) {
            m_rootViewController->beginAppearanceTransition(true, false);
            m_rootViewController->endAppearanceTransition();
        }
    }
}

void Window::makeKeyWindow()
{
    s_keyWindow = this;
}

void Window::setRootViewController(std::shared_ptr<ViewControllerBase> controller)
{
    if (controller == m_rootViewController)
        return;
    // Moving the old controller into a local empties the member while its hooks run and keeps it
    // alive through its end call.
    auto old = std::move(m_rootViewController);
    bool visible = !isHidden();
    if (old) {
        if (visible)
            old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        if (visible)
            old->endAppearanceTransition();
    }
    m_rootViewController = std::move(controller);
    if (!m_rootViewController)
        return;
    auto view = m_rootViewController->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // In a hidden window no appearance calls are made here; makeKeyAndVisible makes them when the
    // window is shown.
    if (visible)
        m_rootViewController->beginAppearanceTransition(true, false);
    addSubview(view);
    if (visible)
        m_rootViewController->endAppearanceTransition();
}

void Window::setInterfaceOrientation(InterfaceOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    // Only a change between portrait and landscape swaps the sides, so 320x480 becomes 480x320,
    // while turning from one landscape to the other keeps the frame.
    bool swap = isLandscape(orientation) != isLandscape(m_orientation);
    m_orientation = orientation;
    if (swap) {
        Rect f = frame();
        setFrame({f.x(), f.y(), f.height(), f.width()});
    }
}

std::shared_ptr<Touch> Window::beginTouch(Point location)
{
    // Pending layout is settled first so that the hit test sees current frames.
    layoutIfNeeded();
    View* hit = hitTest(convertPointFromWindow(location));
    std::shared_ptr<View> target = hit ? hit->sharedView() : nullptr;
    // A miss returns null, which the move, end and cancel calls accept and ignore.
    if (!target)
        return nullptr;
    auto touch = std::make_shared<Touch>(std::move(target), this, location, nowSeconds());
    deliver(touch, TouchPhase::Began, location);
    return touch;
}

void Window::moveTouch(const std::shared_ptr<Touch>& touch, Point location)
{
    if (touch)
        deliver(touch, TouchPhase::Moved, location);
}

void Window::endTouch(const std::shared_ptr<Touch>& touch, Point location)
{
    if (touch)
        deliver(touch, TouchPhase::Ended, location);
}

void Window::cancelTouch(const std::shared_ptr<Touch>& touch)
{
    if (touch)
        deliver(touch, TouchPhase::Cancelled, touch->locationInView(nullptr));
}

bool Window::scrollWheel(Point location, double steps)
{
    layoutIfNeeded();
    // Climbs from the hit view until a handler accepts; one that returns false passes the wheel to
    // the next handler above. Each gets the point in its own coordinates.
    for (View* view = hitTest(convertPointFromWindow(location)); view; view = view->superview())
        if (auto* handler = dynamic_cast<ScrollWheelHandler*>(view))
            if (handler->scrollWheel(view->convertPointFromWindow(location), steps))
                return true;
    return false;
}

void Window::deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase, Point location)
{
    // A beginning touch was just built with this location and time.
    if (phase != TouchPhase::Began)
        touch->update(phase, location, nowSeconds());
    TouchSet touches{touch};
    Event event(touch->timestamp(), touches);
    auto taken = [&] {
        return std::find(m_touchesTakenFromView.begin(), m_touchesTakenFromView.end(), touch.get())
            != m_touchesTakenFromView.end();
    };
    // Read before the hook, whose answer counts only for a touch not yet taken. The hook stands
    // before this test in the condition, so it goes on seeing touches it has already claimed.
    bool wasTaken = taken();
    if (m_touchHook && m_touchHook(*touch, event) && !wasTaken) {
        m_touchesTakenFromView.push_back(touch.get());
        // A view that has seen the touch begin must hear that it is over; one whose touch is
        // claimed at Began has heard nothing, so it gets no cancel.
        if (phase != TouchPhase::Began)
            touch->view()->touchesCancelled(touches, event);
    }
    if (!taken()) {
        View* view = touch->view();
        switch (phase) {
        case TouchPhase::Began: view->touchesBegan(touches, event); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: view->touchesMoved(touches, event); break;
        case TouchPhase::Ended: view->touchesEnded(touches, event); break;
        case TouchPhase::Cancelled: view->touchesCancelled(touches, event); break;
        }
    }
    // Entries are compared by address, so a finished touch must leave the list or a new one at the
    // same address would count as taken.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        std::erase(m_touchesTakenFromView, touch.get());
}

} // namespace ui
