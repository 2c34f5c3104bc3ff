/*
 * Loads the section header from its registered builder and gives the title the map's font.
 * Registration comes first because the load by name needs a builder.
 */
#include "map/MapSearchSectionHeaderView.h"

#include "map/MapFontManager.h"
#include "platform/ui/Nib.h"

void registerMapSearchSectionHeaderViewNib();

std::shared_ptr<MapSearchSectionHeaderView> MapSearchSectionHeaderView::loadFromNib(ui::Responder* owner)
{
    registerMapSearchSectionHeaderViewNib();
    return std::dynamic_pointer_cast<MapSearchSectionHeaderView>(ui::Nib::loadFirst(NibName, owner));
}

void MapSearchSectionHeaderView::awakeFromNib()
{
    if (sectionTitle)
        sectionTitle->setFont(MapFontManager::sharedInstance().ardaneMedium_12_0());
}
