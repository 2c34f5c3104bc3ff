#pragma once
// The tablet's own tab bar: seven tabs from the interface file "CustomTabBarItem" on the top-bar
// pattern; a touch down on a tab selects the tab bar controller's screen at its index, as the
// controller's delegate allows. Main thread only; the controller it drives is not owned and
// clears itself before it goes (through a foundation::ScopedDelegation).

#include "core/CustomTabBarItem.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class CustomTabBarView : public ui::View {
public:
    explicit CustomTabBarView(ui::Rect frame = {});

    const std::vector<std::shared_ptr<CustomTabBarItem>>& items() const { return m_items; }

    ui::TabBarController* tabBarContoller() const { return m_tabBarContoller; }
    void setTabBarContoller(ui::TabBarController* controller) { m_tabBarContoller = controller; }

    // Deselects every tab and selects the one at the index (none when it is out of range).
    void selectItemAtIndex(int index);

    // A touch down on a tab: asks the controller's delegate about the screen at the tab's index
    // (nullptr beyond the last); when allowed, selects it in the controller and here, and tells
    // the delegate.
    void itemTouchedDown(CustomTabBarItem& item);

    static constexpr int ItemCount = 7;
    static constexpr double FirstItemX = 32;
    static constexpr double ItemStep = 105;
    static constexpr double ItemWidth = 80;

private:
    std::vector<std::shared_ptr<CustomTabBarItem>> m_items;
    std::vector<foundation::ScopedDelegation> m_itemTargets;
    ui::TabBarController* m_tabBarContoller = nullptr;
};
