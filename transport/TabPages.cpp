/*
 * Finds tab items by tag and gives them their look, keeping no state between calls.
 */
#include "transport/TabPages.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Image.h"

void TabPages::select(ui::TabBar& tabBar, int page)
{
    // The first item with the tag wins; without a match the earlier selection stays.
    for (const auto& item : tabBar.items())
        if (item->tag() == page) {
            tabBar.setSelectedItem(item.get());
            return;
        }
}

void TabPages::dress(ui::TabBarItem& item, const ItemLook& look, double fontSize)
{
    item.setTitle(foundation::localizedString(look.title));
    item.setImage(ui::Image::imageNamed(look.image));
    item.setSelectedImage(ui::Image::imageNamed(look.selected));
    item.setImageRenderingMode(ui::ImageRenderingMode::AlwaysOriginal);
    const ui::TitleTextAttributes attributes{ui::Color::whiteColor(), ui::Font::systemFontOfSize(fontSize)};
    item.setTitleTextAttributes(attributes, ui::ControlStateNormal);
    // Set for both states so that a title keeps its colour and size when selected.
    item.setTitleTextAttributes(attributes, ui::ControlStateSelected);
}
