#pragma once
// One request to the public-transport operator's services (travel proposals between the airport
// and a stop, a stop search by name, deviation notices by id): built and started by its
// initialiser, loaded on the main run loop, its JSON reply handed to one delegate.
// Main thread only. The creator owns the request through the returned pointer; destroying it, or
// cancel(), stops the load and nothing more is reported. The delegate is not owned.

#include "transport/TrafficRequestDelegate.h"
#include "platform/foundation/URLConnection.h"

#include <expected>
#include <memory>
#include <string>
#include <string_view>

class TrafficRequest : public std::enable_shared_from_this<TrafficRequest>,
                       private foundation::URLConnectionDelegate {
public:
    enum class Kind { TravelProposals, StopSearch, Deviations };

    // The airport's stops and the transport types asked for with them.
    static constexpr const char* AirportBusStopId = "2350301";
    static constexpr const char* AirportTrainStopId = "2350350";

    // Travel proposals between the airport and `travelId`, departing at or after `date` (the
    // twelve digits of Utils::getStringDateForTravel); `direction` true means from the airport.
    // Bus or train follows the setting "TrafficCurrentKey" now ("bus", anything else is train).
    static std::shared_ptr<TrafficRequest> initWithDelegate(TrafficRequestDelegate* delegate, const std::string& travelId,
                                                            const std::string& date, bool direction, int numberOfLines);
    // The same with the device's default count (defaultNumberOfLines()).
    static std::shared_ptr<TrafficRequest> initWithDelegate(TrafficRequestDelegate* delegate, const std::string& travelId,
                                                            const std::string& date, bool direction);
    // Stops whose name matches `searchString`; the text travels as one path segment.
    static std::shared_ptr<TrafficRequest> initWithSearchString(TrafficRequestDelegate* delegate,
                                                                const std::string& searchString);
    // Notices for deviation ids joined by ","; each id is escaped, the commas stay.
    static std::shared_ptr<TrafficRequest> initWithDeviationString(TrafficRequestDelegate* delegate,
                                                                   const std::string& deviationString);

    ~TrafficRequest() override;
    TrafficRequest(const TrafficRequest&) = delete;
    TrafficRequest& operator=(const TrafficRequest&) = delete;

    // While loading: stops the load and clears the delegate; no call follows. Afterwards: nothing.
    void cancel();

    TrafficRequestDelegate* mDelegate() const { return m_delegate; }
    void setMDelegate(TrafficRequestDelegate* delegate) { m_delegate = delegate; }
    Kind kind() const { return m_kind; }
    const std::string& mURL() const { return m_url; }
    // From the start until the request completes, fails or is cancelled.
    bool loading() const { return m_loading; }

    // The addresses the initialisers ask (the configured base addresses plus path and query).
    static std::string travelURL(const std::string& travelId, const std::string& date, bool direction, int numberOfLines);
    static std::string searchURL(std::string_view searchString);
    static std::string deviationURL(std::string_view deviationString);
    // Configuration QXAConfiguration.TravelBaseURL and .DeviationBaseURL, without a trailing slash.
    static std::string travelBaseURL();
    static std::string deviationBaseURL();
    // 20 on a tablet; on a phone 17 from 736 points high, 14 from 667, else 10.
    static int defaultNumberOfLines();
    // A status-200 body as the delegate gets it: exactly "[]" or "{}" is an empty dictionary, any
    // other text must be a JSON object or list; otherwise the reader's error (code not 0).
    static std::expected<foundation::Value, foundation::Error> parseReply(std::string_view body);

private:
    struct Private {};

public:
    TrafficRequest(Private, TrafficRequestDelegate* delegate, Kind kind);

private:
    static std::shared_ptr<TrafficRequest> start(TrafficRequestDelegate* delegate, Kind kind, std::string url);
    void sendRequest(std::string url);
    void reportFailure();

    void didReceiveResponse(foundation::URLConnection& connection, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection& connection, const foundation::Bytes& data) override;
    void didFinishLoading(foundation::URLConnection& connection) override;
    void didFailWithError(foundation::URLConnection& connection, const foundation::Error& error) override;

    TrafficRequestDelegate* m_delegate;
    Kind m_kind;
    std::string m_url;
    std::unique_ptr<foundation::URLConnection> theConnection;
    foundation::Bytes receivedData;
    bool isError = false;
    bool isErrorResponse = false;
    bool m_loading = false;
};
using TrafficRequestRef = std::shared_ptr<TrafficRequest>;
