#pragma once
// The base of buttons, switches, text fields and the other controls: enabled, selected and
// highlighted state, touch tracking, and target-actions sent for control events.
// Main thread only. A control never owns its targets: a target given by weak pointer is skipped
// once it is gone; one given by plain identity must remove itself (removeTarget) before it dies.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x00000fff,
    ControlEventAllEditingEvents = 0x000f0000,
    ControlEventAllEvents = 0xffffffff,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(Rect frame = {});

    // `target` identifies the receiver for removeTarget; it may be nullptr.
    void addTarget(const void* target, Action action, unsigned events);
    // The action is skipped once the target has gone.
    void addTarget(std::weak_ptr<const void> target, Action action, unsigned events);
    // Removes the target's actions for the events; a nullptr target removes every action for them.
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);
    // Adds `target`'s action to `control` and hands back a handle that removes the target's
    // actions again when it goes: for a target held by plain identity that may die first.
    [[nodiscard]] static foundation::ScopedDelegation addScopedTarget(const std::shared_ptr<Control>& control,
                                                                      const void* target, Action action, unsigned events);
    // Runs the actions registered for any of the events, in the order they were added.
    void sendActionsForControlEvents(unsigned events);
    bool hasActionsForControlEvents(unsigned events) const;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    // The state bits now in force.
    unsigned state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    // Subclasses react to a touch here (a switch toggles on lift-off inside, a page control turns).
    virtual bool beginTracking(const Touch& touch) { return true; }
    virtual bool continueTracking(const Touch& touch) { return true; }
    virtual void endTracking(const Touch& touch) {}
    virtual void cancelTracking() {}
    // Told after enabled, selected or highlighted changed.
    virtual void stateDidChange() {}

private:
    struct TargetAction {
        const void* identity;
        std::weak_ptr<const void> weak;
        bool checksWeak;
        Action action;
        unsigned events;
    };
    bool inTrackingArea(const Touch& touch) const;

    std::vector<TargetAction> m_actions;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    ContentHorizontalAlignment m_horizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment m_verticalAlignment = ContentVerticalAlignment::Center;
};

} // namespace ui
