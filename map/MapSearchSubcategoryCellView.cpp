/*
 * Dresses a subcategory row each time it is given a container: the icon follows whether the group
 * can open and is open, the indent whether the row is a search result, the bar the mark colour.
 */
#include "map/MapSearchSubcategoryCellView.h"

#include "map/MapBundle.h"
#include "map/MapFontManager.h"

MapSearchSubcategoryCellView::MapSearchSubcategoryCellView(std::string reuseIdentifier)
    : MapSearchCellView(std::move(reuseIdentifier))
{
}

void MapSearchSubcategoryCellView::awakeFromNib()
{
    MapSearchCellView::awakeFromNib();
    if (itemTitleLabel)
        itemTitleLabel->setFont(MapFontManager::sharedInstance().ardaneMedium_19_0());
}

void MapSearchSubcategoryCellView::setDataContainer(MapSearchDataContainerRef container)
{
    MapSearchCellView::setDataContainer(container);
    if (!container)
        return;
    const char* icon = !container->canBeExpanded() ? "map_cell_icon_select"
                       : container->isExpanded()   ? "map_cell_icon_close"
                                                   : "map_cell_icon_expand";
    if (actionIconImage)
        actionIconImage->setImage(MapBundle::sharedInstance().loadImageWithName(icon));
    setLabelsX(container->isSearchResult() ? OwnRowLabelX : GroupRowLabelX);
    // Rows are reused, so the bar is hidden as well as shown here; otherwise a row without a
    // colour could keep the last one's.
    if (markColorView) {
        const auto colour = container->markColor();
        markColorView->setHidden(!colour);
        if (colour)
            markColorView->setBackgroundColor(*colour);
    }
}
