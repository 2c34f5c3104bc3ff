#pragma once
// Fetches the operator's flight feed for one direction, one day and one hour window, and merges
// the reply into that day's Flight records (update by uniqueID, insert, delete the rest), then
// posts DataOperationDidFinish on the worker thread. Runs on DataParserRequestsQueue; a board
// keeps its current operation only to cancel it when it starts the next window.

#include "core/BaseHTTPOperation.h"

#include <memory>
#include <string_view>

namespace xml { class Document; }
namespace store { class Context; }

inline constexpr const char* DataOperationDidFinish = "DataOperationDidFinish";
inline constexpr const char* DataOperationSuccessKey = "success_key";

class LoadFlightsOperation : public BaseHTTPOperation {
public:
    static std::shared_ptr<LoadFlightsOperation> dataParserOperationWithFromTime(int fromTime, int toTime,
                                                                               bool departures, int currentDay);

    void loadingFinished() override;
    // The merge of one reply body into the calling thread's context, as loadingFinished() runs it
    // with the loaded body: parse, update, insert, delete, save and the notice.
    void mergeReply(std::string_view body);
    // Posts DataOperationDidFinish with success_key set to the flag, sender the object given.
    void postNotificationWithSuccessFlag(bool success, const void* object);

    int fromTime() const { return mFromTime; }
    void setFromTime(int hour) { mFromTime = hour; }
    int toTime() const { return mToTime; }
    void setToTime(int hour) { mToTime = hour; }
    bool isDeparture() const { return mIsDeparture; }
    void setIsDeparture(bool departure) { mIsDeparture = departure; }
    int currentDay() const { return mCurrentDay; }
    void setCurrentDay(int day) { mCurrentDay = day; }

    LoadFlightsOperation(std::string urlString, int fromTime, int toTime, bool departures, int currentDay);

private:
    enum class MergeOutcome { Saved, Cancelled, Failed, Conflict };
    MergeOutcome merge(const xml::Document& document, store::Context& context);

    int mFromTime;
    int mToTime;
    bool mIsDeparture;
    int mCurrentDay;
};
