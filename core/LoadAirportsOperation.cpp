/*
 * Brings the stored airport or airline names into line with a list fetched from the flight feed's
 * host. One flag chooses the address, the record type, the XML element names and the notice, so
 * both lists share the same path. loadingFinished() passes the body to merge(), which edits
 * records in the context and saves them once at the end; a notice follows only when merge()
 * returns true.
 */
#include "core/LoadAirportsOperation.h"

#include "core/Airline.h"
#include "core/Airport.h"
#include "core/DataParserRequestsQueue.h"
#include "core/FeedConfiguration.h"
#include "core/RecordHelpers.h"
#include "core/StorageManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"

#include <unordered_map>

std::shared_ptr<LoadAirportsOperation> LoadAirportsOperation::operationForList(bool airports)
{
    // The address and the flag are chosen together and must agree, since merge() looks for the
    // list that the flag names.
    std::string url = FeedConfiguration::flightFeedHost() + (airports ? "airportNames.asp" : "airlineNames.asp");
    return std::make_shared<LoadAirportsOperation>(std::move(url), airports);
}

void LoadAirportsOperation::loadAirports()
{
    DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operationForList(true));
}

void LoadAirportsOperation::loadAirlines()
{
    DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operationForList(false));
}

LoadAirportsOperation::LoadAirportsOperation(std::string urlString, bool airports)
    : BaseHTTPOperation(Get, std::move(urlString))
    , mAirportsRequest(airports)
{
}

void LoadAirportsOperation::loadingFinished()
{
    // A failed load, or an error page, leaves the stored names as they are.
    if (error() || !recievedData())
        return;
    std::string_view body(reinterpret_cast<const char*>(recievedData()->data()), recievedData()->size());
    if (!merge(body))
        return;
    // The block holds the operation itself, because the notice's sender is a bare pointer to it
    // and the queue may have let go of it by the time the main thread runs.
    auto self = std::static_pointer_cast<LoadAirportsOperation>(shared_from_this());
    foundation::dispatchMain([self] {
        foundation::NotificationCenter::defaultCenter().post(
            self->mAirportsRequest ? QxaAirportsWasLoadedNotification : QxaAirlinesWasLoadedNotification, self.get());
    });
}

bool LoadAirportsOperation::merge(std::string_view body)
{
    // Parsing comes before any use of the context, so a broken document needs no reset.
    auto document = xml::Document::parse(body);
    if (!document)
        return false;
    store::Context& context = StorageManager::sharedStorageManager().managedObjectContext();
    // Each failure after this point goes through here: the reset drops the edits made so far, so
    // that a later save on the same context does not store half a merge.
    auto fail = [&context](const std::string& reason) {
        foundation::logError("-[LoadAirportsOperation loadingFinished]", "exception " + reason);
        context.reset();
        return false;
    };

    const char* entity = mAirportsRequest ? "Airport" : "Airline";
    const char* listRoot = mAirportsRequest ? "airportNames" : "airlineNames";
    // A document without its list is not an empty list: it must not wipe every stored name.
    if (document->xpath(std::string("//") + listRoot).empty())
        return fail(std::string("no ") + listRoot + " list");
    // A list that is there but has no entries passes the test above, and then all stored records
    // of this type are deleted.
    auto entries = document->xpath(mAirportsRequest ? "//airportNames/airportName" : "//airlineNames/airlineName");

    auto stored = context.fetch({entity});
    if (!stored)
        return fail(stored.error().localizedDescription);
    // One record per code: copies an earlier load left behind go now, the first one stays.
    std::unordered_map<std::string, store::ObjectRef> storedByCode;
    for (auto& record : *stored)
        if (!storedByCode.try_emplace(record->value("code").stringValue(), record).second)
            context.deleteObject(record);

    // Codes found in the reply leave storedByCode as they are handled. With A, B and C stored and
    // B, C and D in the reply, B and C are updated, D is inserted and A remains for deletion
    // below.
    for (const auto& [code, entry] : lastEntryPerKey(entries, "code")) {
        if (auto known = storedByCode.find(code); known != storedByCode.end()) {
            if (mAirportsRequest)
                std::static_pointer_cast<Airport>(known->second)->updateWithXml(entry);
            else
                std::static_pointer_cast<Airline>(known->second)->updateWithXml(entry);
            // Erased after the update, which still reads the record through this iterator.
            storedByCode.erase(known);
        } else if (mAirportsRequest) {
            Airport::airportFromXml(entry, &context);
        } else {
            Airline::airlineFromXml(entry, &context);
        }
    }
    for (auto& [code, record] : storedByCode)
        context.deleteObject(record);

    // Updates, inserts and deletions go to the store in this one save; when it fails they are
    // dropped together.
    if (auto saved = context.save(); !saved)
        return fail(saved.error().localizedDescription);
    return true;
}
