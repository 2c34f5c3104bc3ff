#pragma once
// Screens side by side behind tabs: the selected one fills the controller's view above a bar with
// one button per screen (its title). The screens are the controller's children, owned.
// Main thread only; make it with std::make_shared.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/ViewController.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

class Button;

class TabBarController : public ViewController {
public:
    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    // Replaces the screens; the first is selected.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);

    // 0 with no screens.
    std::size_t selectedIndex() const { return m_selectedIndex; }
    // Shows the screen at the index; an index beyond the last is ignored.
    void setSelectedIndex(std::size_t index);
    ViewController* selectedViewController() const;

    // Not owned.
    TabBarControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(TabBarControllerDelegate* delegate) { m_delegate = delegate; }

    // The bar along the bottom, barHeight points high.
    View* tabBar();

    void loadView() override;

    static constexpr double barHeight = 49;

private:
    void showSelected();
    void rebuildBar();
    void userSelected(std::size_t index);
    Rect contentFrame() const;

    std::size_t m_selectedIndex = 0;
    TabBarControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<View> m_bar;
    std::vector<std::shared_ptr<Button>> m_barButtons;
    std::vector<foundation::ScopedDelegation> m_barButtonTargets;
};

} // namespace ui
