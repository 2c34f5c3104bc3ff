#pragma once
// Which flight a board row held when a question about it was asked, so that the answer reaches
// that flight in whatever list the board holds by then: a window may have come in, or a filter
// changed, while the question was open, and the row's index may point at another flight now.
// A plain value; the lookup reads records and runs on their context's (the main) thread.

#include "core/Flight.h"

#include <string>
#include <vector>

class TappedFlight {
public:
    explicit TappedFlight(const Flight& flight);

    // The flight of the list with this identity (its uniqueID, or else its number, day and
    // direction) that is still in the store; nullptr when it is gone.
    FlightRef refind(const std::vector<FlightRef>& flights) const;

    const std::string& uniqueID() const { return m_uniqueID; }

private:
    std::string m_uniqueID;
    std::string m_flightId;
    std::string m_flightDate;
    std::string m_arrDep;
};
