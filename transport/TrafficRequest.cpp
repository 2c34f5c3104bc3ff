/*
 * Builds the address for one of three kinds of query, loads it and turns the connection's
 * callbacks into a single report to the delegate. The static initialisers form the address and
 * pass it to start, which creates the object and opens the connection. The response sets the error
 * flags, the data callbacks collect the body, and the finishing callback either parses that body
 * or reports a failure. Each ending clears the loading state before the delegate is called, so the
 * delegate may start, cancel or drop requests from inside the call.
 */
#include "transport/TrafficRequest.h"

#include "core/FeedConfiguration.h"
#include "core/Utils.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"

#include <exception>

namespace {

constexpr const char* ResponseMethod = "-[TrafficRequest connection:didReceiveResponse:]";
constexpr const char* FinishMethod = "-[TrafficRequest connectionDidFinishLoading:]";

// Removes trailing slashes, however many, because the address builders add paths that begin with
// one. A missing value that reads as empty text stays empty.
std::string configuredBase(std::string_view key)
{
    std::string base = FeedConfiguration::value(key);
    while (base.ends_with('/'))
        base.pop_back();
    return base;
}

// Reads the setting anew on each call, so whoever starts a travel request must set
// "TrafficCurrentKey" first.
bool isBus()
{
    return Utils::getSettings("TrafficCurrentKey").stringValue() == "bus";
}

} // namespace

// The constructor is public so that make_shared can reach it, but the Private argument can only be
// named inside the class. Requests therefore come from start.
TrafficRequest::TrafficRequest(Private, TrafficRequestDelegate* delegate, Kind kind)
    : m_delegate(delegate)
    , m_kind(kind)
{
}

// The connection goes with the request, cancelled: a dropped request reports nothing.
TrafficRequest::~TrafficRequest() = default;

std::string TrafficRequest::travelBaseURL()
{
    return configuredBase("TravelBaseURL");
}

std::string TrafficRequest::deviationBaseURL()
{
    return configuredBase("DeviationBaseURL");
}

// The tests run from the largest screen down, because a 5.5-inch phone also passes the 4.7-inch
// test and would otherwise get 14.
int TrafficRequest::defaultNumberOfLines()
{
    if (Utils::isIpad())
        return 20;
    if (Utils::isGreaterThenOrEqual5_5InchScreen())
        return 17;
    if (Utils::isGreaterThenOrEqual4_7InchScreen())
        return 14;
    return 10;
}

// The stop id is the operator's digits as the stop search gave them; the time is twelve digits.
std::string TrafficRequest::travelURL(const std::string& travelId, const std::string& date, bool direction,
                                      int numberOfLines)
{
    // Read once and used for both the airport's stop and the transport types, so the two cannot
    // disagree within one address.
    const bool bus = isBus();
    const std::string airport = bus ? AirportBusStopId : AirportTrainStopId;
    // The airport takes one end and the chosen stop the other. For a bus with direction true and
    // travelId "77", the query has fromplace=2350301 and toplace=77; with direction false they
    // change places.
    const std::string& from = direction ? airport : travelId;
    const std::string& to = direction ? travelId : airport;
    return travelBaseURL() + "/Travel/GetTravels/?time=" + date + "&fromplace=" + from + "&toplace=" + to
        + "&changeMargin=2&changePunish=20&walkingFactor=100&isAfter=True&proposals=" + std::to_string(numberOfLines)
        + "&transporttypes=" + (bus ? "Bus,AirportBus" : "Train,AirportTrain");
}

std::string TrafficRequest::searchURL(std::string_view searchString)
{
    // Escaping keeps a slash or a question mark in the typed text from ending the path segment.
    return travelBaseURL() + "/place/getplaces/" + foundation::escapeQueryComponent(searchString);
}

std::string TrafficRequest::deviationURL(std::string_view deviationString)
{
    std::string ids;
    // Escapes piece by piece so that the separating commas survive. For "12,34" the first round
    // finds the comma at 2, adds "12" and a comma and moves to 3. The second finds no comma, adds
    // "34" and stops. The length npos - 3 is far too long there, but substr cuts it to what is
    // left.
    for (std::size_t at = 0;;) {
        const std::size_t comma = deviationString.find(',', at);
        ids += foundation::escapeQueryComponent(deviationString.substr(at, comma - at));
        if (comma == std::string_view::npos)
            break;
        ids += ',';
        at = comma + 1;
    }
    return deviationBaseURL() + "/devirest.svc/json/deviationids/" + ids;
}

std::expected<foundation::Value, foundation::Error> TrafficRequest::parseReply(std::string_view body)
{
    // The comparison is exact, so "[ ]" with a space goes to the parser and comes back as an empty
    // list, not as a dictionary.
    if (body == "[]" || body == "{}")
        return foundation::Value(foundation::Dictionary{});
    return foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Container);
}

std::shared_ptr<TrafficRequest> TrafficRequest::initWithDelegate(TrafficRequestDelegate* delegate,
                                                                 const std::string& travelId, const std::string& date,
                                                                 bool direction, int numberOfLines)
{
    return start(delegate, Kind::TravelProposals, travelURL(travelId, date, direction, numberOfLines));
}

std::shared_ptr<TrafficRequest> TrafficRequest::initWithDelegate(TrafficRequestDelegate* delegate,
                                                                 const std::string& travelId, const std::string& date,
                                                                 bool direction)
{
    return initWithDelegate(delegate, travelId, date, direction, defaultNumberOfLines());
}

std::shared_ptr<TrafficRequest> TrafficRequest::initWithSearchString(TrafficRequestDelegate* delegate,
                                                                     const std::string& searchString)
{
    return start(delegate, Kind::StopSearch, searchURL(searchString));
}

std::shared_ptr<TrafficRequest> TrafficRequest::initWithDeviationString(TrafficRequestDelegate* delegate,
                                                                        const std::string& deviationString)
{
    return start(delegate, Kind::Deviations, deviationURL(deviationString));
}

// The platform keeps no reply cache, so no reply of these services is served from one.
std::shared_ptr<TrafficRequest> TrafficRequest::start(TrafficRequestDelegate* delegate, Kind kind, std::string url)
{
    // The shared pointer must exist before the load starts, because the finishing and failing
    // callbacks call shared_from_this, which throws when no shared pointer owns the object.
    auto request = std::make_shared<TrafficRequest>(Private{}, delegate, kind);
    request->sendRequest(std::move(url));
    return request;
}

// A connection that cannot start (offline, an unusable address) still reports its failure later
// through the run loop, so the caller's loading state always ends.
void TrafficRequest::sendRequest(std::string url)
{
    isError = false;
    isErrorResponse = false;
    m_url = std::move(url);
    receivedData.clear();
    // Set before the connection is made, so a callback cannot find the request marked as idle.
    m_loading = true;
    theConnection = foundation::URLConnection::connectionWithRequest(foundation::URLRequest(m_url), this);
}

void TrafficRequest::cancel()
{
    // A request that has ended keeps its delegate: cancel clears it only while a load is under
    // way.
    if (!m_loading)
        return;
    m_loading = false;
    theConnection.reset();
    receivedData.clear();
    m_delegate = nullptr;
}

void TrafficRequest::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    // Each response starts the body afresh, so bytes collected before it do not mix with its own.
    receivedData.clear();
    if (response.statusCode() == 200)
        return;
    // isError stops the body from being kept and parsed. isErrorResponse lets reportFailure tell a
    // bad status from a broken connection, which sets neither flag.
    isError = true;
    isErrorResponse = true;
    foundation::logError(ResponseMethod, "TrafficRequest: " + std::to_string(response.statusCode()) + " "
                                             + foundation::URLResponse::localizedStringForStatusCode(response.statusCode()));
}

void TrafficRequest::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    // An error page is never read, so it is not kept either.
    if (!isError)
        receivedData.insert(receivedData.end(), data.begin(), data.end());
}

// A non-200 travel reply is "no data"; everything else that failed is a wrong response.
void TrafficRequest::reportFailure()
{
    if (!m_delegate)
        return;
    // A status of 404 gives trafficNoData for travel proposals but wrongTrafficResponse for a stop
    // search. If a travel reply has a bad status and its connection then breaks, it still counts
    // as no data, because the flag stays set.
    if (isErrorResponse && m_kind == Kind::TravelProposals)
        m_delegate->trafficNoData(this);
    else
        m_delegate->wrongTrafficResponse(this, std::nullopt);
}

void TrafficRequest::didFailWithError(foundation::URLConnection&, const foundation::Error&)
{
    // The delegate may let go of the request while it hears the failure.
    const auto self = shared_from_this();
    // State is cleared before the report, so loading() is already false inside the delegate's
    // call, and a cancel() made there changes nothing.
    theConnection.reset();
    receivedData.clear();
    m_loading = false;
    reportFailure();
}

void TrafficRequest::didFinishLoading(foundation::URLConnection&)
{
    // Keeps the object alive to the end of this method, even if the delegate lets go of the last
    // outside pointer during its call.
    const auto self = shared_from_this();
    // The bytes move to a local that outlives the parsing, since the parser reads them through a
    // view without copying. The member is then cleared, because a moved-from container has no
    // guaranteed content.
    const foundation::Bytes body = std::move(receivedData);
    receivedData.clear();
    theConnection.reset();
    m_loading = false;
    try {
        if (isError)
            return reportFailure();
        auto data = parseReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        if (!data) {
            // Failure only: an empty success after it would empty the caller's list.
            foundation::logError2(FinishMethod, "[error code] = " + std::to_string(data.error().code)
                                                    + ", error.localizedDescription = " + data.error().localizedDescription);
            if (m_delegate)
                m_delegate->wrongTrafficResponse(this, data.error());
            return;
        }
        if (m_delegate)
            m_delegate->responseTrafficDidReceived(this, *data);
    } catch (const std::exception& exception) {
        // Exceptions from the parser and from the delegate's own handling both end here. They are
        // only logged; the delegate gets no further call.
        foundation::logError(FinishMethod, std::string("exception = ") + exception.what());
    }
}
