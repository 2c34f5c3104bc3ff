/*
 * Manages a flight's links to airports and its deletion through the store context.
 */
#include "core/Flight.h"

#include "core/Airport.h"
#include "core/CoreDataUtils.h"
#include "core/RecordHelpers.h"

std::vector<std::shared_ptr<Airport>> Flight::flightAirport()
{
    return CoreDataUtils::as<Airport>(related("flightAirport"));
}

void Flight::addFlightAirport(const std::shared_ptr<Airport>& airport)
{
    addRelated("flightAirport", airport);
}

void Flight::removeAll(store::Context* context)
{
    removeAllRecords<Flight>("Flight", "+[Flight removeAll:]", context);
}

void Flight::remove()
{
    // flightAirport returns a separate vector, so removing links does not disturb the loop.
    for (const auto& airport : flightAirport())
        removeRelated("flightAirport", airport);
    // Without a context the record just loses its links.
    if (store::Context* owner = context())
        owner->deleteObject(shared_from_this());
}
