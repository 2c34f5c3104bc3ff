#pragma once
// What the map bar's items report to their screen: the tapped button of the close, find or area
// item. Every method is optional. Called on the main thread; the items do not own their delegate.

namespace ui {
class Button;
}

class MapNavigationItem;

class MapNavigationItemDelegate {
public:
    virtual ~MapNavigationItemDelegate() = default;

    virtual void navigationItemDidClose(MapNavigationItem& item, ui::Button* sender) {}
    virtual void navigationItemDidFind(MapNavigationItem& item, ui::Button* sender) {}
    virtual void navigationItemDidAreaSelect(MapNavigationItem& item, ui::Button* sender) {}
};
