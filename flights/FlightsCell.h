#pragma once
// One row of the phone departures and arrivals board: time, airport, flight number, gate or belt,
// the status text and a marker for cancelled and re-timed flights, found by their tags (11 to 16).
// Its views come from the interface file "FlightsCell"; the board fills them. Main thread only.

#include "platform/ui/TableViewCell.h"

#include <memory>

class FlightsCell : public ui::TableViewCell {
public:
    static constexpr const char* ReuseIdentifier = "FlightCell";
    static constexpr double Height = 48;

    // Tags of the row's elements.
    enum Tag { TimeTag = 11, AirportTag = 12, FlightTag = 13, GateTag = 14, RemarksTag = 15, MarkerTag = 16 };

    FlightsCell();

    // The first top-level view of the interface file "FlightsCell", loaded with `owner`.
    static std::shared_ptr<FlightsCell> loadFromNib(ui::Responder* owner);
};

// The builder of the interface file "FlightsCell" (see FlightsCellNib.cpp).
void registerFlightsCellNib();
