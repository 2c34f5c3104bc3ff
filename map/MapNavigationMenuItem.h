#pragma once
// The find item of the map bar: one button titled "navigation_bar.find" that opens or closes the
// search panel through the delegate. Main thread only; made from its interface file
// "MapNavigationMenuItem" (loadFromNib), owned by its screen.

#include "map/MapNavigationItem.h"
#include "platform/ui/Button.h"

#include <memory>

class MapNavigationMenuItem : public MapNavigationItem {
public:
    static constexpr const char* NibName = "MapNavigationMenuItem";
    // The room the title may take when the button is sized to it.
    static constexpr ui::Size TitleLimit{200, 32};

    using MapNavigationItem::MapNavigationItem;
    static std::shared_ptr<MapNavigationMenuItem> loadFromNib(ui::Responder* owner = nullptr);

    // After loading: the white title in its font, the button as wide as its title's x plus the
    // title's width, the item as wide as the button.
    void awakeFromNib();
    // Action of the find button: the delegate's navigationItemDidFind.
    void findButtonTap(ui::Button* sender);

    // Outlet, set by the interface file.
    std::shared_ptr<ui::Button> menuButton;
};
