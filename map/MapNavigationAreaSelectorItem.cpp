/*
 * Shows the chosen map area in the navigation bar and passes a tap on its drop-down button to the
 * delegate. loadFromNib loads the item and runs awakeFromNib, which sets the fonts and the text
 * field's delegate and starts with departure. From then on setMapType changes the texts, and the
 * show methods swap the active and inactive views by their alpha.
 */
#include "map/MapNavigationAreaSelectorItem.h"

#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "map/MapNavigationItemDelegate.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"

void registerMapNavigationAreaSelectorItemNib();

std::shared_ptr<MapNavigationAreaSelectorItem> MapNavigationAreaSelectorItem::loadFromNib(ui::Responder* owner)
{
    // Registered first, because the load below asks for the nib by name.
    registerMapNavigationAreaSelectorItemNib();
    auto item = std::dynamic_pointer_cast<MapNavigationAreaSelectorItem>(ui::Nib::loadFirst(NibName, owner));
    if (item)
        item->awakeFromNib();
    return item;
}

void MapNavigationAreaSelectorItem::awakeFromNib()
{
    const auto& fonts = MapFontManager::sharedInstance();
    if (areaTextField) {
        areaTextField->setFont(fonts.ardaneMedium_15_0());
        mTextFieldDelegation =
            foundation::ScopedDelegation::whileOwner(areaTextField, this, &ui::TextField::setDelegate, &ui::TextField::delegate);
    }
    if (inactiveLabel)
        inactiveLabel->setFont(fonts.ardaneMedium_10_5());
    // Fills both texts at once, so the item is not left with the nib's own.
    setMapType(0);
}

void MapNavigationAreaSelectorItem::setMapType(int mapType)
{
    mMapType = mapType;
    // For 1 the keys are "navigation_bar.area.arrival" and "navigation_bar.in_area.arrival". Any
    // type but 0 and 1 is stored, yet the texts stay as they were.
    const char* area = mapType == 0 ? "departure" : mapType == 1 ? "arrival" : nullptr;
    if (!area)
        return;
    if (areaTextField)
        areaTextField->setText(MapLocalization::text(std::string("navigation_bar.area.") + area));
    if (inactiveLabel)
        inactiveLabel->setText(MapLocalization::text(std::string("navigation_bar.in_area.") + area));
}

void MapNavigationAreaSelectorItem::showActiveView()
{
    if (activeView)
        activeView->setAlpha(1);
    if (inactiveView)
        inactiveView->setAlpha(0);
}

void MapNavigationAreaSelectorItem::showInactiveView()
{
    if (activeView)
        activeView->setAlpha(0);
    if (inactiveView)
        inactiveView->setAlpha(1);
}

void MapNavigationAreaSelectorItem::showActiveViewAnimated(bool animated)
{
    if (animated)
        ui::Animation::animate(FadeDuration, [this] { showActiveView(); });
    else
        showActiveView();
}

void MapNavigationAreaSelectorItem::showInactiveViewAnimated(bool animated)
{
    if (animated)
        ui::Animation::animate(FadeDuration, [this] { showInactiveView(); });
    else
        showInactiveView();
}

void MapNavigationAreaSelectorItem::dropDownButtonTap(ui::Button* sender)
{
    if (auto* target = delegate())
        target->navigationItemDidAreaSelect(*this, sender);
}
