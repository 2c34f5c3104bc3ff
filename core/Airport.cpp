/*
 * Routes airport records through the shared record helpers, as for airlines, but a single removal
 * also detaches the airport from its related flights.
 */
#include "core/Airport.h"

#include "core/RecordHelpers.h"

std::optional<std::string> Airport::name() const
{
    return recordName(*this);
}

std::shared_ptr<Airport> Airport::airportFromXml(const xml::Node& entry, store::Context* context)
{
    return insertNameEntry<Airport>("Airport", entry, context);
}

void Airport::updateWithXml(const xml::Node& entry)
{
    writeNameEntry(*this, entry);
}

void Airport::removeAll(store::Context* context)
{
    removeAllRecords<Airport>("Airport", "+[Airport removeAll:]", context);
}

void Airport::remove()
{
    for (const char* relationship : {"flights", "myFlights"})
        for (const auto& flight : related(relationship))
            removeRelated(relationship, flight);
    // With no context the two relationships are still emptied, but no record is deleted.
    if (store::Context* owner = context())
        owner->deleteObject(shared_from_this());
}
