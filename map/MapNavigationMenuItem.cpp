/*
 * Loads the find item, fits it to its localized title and reports taps to the delegate. The width
 * depends on where the button's layout puts the title, so text, font, layout and measuring must
 * follow in that order.
 */
#include "map/MapNavigationMenuItem.h"

#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "map/MapNavigationItemDelegate.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

void registerMapNavigationMenuItemNib();

std::shared_ptr<MapNavigationMenuItem> MapNavigationMenuItem::loadFromNib(ui::Responder* owner)
{
    registerMapNavigationMenuItemNib();
    auto item = std::dynamic_pointer_cast<MapNavigationMenuItem>(ui::Nib::loadFirst(NibName, owner));
    if (item)
        item->awakeFromNib();
    return item;
}

void MapNavigationMenuItem::awakeFromNib()
{
    if (!menuButton)
        return;
    menuButton->setTitle(MapLocalization::text("navigation_bar.find"), ui::ControlStateNormal);
    menuButton->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    menuButton->titleLabel()->setFont(MapFontManager::sharedInstance().ardaneMedium_15_0());
    // The title label's x is read below and is only current after a layout pass.
    menuButton->layoutIfNeeded();
    const auto& title = *menuButton->titleLabel();
    double needed = ui::TextMeasure::boundingSize(title.text(), title.font(), TitleLimit).width;
    ui::Rect button = menuButton->frame();
    // The x already holds the left inset, so a title at 12 that is 40 wide gives 52, with no room
    // added at the right.
    button.size.width = title.frame().x() + needed;
    menuButton->setFrame(button);
    ui::Rect item = frame();
    item.size.width = button.width();
    setFrame(item);
}

void MapNavigationMenuItem::findButtonTap(ui::Button* sender)
{
    if (auto* target = delegate())
        target->navigationItemDidFind(*this, sender);
}
