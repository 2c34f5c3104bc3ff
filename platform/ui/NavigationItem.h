#pragma once
// What a screen shows in the navigation bar while it is the top of its navigation controller: a
// title and the entries at the left and right. Each view controller owns one. Main thread only.
//
// The set-methods tell the bar at once; after writing the fields directly, call changed().

#include "platform/ui/BarButtonItem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class NavigationItem {
public:
    std::vector<BarButtonItem> leftBarButtonItems;
    std::vector<BarButtonItem> rightBarButtonItems;
    std::string title;

    void setLeftBarButtonItems(std::vector<BarButtonItem> items)
    {
        leftBarButtonItems = std::move(items);
        changed();
    }
    void setRightBarButtonItems(std::vector<BarButtonItem> items)
    {
        rightBarButtonItems = std::move(items);
        changed();
    }
    void setTitle(std::string text)
    {
        title = std::move(text);
        changed();
    }
    // Shows the fields in the bar, when the owning screen is the top one.
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

    // The owning controller's hook to its bar.
    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    std::function<void()> m_onChange;
};

} // namespace ui
