/*
 * Turns a time window into a flight-feed operation and hands it to the shared two-wide queue.
 */
#include "core/DataParserRequestsQueue.h"

#include "core/LoadFlightsOperation.h"

DataParserRequestsQueue::DataParserRequestsQueue()
    : RequestOperationsManager(2)
{
}

DataParserRequestsQueue& DataParserRequestsQueue::sharedDataParserRequestsQueue()
{
    static auto* instance = new DataParserRequestsQueue();
    return *instance;
}

bool DataParserRequestsQueue::loadFlightsInfoWithFromTime(int fromTime, int toTime, bool departures, int currentDay)
{
    auto operation = LoadFlightsOperation::dataParserOperationWithFromTime(fromTime, toTime, departures, currentDay);
    // With no operation built, nothing is queued. True means queued, not that the feed was loaded.
    if (!operation)
        return false;
    addOperation(std::move(operation));
    return true;
}
