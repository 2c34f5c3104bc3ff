/*
 * Lays out a row of tabs and keeps them in step with a tab bar controller. A touch down reaches
 * itemTouchedDown, which turns the tab into its index, asks the delegate, then changes the
 * controller and the highlight together. Until a controller is set, touches change nothing.
 */
#include "core/CustomTabBarView.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

#include <algorithm>

namespace {

// The bar's tile; drawn when the bundle has no picture of that name: the top-bar grey under a
// lighter line.
std::shared_ptr<ui::Image> topBarPattern()
{
    if (auto image = ui::Image::imageNamed("top_bar_iPhone"))
        return image;
    // The tile is as tall as the 60-point tabs and repeats across, so the 1-point strip at its top
    // becomes a continuous line.
    return ui::Image::drawn({4, 60}, 2, [](ui::GraphicsContext& context) {
        context.setFillColor(CustomColor::topBarColor());
        context.fillRect({0, 0, 4, 60});
        context.setFillColor(ui::Color::rgb255(60, 60, 60));
        context.fillRect({0, 0, 4, 1});
    });
}

} // namespace

CustomTabBarView::CustomTabBarView(ui::Rect frame)
    : ui::View(frame)
{
    // Must precede the loads below, which look the builder up by name.
    registerCustomTabBarItemNib();
    setBackgroundColor(ui::Color::patternImage(topBarPattern()));
    for (int i = 0; i < ItemCount; ++i) {
        auto item = std::dynamic_pointer_cast<CustomTabBarItem>(ui::Nib::loadFirst("CustomTabBarItem", this));
        if (!item)
            continue;
        // Tabs are 80 wide at steps of 105, leaving gaps of 25: the first starts at 32, the
        // seventh at 32 + 105 * 6 = 662.
        item->setFrame({FirstItemX + ItemStep * i, 0, ItemWidth, frame.height()});
        // The handler captures this, so its registration is held in a member and lasts no longer
        // than the bar.
        m_itemTargets.push_back(ui::Control::addScopedTarget(
            item, this, [this](ui::Control& sender) { itemTouchedDown(static_cast<CustomTabBarItem&>(sender)); },
            ui::ControlEventTouchDown));
        addSubview(item);
        m_items.push_back(std::move(item));
    }
    selectItemAtIndex(0);
}

// Changes the highlight alone: the controller is not told, so code that switches screens itself
// can call this to follow.
void CustomTabBarView::selectItemAtIndex(int index)
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(static_cast<int>(i) == index);
}

void CustomTabBarView::itemTouchedDown(CustomTabBarItem& item)
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& each) { return each.get() == &item; });
    if (found == m_items.end() || !m_tabBarContoller)
        return;
    const auto index = static_cast<std::size_t>(found - m_items.begin());
    const auto& screens = m_tabBarContoller->viewControllers();
    ui::ViewController* screen = index < screens.size() ? screens[index].get() : nullptr;
    ui::TabBarControllerDelegate* delegate = m_tabBarContoller->delegate();
    if (delegate && !delegate->shouldSelectViewController(m_tabBarContoller, screen))
        return;
    // Both changes come after the delegate's consent and before didSelectViewController, so the
    // delegate sees the new state there.
    m_tabBarContoller->setSelectedIndex(index);
    selectItemAtIndex(static_cast<int>(index));
    if (delegate)
        delegate->didSelectViewController(m_tabBarContoller, screen);
}
