#pragma once
// The process-wide queue of the feed operations (flight feed, airport and airline names): at most
// two at once, the rest wait in the order added. Made on first use (thread-safe), never freed.

#include "core/RequestOperationsManager.h"

class DataParserRequestsQueue : public RequestOperationsManager {
public:
    static DataParserRequestsQueue& sharedDataParserRequestsQueue();

    // Builds a flight-feed operation for the window and adds it; true when one was built.
    bool loadFlightsInfoWithFromTime(int fromTime, int toTime, bool departures, int currentDay);

private:
    DataParserRequestsQueue();
};
