#pragma once
// One list of train or bus trips between the airport and a chosen stop, with the rules every train
// and bus screen applies to it: the start of a search, the merge of travel replies (time window,
// duplicates, same day, transport kind), the deviation notices of its lines, the airport-only filter,
// further pages, and a row's transfer link and deviation alert. It holds no views, so a screen may
// keep several. Main thread only; destroying the list (or replacing one of its requests) cancels the
// request, so a late reply never reaches a screen that is gone.

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TrafficRequest;
class TrafficRequestDelegate;
class TrafficStationSearchCriteria;

// One trip as the list keeps it, built from one proposal of a travel reply.
struct TravelRecord {
    foundation::Date departureTime;       // "DepartureTime"
    foundation::Date arrivalTime;         // "ArrivalTime"
    long transportation = 0;              // "Transportation" of the deciding stage
    std::optional<std::string> lineNames; // "LineNames": the stages' line names joined by ","
    std::string transfer = "0";           // "Transfer": "1" with two stages or more
    std::optional<std::string> lineName;  // "LineName" of the deciding stage

    bool operator==(const TravelRecord&) const = default;
};

// What a list is asked about: held by its screen, read at each call.
struct TravelSearch {
    std::string type = "train"; // "train" or "bus"
    bool fromQXA = false;       // direction: from the airport, else to it
    int offsetDay = 0;          // 0 today, 1 tomorrow
    bool airportOnly = false;
};

class TravelProposalList {
public:
    // The phone writes a notice as header and lead, the tablet as the lead alone.
    enum class Layout { Phone, Tablet };
    // What a travel reply led to.
    enum class TravelOutcome {
        Ignored,            // not the current travel request
        DeviationRequested, // the rows wait for the notices of their lines
        Finished,           // no notices to ask for: run the finishing step
    };
    using DeviationTexts = std::map<std::string, std::string, std::less<>>;

    // `delegate` hears the requests this list starts (not owned; it outlives the list).
    TravelProposalList(Layout layout, TrafficRequestDelegate* delegate);
    ~TravelProposalList();
    TravelProposalList(const TravelProposalList&) = delete;
    TravelProposalList& operator=(const TravelProposalList&) = delete;

    // --- Rules that need no list -------------------------------------------------------------
    // The start of a search made at `now`: today the home-zone time lowered to a quarter of an
    // hour, tomorrow 00:01 of the next home-zone day.
    static foundation::Date startTime(foundation::Date now, int offsetDay);
    // The home-zone day of the month, for the same-day rule.
    static int dayOfDate(foundation::Date date);
    // An operator time: "yyyy-MM-dd'T'HH:mm:ss" in the home zone, or the same with an offset.
    static std::optional<foundation::Date> readTime(const foundation::Value& text);
    // Whether the airport-only filter keeps the record.
    static bool isShown(const TravelRecord& record, std::string_view type, bool airportOnly);
    static bool isAirportService(long transportation, std::string_view type);
    // "%02d:%02d" of whole hours and remaining minutes from departure to arrival.
    static std::string travelTime(const TravelRecord& record);
    static bool hasTransfer(const TravelRecord& record) { return record.transfer != "0"; }
    static bool hasDeviation(const TravelRecord& record, const DeviationTexts& texts);
    // The alert message of a row: its lines' notices joined by blank lines; nullopt without
    // "LineNames" (nothing is shown).
    static std::optional<std::string> deviationMessage(const TravelRecord& record, const DeviationTexts& texts);
    // The journey-planner address of a row: the localized prefix and the path of the type and
    // direction, the stop's name and district each escaped as one path segment.
    static std::string transferAddress(const TravelSearch& search, const TrafficStationSearchCriteria& stop,
                                       const TravelRecord& record);
    // True when a table of that visible height, content height and offset is scrolled to its end.
    static bool isAtEnd(double visibleHeight, double contentHeight, double contentOffset);

    // --- Requests ------------------------------------------------------------------------------
    // A new search for the stop from the start time: it becomes the current travel request, the
    // one before it (and a deviation request) is cancelled; append and paging are cleared so its
    // reply replaces the list. The caller has checked the network. `count` 0 asks the default.
    void search(const TravelSearch& search, const std::string& stopId, foundation::Date now, int count = 0);
    // A further page after the last shown departure plus a minute. Notes the last shown row and
    // sets append; false (and nothing sent) without a network. `count` 0 or less asks the default.
    bool requestFurtherPage(const TravelSearch& search, const std::string& stopId, int count = 0);
    // Cancels both requests.
    void cancel();

    bool isCurrentTravel(const TrafficRequest* request) const;
    bool isCurrentDeviation(const TrafficRequest* request) const;
    bool isLoading() const { return mTravelRequest || mDeviationRequest; }

    // --- Replies -------------------------------------------------------------------------------
    // Merges a travel reply of the current travel request (an object with "TravelProposals", a
    // list, an empty dictionary or null); starts the deviation request of the new rows' lines.
    TravelOutcome travelReply(const TrafficRequest* request, const foundation::Value& reply,
                              const TravelSearch& search);
    // Takes the notices of the current deviation request; false when it is not current.
    bool deviationReply(const TrafficRequest* request, const foundation::Value& reply);
    // A travel reply with a status other than 200: the list empties. False when not current.
    bool travelNoData(const TrafficRequest* request);
    // A failed request: forgotten when current (the list stays as it is). True when it was current.
    bool travelFailed(const TrafficRequest* request);
    bool deviationFailed(const TrafficRequest* request);

    // The merge without a request, for the tests and the benchmark: as travelReply from `start`.
    void merge(const foundation::Value& reply, const TravelSearch& search, foundation::Date searchStart,
               std::vector<std::string>* deviationIds = nullptr);
    void mergeDeviations(const foundation::Value& reply);

    // --- Finishing step ------------------------------------------------------------------------
    // Rebuilds the shown proposals from all proposals with the airport-only filter.
    void rebuildShown(std::string_view type, bool airportOnly);
    // The row to bring to the top with `visibleRows` rows in view, after adjusting last shown;
    // nullopt when none should be scrolled to.
    std::optional<long> scrollTarget(long visibleRows);
    // Whether the finishing step asks for a further page below `threshold` shown rows.
    bool wantsFurtherPage(std::size_t threshold) const;

    // --- State ---------------------------------------------------------------------------------
    const std::vector<TravelRecord>& allProposals() const { return mAllData; }
    const std::vector<TravelRecord>& shownProposals() const { return mData; }
    const DeviationTexts& deviations() const { return mDeviations; }
    bool isAppend() const { return mIsAppend; }
    bool isPaging() const { return mPaging; }
    void setPaging(bool paging) { mPaging = paging; }
    long lastShown() const { return mLastShown; }
    void setLastShown(long row) { mLastShown = row; }
    // Empties all and shown proposals.
    void clear();
    const TrafficRequest* travelRequest() const { return mTravelRequest.get(); }
    const TrafficRequest* deviationRequest() const { return mDeviationRequest.get(); }

private:
    std::optional<TravelRecord> recordOf(const foundation::Value& proposal, const TravelSearch& search,
                                         foundation::Date start, int startDay, std::vector<std::string>& ids) const;
    bool holds(foundation::Date departure, foundation::Date arrival) const;
    void startTravel(const TravelSearch& search, const std::string& stopId, foundation::Date time, int count);
    static void drop(std::shared_ptr<TrafficRequest>& request);

    Layout mLayout;
    TrafficRequestDelegate* mDelegate;
    std::vector<TravelRecord> mAllData;
    std::vector<TravelRecord> mData;
    DeviationTexts mDeviations;
    bool mIsAppend = false;
    bool mPaging = false;
    long mLastShown = 0;
    foundation::Date mSearchStart;
    std::shared_ptr<TrafficRequest> mTravelRequest;
    std::shared_ptr<TrafficRequest> mDeviationRequest;
};
