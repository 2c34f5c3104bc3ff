/*
 * Makes an hours row through its interface file and empties its labels before the table uses it
 * again.
 */
#include "map/MapPOIHoursCellView.h"

#include "platform/ui/Nib.h"

void registerMapPOIHoursCellViewNib();

std::shared_ptr<MapPOIHoursCellView> MapPOIHoursCellView::loadFromNib(ui::Responder* owner)
{
    // Comes before the load, which finds the builder by name; repeated calls register it once.
    registerMapPOIHoursCellViewNib();
    return std::dynamic_pointer_cast<MapPOIHoursCellView>(ui::Nib::loadFirst(NibName, owner));
}

MapPOIHoursCellView::MapPOIHoursCellView()
    : TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

void MapPOIHoursCellView::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    if (firstLabel)
        firstLabel->setText({});
    if (secondLabel)
        secondLabel->setText({});
}
