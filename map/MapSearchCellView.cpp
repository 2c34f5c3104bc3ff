/*
 * Picks, makes and fills the rows of the map's search table. The container's data item and flags
 * give a reuse identifier, the identifier gives the interface file, and that file's builder
 * returns the finished cell. The row is then filled through setDataContainer, which subclasses
 * extend.
 */
#include "map/MapSearchCellView.h"

#include "map/MapBundle.h"
#include "map/MapPOIItem.h"
#include "map/MapSubcategoryItem.h"
#include "platform/ui/Nib.h"

#include <algorithm>

void registerMapSearchShowAllCellViewNib();
void registerMapSearchSubcategoryCellViewNib();
void registerMapSearchGateCellViewNib();
void registerMapSearchPOICellViewNib();

namespace {

// Runs before each load, so registering must bear repetition; the gate's function, for one, checks
// Nib::exists first.
void registerMapSearchCellNibs()
{
    registerMapSearchShowAllCellViewNib();
    registerMapSearchSubcategoryCellViewNib();
    registerMapSearchGateCellViewNib();
    registerMapSearchPOICellViewNib();
}

} // namespace

MapSearchCellView::MapSearchCellView(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

std::string MapSearchCellView::reuseIdentifierWithDataContainer(const MapSearchDataContainer& container)
{
    // The item's type is tested before isGate, so the gate flag has no effect on a subcategory. A
    // container without an item ends up as a gate or a place.
    if (std::dynamic_pointer_cast<MapSubcategoryItem>(container.dataItem()))
        return container.isShowAllItem() ? ShowAllReuseIdentifier : SubcategoryReuseIdentifier;
    return container.isGate ? GateReuseIdentifier : POIReuseIdentifier;
}

std::shared_ptr<MapSearchCellView> MapSearchCellView::createCellWithDataContainer(const MapSearchDataContainer& container)
{
    registerMapSearchCellNibs();
    const std::string identifier = reuseIdentifierWithDataContainer(container);
    const char* nib = identifier == ShowAllReuseIdentifier        ? ShowAllNibName
                      : identifier == SubcategoryReuseIdentifier ? SubcategoryNibName
                      : identifier == GateReuseIdentifier        ? GateNibName
                                                                 : POINibName;
    return std::dynamic_pointer_cast<MapSearchCellView>(ui::Nib::loadFirst(nib, nullptr));
}

void MapSearchCellView::awakeFromNib()
{
    auto selected = std::make_shared<ui::ImageView>(
        MapBundle::sharedInstance().loadImageWithName("map_phones_searchbar_background"));
    setSelectedBackgroundView(selected);
}

void MapSearchCellView::setDataContainer(MapSearchDataContainerRef container)
{
    // The argument is moved from here, so the title is read from the member. A null container
    // empties the title.
    mDataContainer = std::move(container);
    if (itemTitleLabel)
        itemTitleLabel->setText(mDataContainer ? mDataContainer->titleString : std::string());
}

void MapSearchCellView::setLabelsX(double x)
{
    for (ui::Label* label : {categoryLabel.get(), itemTitleLabel.get()}) {
        if (!label)
            continue;
        ui::Rect frame = label->frame();
        // The right end is taken before x changes. A label at 12 with width 262 ends at 274; moved
        // to 23 it becomes 251 wide. An x beyond the right end gives width 0.
        const double right = frame.maxX();
        frame.origin.x = x;
        frame.size.width = std::max(0.0, right - x);
        label->setFrame(frame);
    }
}
