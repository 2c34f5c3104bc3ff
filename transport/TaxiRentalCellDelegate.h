#pragma once
// What a taxi or car-rental row tells its screen: its call button was pressed. Main thread only;
// the delegate is not owned (the screen outlives its table's cells).

namespace ui {
class Button;
}
class TaxiRentalCell;

class TaxiRentalCellDelegate {
public:
    virtual ~TaxiRentalCellDelegate() = default;
    virtual void taxiRentalCell(TaxiRentalCell& cell, ui::Button& phoneButtonPressed) = 0;
};
