#pragma once
// One fetch of a tracked flight from the operator's per-flight feed ("XmlFeedAtTheAirport.asp"),
// written into the store when the reply comes. Main thread only: it loads on the main run loop
// and keeps itself alive while it loads, so a reply is still stored after its delegate is gone.

#include "core/ConnectionRequest.h"
#include "flights/MyFlightsRequestDelegate.h"
#include "platform/foundation/Date.h"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xml {
class Document;
class Node;
} // namespace xml

class MyFlightsRequest : public ConnectionRequest {
public:
    // Starts loading at once: the flight's entry for the UTC day of `date`, of one direction.
    static std::shared_ptr<MyFlightsRequest> initRequestForDeparture(bool departure, const std::string& flightWithId,
                                                                     foundation::Date withDate,
                                                                     MyFlightsRequestDelegate* forDelegate);
    // The same without a day: the feed picks the flight's current entry.
    static std::shared_ptr<MyFlightsRequest> initRequestForDeparture(bool departure, const std::string& flightWithId,
                                                                     MyFlightsRequestDelegate* forDelegate);
    ~MyFlightsRequest() override;

    // "<host>XmlFeedAtTheAirport.asp?airport=QXA&flightID=<number>[&ScheduleDate=<UTC day>T00:00:00]
    // [&direction=D]". The number comes from the traveller or the feed, so it is escaped.
    static std::string urlForFlight(const std::string& flightId, std::optional<foundation::Date> scheduleDate,
                                    bool departure);
    // The flight elements of a reply: the children named "flight" of the first element inside the
    // first "airport" element; an error when there is no airport element or it holds no element.
    static std::expected<std::vector<xml::Node>, std::string> flightsInReply(const xml::Document& document);
    // Main thread: writes a reply's flights of the direction into their tracked flights and saves.
    // False for a body that is not a feed document, or when a flight of the direction could not be
    // read (the readable ones are still stored). A reply without flights is logged and true.
    static bool storeReply(std::string_view body, bool departure, std::string_view url);

    // No delegate call follows.
    void cancel();

    MyFlightsRequestDelegate* delegate() const { return mDelegate; }
    void setDelegate(MyFlightsRequestDelegate* delegate) { mDelegate = delegate; }
    const std::string& flightID() const { return mFlightID; }
    const std::string& urlString() const { return mUrlString; }
    bool isDeparture() const { return mDeparture; }

private:
    MyFlightsRequest(bool departure, std::string flightId, std::string url, MyFlightsRequestDelegate* delegate);
    static std::shared_ptr<MyFlightsRequest> started(std::shared_ptr<MyFlightsRequest> request);

    void loadFinished(foundation::Bytes body, bool statusOk) override;
    void loadFailed(const foundation::Error& error) override;

    MyFlightsRequestDelegate* mDelegate;
    std::string mFlightID;
    std::string mUrlString;
    bool mDeparture;
};
using MyFlightsRequestRef = std::shared_ptr<MyFlightsRequest>;
