#pragma once
// What the phone's paged screens with a tab bar under their pages share (parking, taxi and car
// rental): the item tagged with a page is the selected one, and items wear their pictures in their
// own colours under white titles. Main thread only.

#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

class TabPages {
public:
    // An item's localisation key and its two picture names.
    struct ItemLook {
        const char* title;
        const char* image;
        const char* selected;
    };

    TabPages() = delete;

    // Selects the item tagged `page`; none when no item has that tag.
    static void select(ui::TabBar& tabBar, int page);
    // The item's title and pictures from `look`, its titles white in the system font of `fontSize`.
    static void dress(ui::TabBarItem& item, const ItemLook& look, double fontSize);
};
