/*
 * Reads, creates, updates and bulk-removes airline records through the shared record helpers,
 * naming the entity as text; only single removal is done here.
 */
#include "core/Airline.h"

#include "core/RecordHelpers.h"

std::optional<std::string> Airline::name() const
{
    return recordName(*this);
}

std::shared_ptr<Airline> Airline::airlineFromXml(const xml::Node& entry, store::Context* context)
{
    return insertNameEntry<Airline>("Airline", entry, context);
}

void Airline::updateWithXml(const xml::Node& entry)
{
    writeNameEntry(*this, entry);
}

void Airline::removeAll(store::Context* context)
{
    removeAllRecords<Airline>("Airline", "+[Airline removeAll:]", context);
}

void Airline::remove()
{
    // Without a context the call does nothing.
    if (store::Context* owner = context())
        owner->deleteObject(shared_from_this());
}
