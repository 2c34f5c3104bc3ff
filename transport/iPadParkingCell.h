#pragma once
// One zone of the tablet parking pane's price table: labels tagged 1 to 8 show the row's zone, type,
// access and its prices per hour, per day and for one, two and three weeks (empty where the row has
// no such field). Main thread only; the row is not owned, its table keeps it while the cell shows it.

#include "platform/ui/TableViewCell.h"

#include <map>
#include <string>

// A row of the parking pane's tables: field name to text.
using ParkingRow = std::map<std::string, std::string>;

class iPadParkingCell : public ui::TableViewCell {
public:
    static constexpr const char* Identifier = "parkingCellIdentifier";
    static constexpr const char* NibName = "iPadParkingCell";
    // The fields the labels tagged 1, 2, ... show.
    static constexpr const char* Fields[] = {"zone", "type", "access", "hour", "day", "week1", "week2", "week3"};

    iPadParkingCell();

    const ParkingRow* data() const { return mData; }
    void setData(const ParkingRow* data);

private:
    const ParkingRow* mData = nullptr;
};

// Shows each field of `data` in the subview of `content` tagged with its place in `fields` plus 1.
void showParkingRowFields(ui::View& content, const ParkingRow* data, const char* const* fields, std::size_t count);

// The builder of the layout "iPadParkingCell" (see iPadParkingCellNib.cpp).
void registeriPadParkingCellNib();
