#pragma once
// A bar of items side by side, each an equal share of its width, showing its picture above its
// title; the selected item shows its selected picture and selected title look. A tap selects an item
// and tells the delegate; selecting from code does not. Pictures of items in the automatic mode are
// drawn as shapes tinted with the bar's tint colours; items set to draw their pictures as they are
// keep their own colours. Main thread only; made with std::make_shared like every view; the items
// are shared.

#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class Control;
class TabBarDelegate;

class TabBar : public View {
public:
    explicit TabBar(Rect frame = {});
    ~TabBar() override;

    static constexpr double DefaultHeight = 49;
    static constexpr double ImageSize = 30;
    static constexpr double DefaultTitleFontSize = 10;

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return m_items; }
    // The selected item stays selected when it is among the new items, else none is.
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);

    // Null when none is.
    TabBarItem* selectedItem() const { return m_selectedItem; }
    // An item not in the bar selects none. The delegate hears nothing.
    void setSelectedItem(TabBarItem* item);

    TabBarDelegate* delegate() const { return m_delegate; }
    void setDelegate(TabBarDelegate* delegate) { m_delegate = delegate; }

    // Template tints: the selected item's, and the others'.
    Color tintColor() const { return m_tintColor; }
    void setTintColor(Color color);
    Color unselectedItemTintColor() const { return m_unselectedTintColor; }
    void setUnselectedItemTintColor(Color color);

    // The view that shows an item (for taps and reading), or nullptr.
    View* viewForItem(const TabBarItem& item) const;
    // The area an item takes in this bar's coordinates.
    Rect frameForItemAt(std::size_t index) const;

    void layoutSubviews() override;

private:
    friend class TabBarItem;
    void itemChanged();
    void rebuildItemViews();
    void userSelected(std::size_t index);

    std::vector<std::shared_ptr<TabBarItem>> m_items;
    std::vector<std::shared_ptr<View>> m_itemViews;
    TabBarItem* m_selectedItem = nullptr;
    TabBarDelegate* m_delegate = nullptr;
    Color m_tintColor;
    Color m_unselectedTintColor;
};

} // namespace ui
