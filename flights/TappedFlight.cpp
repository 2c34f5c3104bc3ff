/*
 * Copies a flight's identifying fields, so that refind can match by value later without holding
 * the record.
 */
#include "flights/TappedFlight.h"

TappedFlight::TappedFlight(const Flight& flight)
    : m_uniqueID(flight.uniqueID())
    , m_flightId(flight.flight_id())
    , m_flightDate(flight.flight_date())
    , m_arrDep(flight.arr_dep())
{
}

FlightRef TappedFlight::refind(const std::vector<FlightRef>& flights) const
{
    for (const auto& flight : flights) {
        // The three fields decide only when no uniqueID was kept.
        bool same = !m_uniqueID.empty()
            ? flight->uniqueID() == m_uniqueID
            : flight->flight_id() == m_flightId && flight->flight_date() == m_flightDate && flight->arr_dep() == m_arrDep;
        // A match without a context is passed over and the search goes on.
        if (same && flight->context())
            return flight;
    }
    return nullptr;
}
