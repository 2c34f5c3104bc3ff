#pragma once
// One row of the tablet flight board: scheduled time, airport, flight number, airline, belt or
// gate, check-in, status and the tracked-flight marker, with the airline and belt-or-gate columns
// further right on the arrivals board, which has no check-in. Its views come from the interface
// file "iPadFlightCell"; the board hands it its flight. Main thread only; a cell keeps its flight
// until it is reused.

#include "core/Flight.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class iPadFlightCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "flightCellIdentifier";
    static constexpr double Height = 50;

    iPadFlightCell();

    // The first top-level view of the interface file "iPadFlightCell", loaded with `owner`.
    static std::shared_ptr<iPadFlightCell> loadFromNib(ui::Responder* owner);

    // Arrivals hide the check-in column and move the airline and belt columns.
    void setArrival(bool arrival);
    bool arrival() const { return mArrival; }
    // Fills the labels from the flight, naming its airport and airline from the stored lists when
    // the record has only their codes; nullptr empties them.
    void setFlight(FlightRef flight);
    const FlightRef& flight() const { return mFlight; }
    // Shows "IconFlightMarked" for a tracked flight, else "IconFlightUnmarked".
    void setMy(bool my);
    bool my() const { return mMy; }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::Label> labelTime;
    std::shared_ptr<ui::Label> labelFrom;
    std::shared_ptr<ui::Label> labelNumber;
    std::shared_ptr<ui::Label> labelCompany;
    std::shared_ptr<ui::Label> labelBeltGate;
    std::shared_ptr<ui::Label> labelCheckin;
    std::shared_ptr<ui::Label> labelRemarks;
    std::shared_ptr<ui::ImageView> viewMyFlight;

    // The row's columns, which the board's column headers follow; the airline and the belt or
    // gate lie further right on the arrivals board.
    struct Column {
        double x, width;
    };
    static constexpr double Width = 768;
    static constexpr Column TimeColumn{16, 58}, AirportColumn{80, 150}, NumberColumn{236, 70},
        CompanyColumn{310, 85}, BeltGateColumn{400, 60}, CheckInColumn{470, 70}, RemarksColumn{550, 150},
        MarkerColumn{700, 60};
    static constexpr double ArrivalCompanyX = 340, ArrivalBeltGateX = 450;

private:
    FlightRef mFlight;
    bool mArrival = false;
    bool mMy = false;
};

// The builder of the interface file "iPadFlightCell" (see iPadFlightCellNib.cpp).
void registeriPadFlightCellNib();
