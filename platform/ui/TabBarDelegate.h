#pragma once
// What a tab bar tells its delegate: the user selected an item. Main thread only; the delegate is not
// owned (its owner clears it before it dies). The platform's selectors begin with "tabBar:", so the
// method is named after its own part of the selector.

namespace ui {

class TabBar;
class TabBarItem;

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    // After the item became the selected one by a tap (also when it was selected already).
    virtual void didSelectItem(TabBar& tabBar, TabBarItem& item) {}
};

} // namespace ui
