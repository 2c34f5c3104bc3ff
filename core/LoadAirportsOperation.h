#pragma once
// Fetches the operator's airport-name or airline-name list and merges it into the Airport or
// Airline records (update by code, insert, delete the rest); then posts
// QxaAirportsWasLoadedNotification or QxaAirlinesWasLoadedNotification on the main thread.
// Runs on DataParserRequestsQueue.

#include "core/BaseHTTPOperation.h"

#include <memory>

inline constexpr const char* QxaAirportsWasLoadedNotification = "QxaAirportsWasLoadedNotification";
inline constexpr const char* QxaAirlinesWasLoadedNotification = "QxaAirlinesWasLoadedNotification";

class LoadAirportsOperation : public BaseHTTPOperation {
public:
    // Queue a load of the airport list / the airline list.
    static void loadAirports();
    static void loadAirlines();
    static std::shared_ptr<LoadAirportsOperation> operationForList(bool airports);

    void loadingFinished() override;

    bool airportsRequest() const { return mAirportsRequest; }
    void setAirportsRequest(bool airports) { mAirportsRequest = airports; }

    LoadAirportsOperation(std::string urlString, bool airports);

    // The merge of one reply body into the calling thread's context, as loadingFinished() runs it:
    // true when the list was read and saved; a broken document changes nothing.
    bool merge(std::string_view body);

private:

    bool mAirportsRequest;
};
