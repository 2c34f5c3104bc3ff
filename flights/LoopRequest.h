#pragma once
// A poller that, every 120 s, sends one GET per item of a list, reads each XML reply with its mode's
// processing step and hands the result to its delegate. Boarding mode asks the per-flight feed for
// every tracked flight and works out whether a tracked departure is boarding; queue-time mode asks
// the queue feed for the security queue's waiting time.
// Main thread only. The scheduled next cycle keeps the poller alive until cancel(); each
// connection of a cycle has its own reply buffer and error flag, so one bad reply spoils nothing
// else.

#include "core/MyFlight.h"
#include "flights/LoopRequestDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLConnection.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace xml { class Document; }

class LoopRequest : public foundation::URLConnectionDelegate, public std::enable_shared_from_this<LoopRequest> {
public:
    static constexpr double CycleInterval = 120;
    // Failures are reported no sooner than this after the last result or failure report.
    static constexpr double FailureReportInterval = 590;
    // The measuring point of the security queue in the queue feed.
    static constexpr const char* SecurityQueuePoint = "MAZE1234";

    // One thing to ask about: a tracked flight (boarding) or the current Unix time (queue time).
    using Item = std::variant<MyFlightRef, long long>;

    // Boarding mode when `isMyFlight`, else queue-time mode; runs the first cycle at once.
    static std::shared_ptr<LoopRequest> initWithDelegate(LoopRequestDelegate* delegate, bool isMyFlight);
    ~LoopRequest() override;
    LoopRequest(const LoopRequest&) = delete;
    LoopRequest& operator=(const LoopRequest&) = delete;

    // One cycle: when the network is reachable, replaces the connections of the cycle before with
    // one per item; in any case the next cycle follows 120 s later.
    void loopRequest();
    void start() { loopRequest(); }
    // Withdraws the next cycle and cancels every connection.
    void cancel();

    // The processing steps, on a parsed reply. 1 when a departure of a per-flight feed reply shows
    // gate status "B", else 0.
    static long MyFlightIsBoarding(const xml::Document& document);
    // The security point's waiting time in minutes from a queue feed reply: -1 when its time is
    // missing or empty, 0 when the reply has no such point.
    static long WaitTime(const xml::Document& document);

    // The items and their addresses.
    static std::vector<Item> getMyFlights();
    static std::vector<Item> getWaitTime();
    static std::string myFlightUrlForFlight(const MyFlight& flight);
    static std::string waitTimeUrlForNumber(long long number);

    LoopRequestDelegate* delegate() const { return mDelegate; }
    bool isMyFlightRequest() const { return myFlightRequest; }
    // Some connection of the current cycle still loads.
    bool isLoading() const;
    // The last moment a result or a failure was reported (queue-time mode starts at its creation).
    std::optional<foundation::Date> waitingTimeIntervalStart() const { return mWaitingTimeIntervalStart; }

private:
    struct Mode {
        std::vector<Item> (*getData)();
        std::string (*uslSelector)(const Item&);
        long (*processData)(const xml::Document&);
        void (LoopRequestDelegate::*success)(long); // nullptr: none
        void (LoopRequestDelegate::*failed)();      // nullptr: none
    };
    // One connection of a cycle with its own reply.
    struct Request {
        std::unique_ptr<foundation::URLConnection> connection;
        foundation::Bytes receivedData;
        bool isError = false;
    };

    LoopRequest(LoopRequestDelegate* delegate, bool isMyFlight);
    static Mode boardingMode();
    static Mode waitTimeMode();
    Request* requestFor(const foundation::URLConnection& connection);
    void cancelConnections();
    void cancelConnectionsOtherThan(const foundation::URLConnection& connection);

    void didReceiveResponse(foundation::URLConnection& connection, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection& connection, const foundation::Bytes& data) override;
    void didFailWithError(foundation::URLConnection& connection, const foundation::Error& error) override;
    void didFinishLoading(foundation::URLConnection& connection) override;

    LoopRequestDelegate* mDelegate;
    bool myFlightRequest;
    Mode mMode;
    std::vector<Request> requests;
    std::optional<foundation::Date> mWaitingTimeIntervalStart;
    foundation::TimerRef mNextCycle;
};
using LoopRequestRef = std::shared_ptr<LoopRequest>;
