#pragma once
// The close item of the map bar: one button titled "navigation_bar.close" that closes the screen
// through the delegate. Main thread only; made from its interface file "MapNavigationCloseItem"
// (loadFromNib), owned by its screen.

#include "map/MapNavigationItem.h"
#include "platform/ui/Button.h"

#include <memory>

class MapNavigationCloseItem : public MapNavigationItem {
public:
    static constexpr const char* NibName = "MapNavigationCloseItem";
    static constexpr double TitleMaximumWidth = 200;
    // Added to the title's width for the button's.
    static constexpr double TitlePadding = 28;

    using MapNavigationItem::MapNavigationItem;
    static std::shared_ptr<MapNavigationCloseItem> loadFromNib(ui::Responder* owner = nullptr);

    // After loading: the title in its font, the button as wide as the title plus 28 points, the
    // item as wide as the button.
    void awakeFromNib();
    // Action of the close button: the delegate's navigationItemDidClose.
    void closeButtonTap(ui::Button* sender);

    // Outlet, set by the interface file.
    std::shared_ptr<ui::Button> closeButton;
};
