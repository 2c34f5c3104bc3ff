#pragma once
// The tablet's segmented switch: purple buttons side by side filling a parent view, one of them
// selected, and the delegate told after every change of the selection. Main thread only.
//
// The owner keeps the switch; its buttons live in the parent view and stay there when the switch
// is freed, but from then on tapping them does nothing.

#include "core/iPadSwitchDelegate.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>
#include <vector>

class iPadSwitch {
public:
    // nullptr when there is no parent view or fewer than two titles (none at all stands for a
    // list whose first title is missing).
    static std::unique_ptr<iPadSwitch> switchInView(ui::View* viewParent, iPadSwitchDelegate* withDelegate,
                                                    const std::vector<std::string>& withTitles);

    // One button per title, in order, filling `viewParent`; button 0 selected; no delegate call.
    iPadSwitch(ui::View* viewParent, const std::vector<std::string>& withButtonTitles,
               iPadSwitchDelegate* withDelegate);

    iPadSwitch(const iPadSwitch&) = delete;
    iPadSwitch& operator=(const iPadSwitch&) = delete;

    // Moves the selection and then tells the delegate, even when the index is the current one.
    // An index outside the buttons changes nothing.
    void setSelected(int index);
    int selected() const { return m_selected; }

    // Callers may restyle or retitle the buttons.
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return m_buttons; }

    // Not owned.
    iPadSwitchDelegate* delegate() const { return m_delegate; }
    void setDelegate(iPadSwitchDelegate* delegate) { m_delegate = delegate; }
    ui::View* viewParent() const { return m_viewParent; }
    void setViewParent(ui::View* view) { m_viewParent = view; }

    // The gap between neighbouring buttons.
    static constexpr double Gap = 2;

private:
    void buttonPressed(ui::Control& sender);

    ui::View* m_viewParent;
    iPadSwitchDelegate* m_delegate;
    std::vector<std::shared_ptr<ui::Button>> m_buttons;
    int m_selected = 0;
    // The buttons lie on the parent view and may outlive the switch: their actions go with it.
    std::vector<foundation::ScopedDelegation> m_buttonTargets;
};
