/*
 * Styles and fills the rows for places and gates. The base class stores the container and sets the
 * title; this class then adds the subtitle, indent and background that suit the row's place in the
 * list.
 */
#include "map/MapSearchPOICellView.h"

#include "map/MapFontManager.h"
#include "map/MapPOICalloutView.h"
#include "map/MapPOIItem.h"
#include "map/MapZoneItem.h"

void MapSearchPOICellView::awakeFromNib()
{
    MapSearchCellView::awakeFromNib();
    const MapFontManager& fonts = MapFontManager::sharedInstance();
    if (itemTitleLabel)
        itemTitleLabel->setFont(fonts.ardaneMedium_19_0());
    if (categoryLabel)
        categoryLabel->setFont(fonts.ardaneLight_10_0());
}

void MapSearchPOICellView::setDataContainer(MapSearchDataContainerRef container)
{
    // Passes a copy, as the container is still read below.
    MapSearchCellView::setDataContainer(container);
    auto place = container ? std::dynamic_pointer_cast<MapPOIItem>(container->dataItem()) : nullptr;
    if (!place)
        return;
    if (itemTitleLabel)
        itemTitleLabel->setText(place->title().value_or(""));
    // Stays empty for a gate without a zone, which clears the text a reused row had.
    std::string subtitle;
    if (container->isGate) {
        if (auto zone = place->mapZone())
            subtitle = zone->title().value_or("");
    } else {
        subtitle = place->categoryFullString();
    }
    if (categoryLabel)
        categoryLabel->setText(MapPOICalloutView::uppercaseString(subtitle));

    // Gates and search results stand alone at 12 on black; places in a group start at 23 on dark
    // grey.
    const bool ownRow = container->isGate || container->isSearchResult();
    setLabelsX(ownRow ? OwnRowLabelX : GroupRowLabelX);
    const ui::Color background = ownRow ? ui::Color::blackColor() : ui::Color::rgb255(29, 29, 29);
    setBackgroundColor(background);
    contentView()->setBackgroundColor(background);
}
