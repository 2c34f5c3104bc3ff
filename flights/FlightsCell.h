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

    // The row's columns, which the board's column headers follow. An airport name that does not
    // fit its column wraps to a second line rather than running into the flight number.
    struct Column {
        double x, width;
    };
    static constexpr Column TimeColumn{8, 46}, AirportColumn{58, 92}, FlightColumn{156, 52}, GateColumn{210, 38},
        RemarksColumn{257, 60};

    // Tags of the row's elements.
    enum Tag { TimeTag = 11, AirportTag = 12, FlightTag = 13, GateTag = 14, RemarksTag = 15, MarkerTag = 16 };

    FlightsCell();

    // The first top-level view of the interface file "FlightsCell", loaded with `owner`.
    static std::shared_ptr<FlightsCell> loadFromNib(ui::Responder* owner);
};

// The builder of the interface file "FlightsCell" (see FlightsCellNib.cpp).
void registerFlightsCellNib();
