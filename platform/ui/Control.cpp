/*
 * Turns touches into control state and control events, and runs the actions registered for them.
 * Each touch handler updates the inside flag, calls the tracking hooks, sets the highlight and
 * then sends one combined set of event bits, so actions see the new state. The state setters
 * ignore unchanged values and otherwise call stateDidChange before asking for a redraw. While the
 * control is disabled, touches go to View's handlers instead and send no events from here.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {
// A finger that strays this far outside still counts as inside, as on the platform.
constexpr double TrackingSlop = 70;
} // namespace

Control::Control(Rect frame)
    : View(frame)
{
    setOpaque(false);
}

void Control::addTarget(const void* target, Action action, unsigned events)
{
    m_actions.push_back({target, {}, false, std::move(action), events});
}

void Control::addTarget(std::weak_ptr<const void> target, Action action, unsigned events)
{
    // The address is kept only for comparison in removeTarget. A target that has already gone is
    // stored with a null identity, and its action never runs because the lock fails.
    const void* identity = target.lock().get();
    m_actions.push_back({identity, std::move(target), true, std::move(action), events});
}

foundation::ScopedDelegation Control::addScopedTarget(const std::shared_ptr<Control>& control, const void* target,
                                                      Action action, unsigned events)
{
    control->addTarget(target, std::move(action), events);
    // The handle removes the target's actions for all events, including those added to this
    // control by separate addTarget calls.
    return foundation::ScopedDelegation(control, [target](Control& alive) { alive.removeTarget(target); });
}

void Control::removeTarget(const void* target, unsigned events)
{
    // Only the given bits are cleared, so an entry for touch-up inside and outside (0xC0) that
    // loses inside (0x40) stays registered for outside (0x80).
    for (auto& entry : m_actions)
        if (!target || entry.identity == target)
            entry.events &= ~events;
    std::erase_if(m_actions, [](const TargetAction& e) { return e.events == 0; });
}

bool Control::hasActionsForControlEvents(unsigned events) const
{
    for (const auto& entry : m_actions)
        if (entry.events & events)
            return true;
    return false;
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // An action may remove targets or free the control (a screen closing): work on a copy.
    auto keepAlive = sharedView();
    auto actions = m_actions;
    // An entry runs once per send even when several of its bits match, as with touch down and its
    // repeat on a double tap.
    for (const auto& entry : actions) {
        if (!(entry.events & events) || !entry.action)
            continue;
        if (entry.checksWeak) {
            // The lock is held until the action returns, so the target cannot be destroyed during
            // its own action.
            auto target = entry.weak.lock();
            if (!target)
                continue;
            entry.action(*this);
        } else {
            entry.action(*this);
        }
    }
}

unsigned Control::state() const
{
    unsigned s = ControlStateNormal;
    if (m_highlighted)
        s |= ControlStateHighlighted;
    if (!m_enabled)
        s |= ControlStateDisabled;
    if (m_selected)
        s |= ControlStateSelected;
    return s;
}

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Written directly rather than through setHighlighted, so that stateDidChange is called once
    // for both changes.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

bool Control::inTrackingArea(const Touch& touch) const
{
    // A negative inset enlarges the bounds: a control 100 wide accepts x from -70 to 170.
    return bounds().insetBy(-TrackingSlop, -TrackingSlop).contains(touch.locationInView(this));
}

void Control::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (!m_enabled) {
        View::touchesBegan(touches, event);
        return;
    }
    const Touch& touch = *touches.front();
    m_touchInside = true;
    // The result decides only whether the later tracking hooks are called; the highlight and the
    // events follow the touch either way.
    m_tracking = beginTracking(touch);
    setHighlighted(true);
    unsigned events = ControlEventTouchDown;
    if (touch.tapCount() > 1)
        events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (!m_enabled) {
        View::touchesMoved(touches, event);
        return;
    }
    const Touch& touch = *touches.front();
    bool wasInside = m_touchInside;
    m_touchInside = inTrackingArea(touch);
    setHighlighted(m_touchInside);
    if (m_tracking)
        m_tracking = continueTracking(touch);
    unsigned events = m_touchInside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the edge adds to the drag event: leaving sends DragOutside and DragExit in the same
    // call.
    if (wasInside != m_touchInside)
        events |= m_touchInside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (!m_enabled) {
        View::touchesEnded(touches, event);
        return;
    }
    const Touch& touch = *touches.front();
    // The control must outlive the send, since an action may release it and m_touchInside is
    // written afterwards. That write comes last so that actions can still read isTouchInside().
    auto keepAlive = sharedView();
    m_touchInside = inTrackingArea(touch);
    if (m_tracking)
        endTracking(touch);
    m_tracking = false;
    setHighlighted(false);
    sendActionsForControlEvents(m_touchInside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
    m_touchInside = false;
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (!m_enabled) {
        View::touchesCancelled(touches, event);
        return;
    }
    if (m_tracking)
        cancelTracking();
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

} // namespace ui
