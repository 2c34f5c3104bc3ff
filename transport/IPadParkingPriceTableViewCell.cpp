/*
 * Keeps the pointer to a car park's row and has the shared helper show its four named fields.
 */
#include "transport/IPadParkingPriceTableViewCell.h"

#include <iterator>

IPadParkingPriceTableViewCell::IPadParkingPriceTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, Identifier)
{
}

void IPadParkingPriceTableViewCell::setData(const ParkingRow* data)
{
    mData = data;
    showParkingRowFields(*contentView(), data, Fields, std::size(Fields));
}
