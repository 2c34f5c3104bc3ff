#pragma once
// One car park of the tablet parking pane's calculator table: labels tagged 1 to 4 show the row's
// zone, type, access and the price of the stay (empty where the row has no such field).
// Main thread only; the row is not owned, its table keeps it while the cell shows it.

#include "transport/iPadParkingCell.h"

class IPadParkingPriceTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* Identifier = "parkingPriceCellIdentifier";
    static constexpr const char* NibName = "IPadParkingPriceTableViewCell";
    static constexpr const char* Fields[] = {"zone", "type", "access", "price"};

    IPadParkingPriceTableViewCell();

    const ParkingRow* data() const { return mData; }
    void setData(const ParkingRow* data);

private:
    const ParkingRow* mData = nullptr;
};

// The builder of the layout "IPadParkingPriceTableViewCell" (see IPadParkingPriceTableViewCellNib.cpp).
void registerIPadParkingPriceTableViewCellNib();
