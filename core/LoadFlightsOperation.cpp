#include "core/LoadFlightsOperation.h"

#include "core/CoreDataUtils.h"
#include "core/FeedConfiguration.h"
#include "core/RecordHelpers.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/store/StoreError.h"
#include "platform/xml/Document.h"

#include <optional>
#include <unordered_map>


std::shared_ptr<LoadFlightsOperation> LoadFlightsOperation::dataParserOperationWithFromTime(int fromTime, int toTime,
                                                                                         bool departures, int currentDay)
{
    std::string url = FeedConfiguration::flightFeedHost() + "XmlFeed.asp?TimeFrom=" + std::to_string(fromTime)
                      + "&TimeTo=" + std::to_string(toTime) + "&airport=" + FeedConfiguration::homeAirportCode()
                      + "&direction=" + (departures ? "D" : "A");
    return std::make_shared<LoadFlightsOperation>(std::move(url), fromTime, toTime, departures, currentDay);
}

LoadFlightsOperation::LoadFlightsOperation(std::string urlString, int fromTime, int toTime, bool departures, int currentDay)
    : BaseHTTPOperation(Get, std::move(urlString))
    , mFromTime(fromTime)
    , mToTime(toTime)
    , mIsDeparture(departures)
    , mCurrentDay(currentDay)
{
}

void LoadFlightsOperation::postNotificationWithSuccessFlag(bool success, const void* object)
{
    foundation::NotificationCenter::defaultCenter().post(DataOperationDidFinish, object,
                                                         {{DataOperationSuccessKey, success}});
}

void LoadFlightsOperation::loadingFinished()
{
    // A failed load, or a reply whose status is an error page, carries no flights to merge.
    if (error() || !recievedData()) {
        postNotificationWithSuccessFlag(false, this);
        return;
    }
    mergeReply(std::string_view(reinterpret_cast<const char*>(recievedData()->data()), recievedData()->size()));
}

void LoadFlightsOperation::mergeReply(std::string_view body)
{
    // A merge that does not save drops its changes, so the thread's context holds none of them.
    store::Context& context = StorageManager::sharedStorageManager().managedObjectContext();
    if (isCancelled())
        return;
    auto document = xml::Document::parse(body);
    if (!document) {
        postNotificationWithSuccessFlag(false, this);
        return;
    }
    if (isCancelled())
        return;

    // A conflict: another save deleted flights this merge changed. It runs again on what the store
    // holds now, so the reply's flights are stored all the same.
    MergeOutcome outcome = merge(*document, context);
    for (int retry = 0; outcome == MergeOutcome::Conflict && retry < 2; ++retry) {
        context.reset();
        outcome = merge(*document, context);
    }
    switch (outcome) {
    case MergeOutcome::Saved:
        if (!isCancelled())
            postNotificationWithSuccessFlag(true, nullptr);
        break;
    case MergeOutcome::Cancelled:
        context.reset();
        break;
    case MergeOutcome::Failed:
    case MergeOutcome::Conflict:
        context.reset();
        postNotificationWithSuccessFlag(false, this);
        break;
    }
}

LoadFlightsOperation::MergeOutcome LoadFlightsOperation::merge(const xml::Document& document, store::Context& context)
{
    auto fail = [](const std::string& reason) {
        foundation::logError2("-[LoadFlightsOperation loadingFinished]", "exception " + reason);
        return MergeOutcome::Failed;
    };

    // Without its flights list a reply says nothing about the day: it must not delete the stored one.
    auto airportElements = document.xpath("//airport");
    if (airportElements.empty())
        return fail("no airport element");
    auto flightsList = airportElements.front().firstChild("flights");
    if (!flightsList)
        return fail("no flights list");
    std::vector<KeyedEntry> flightEntries = lastEntryPerKey(flightsList->children("flight"), "uniqueID");
    if (isCancelled())
        return MergeOutcome::Cancelled;

    // The whole local day in the home time zone: from its midnight to the next one, which is 23 or
    // 25 hours later on the days the clocks change.
    auto calendar = foundation::Calendar::gregorian(Utils::homeTimeZone());
    foundation::Date day = Utils::homeDayStart(mCurrentDay, foundation::Clock::now());
    foundation::Date windowStart = calendar.startOfDay(day);
    foundation::Date windowEnd = calendar.startOfNextDay(day);
    const char* direction = mIsDeparture ? "D" : "A";

    store::FetchRequest storedRequest{
        "Flight",
        store::Predicate::allOf({store::Predicate::greaterOrEqual("schedule_time", windowStart),
                                 store::Predicate::less("schedule_time", windowEnd),
                                 store::Predicate::equal("arr_dep", direction)}),
        store::SortKey{"schedule_time", true}};
    auto stored = context.fetch(storedRequest);
    if (!stored)
        return fail(stored.error().localizedDescription);
    // One record per key: copies an earlier load left behind go now, the earliest one stays.
    std::unordered_map<std::string, FlightRef> storedFlights;
    for (auto& flight : CoreDataUtils::as<Flight>(*stored))
        if (!storedFlights.try_emplace(flight->uniqueID(), flight).second)
            context.deleteObject(flight);

    auto airports = context.fetch({"Airport"});
    auto airlines = context.fetch({"Airline"});
    if (!airports)
        return fail(airports.error().localizedDescription);
    if (!airlines)
        return fail(airlines.error().localizedDescription);
    StorageManager::AirportsByCode airportsByCode;
    for (auto& airport : CoreDataUtils::as<Airport>(*airports))
        airportsByCode[airport->code()] = airport;
    StorageManager::AirlinesByCode airlinesByCode;
    for (auto& airline : CoreDataUtils::as<Airline>(*airlines))
        airlinesByCode[airline->code()] = airline;
    if (isCancelled())
        return MergeOutcome::Cancelled;

    // A key stored outside this day and direction is the same flight: it moves here rather than
    // being stored twice.
    std::vector<foundation::Value> keysNotInWindow;
    for (const auto& [key, element] : flightEntries)
        if (!storedFlights.contains(key))
            keysNotInWindow.emplace_back(key);
    if (!keysNotInWindow.empty()) {
        auto elsewhere = context.fetch({"Flight", store::Predicate::in("uniqueID", std::move(keysNotInWindow))});
        if (!elsewhere)
            return fail(elsewhere.error().localizedDescription);
        for (auto& flight : CoreDataUtils::as<Flight>(*elsewhere))
            if (!storedFlights.try_emplace(flight->uniqueID(), flight).second)
                context.deleteObject(flight);
    }

    StorageManager& storage = StorageManager::sharedStorageManager();
    bool anyTimeReadable = false;
    for (const auto& [key, element] : flightEntries) {
        auto known = storedFlights.find(key);
        std::optional<foundation::Date> scheduled;
        if (auto scheduleChild = element.firstChild("schedule_time"))
            scheduled = Utils::dateFromDateTimeString(scheduleChild->trimmedText());
        anyTimeReadable = anyTimeReadable || scheduled;
        if (!scheduled || *scheduled < windowStart || *scheduled >= windowEnd) {
            // Named but unreadable for this day: a stored flight stays as it was, as if unnamed it would go.
            if (known != storedFlights.end()) {
                foundation::logLine("exception - flight " + key + " has no readable time of this day; kept as stored");
                storedFlights.erase(known);
            }
            continue;
        }
        if (known != storedFlights.end()) {
            // A bad update skips that flight and keeps it as stored, rather than deleting it.
            if (auto updated = storage.updateFlight(*known->second, element, airportsByCode, airlinesByCode, context); !updated)
                foundation::logLine("exception - " + updated.error());
            storedFlights.erase(known);
            continue;
        }
        if (auto inserted = storage.setFlight(element, airportsByCode, airlinesByCode, &context); !inserted)
            return fail(inserted.error());
    }
    // A list of flights none of whose times can be read is a broken reply, not an empty day.
    if (!flightEntries.empty() && !anyTimeReadable)
        return fail("no flight time can be read");

    // Stored flights of the day and direction that the reply no longer lists.
    for (auto& [key, flight] : storedFlights)
        context.deleteObject(flight);

    if (auto saved = context.save(); !saved) {
        if (saved.error().code == static_cast<long>(store::ErrorCode::Conflict))
            return MergeOutcome::Conflict;
        foundation::logLine("error = " + saved.error().localizedDescription);
        return fail(saved.error().localizedDescription);
    }
    return MergeOutcome::Saved;
}
