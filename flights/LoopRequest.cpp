/*
 * Runs one repeating chain of requests through a table of function pointers: the Mode chosen at
 * construction supplies the items, each item's address, the reading of a reply and, for queue
 * time, the delegate calls. loopRequest fills the shared list of requests; the response, data and
 * finish callbacks find their entry there by the connection's address, and a callback whose entry
 * is gone does nothing. Bytes gather in the entry until loading ends, then are parsed and reduced
 * to one number. The poller must already be owned by a shared_ptr when a cycle runs, since the
 * timer captures shared_from_this().
 */
#include "flights/LoopRequest.h"

#include "core/FeedConfiguration.h"
#include "core/StorageManager.h"
#include "core/URLRequestAdditions.h"
#include "flights/MyFlightsRequest.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Value.h"
#include "platform/xml/Document.h"

#include <algorithm>
#include <climits>

namespace {

// A text's leading whole number as the platform's int reading takes it, within the int range.
long intValue(const std::string& text)
{
    // The clamp works on 64 bits before the narrowing, so a reading of 3000000000 becomes
    // 2147483647 instead of wrapping to another number.
    return static_cast<long>(std::clamp<std::int64_t>(foundation::Value(text).integerValue(), INT_MIN, INT_MAX));
}

// A code or number of the feeds, read without the indentation around it.
std::string firstChildText(const xml::Node& element, std::string_view name)
{
    // A missing child and an empty one both give the empty string; WaitTime relies on this to turn
    // either into -1.
    auto child = element.firstChild(name);
    return child ? child->trimmedText() : std::string();
}

} // namespace

LoopRequest::LoopRequest(LoopRequestDelegate* delegate, bool isMyFlight)
    : mDelegate(delegate)
    , myFlightRequest(isMyFlight)
    , mMode(isMyFlight ? boardingMode() : waitTimeMode())
{
    // Starts the failure interval, so a queue feed that fails from the outset is not reported at
    // once. In boarding mode the moment stays empty.
    if (!isMyFlight)
        mWaitingTimeIntervalStart = foundation::Clock::now();
}

LoopRequest::~LoopRequest()
{
    // The connections were handed this object as their delegate, so none may go on loading once it
    // is freed.
    cancelConnections();
}

std::shared_ptr<LoopRequest> LoopRequest::initWithDelegate(LoopRequestDelegate* delegate, bool isMyFlight)
{
    // The constructor is private, which rules out make_shared. The first cycle waits until the
    // shared_ptr exists, because shared_from_this() throws inside a constructor.
    std::shared_ptr<LoopRequest> poller(new LoopRequest(delegate, isMyFlight));
    poller->loopRequest();
    return poller;
}

LoopRequest::Mode LoopRequest::boardingMode()
{
    // getData and uslSelector must stay a matching pair: std::get throws when the item holds the
    // other alternative.
    return {&LoopRequest::getMyFlights,
            [](const Item& item) { return myFlightUrlForFlight(*std::get<MyFlightRef>(item)); },
            &LoopRequest::MyFlightIsBoarding, nullptr, nullptr};
}

LoopRequest::Mode LoopRequest::waitTimeMode()
{
    return {&LoopRequest::getWaitTime, [](const Item& item) { return waitTimeUrlForNumber(std::get<long long>(item)); },
            &LoopRequest::WaitTime, &LoopRequestDelegate::showWaitTimeAlert,
            &LoopRequestDelegate::setWaitTimeAlertToUnknown};
}

std::vector<LoopRequest::Item> LoopRequest::getMyFlights()
{
    auto flights = StorageManager::sharedStorageManager().getMyFlights();
    // No list from the store counts as an empty one: the cycle then sends nothing, but the next is
    // still scheduled.
    return flights ? std::vector<Item>(flights->begin(), flights->end()) : std::vector<Item>{};
}

std::vector<LoopRequest::Item> LoopRequest::getWaitTime()
{
    return {static_cast<long long>(foundation::Clock::now().timeIntervalSince1970())};
}

std::string LoopRequest::myFlightUrlForFlight(const MyFlight& flight)
{
    // The last argument is true for every value other than "A", not just for "D".
    return MyFlightsRequest::urlForFlight(flight.flight_id(), std::nullopt, flight.arr_dep() != "A");
}

std::string LoopRequest::waitTimeUrlForNumber(long long)
{
    return FeedConfiguration::queueFeedHost() + "XmlFeedBlipTrack.asp";
}

void LoopRequest::loopRequest()
{
    if (foundation::Reachability::isInternetReachable()) {
        // Done only when the network is reachable; offline, the connections of the cycle before
        // are left alone and just the timer is renewed.
        cancelConnections();
        for (const Item& item : mMode.getData()) {
            foundation::URLRequest request(mMode.uslSelector(item));
            addUserAgentForPOST(request, false);
            // The connection sits behind a unique_ptr, so its address, the key of requestFor,
            // stays the same when the vector grows and moves its entries.
            requests.push_back({foundation::URLConnection::connectionWithRequest(std::move(request), this), {}, false});
        }
    }
    // One chain of cycles, however often a cycle is started by hand.
    if (mNextCycle)
        mNextCycle->invalidate();
    mNextCycle = foundation::dispatchAfter(CycleInterval, [self = shared_from_this()] { self->loopRequest(); });
}

void LoopRequest::cancel()
{
    if (mNextCycle)
        mNextCycle->invalidate();
    mNextCycle.reset();
    cancelConnections();
}

bool LoopRequest::isLoading() const
{
    // Finished entries stay in the list until it is next cleared, so a list that isn't empty does
    // not mean something is loading.
    return std::ranges::any_of(requests, [](const Request& request) { return request.connection->isRunning(); });
}

void LoopRequest::cancelConnections()
{
    for (Request& request : requests)
        request.connection->cancel();
    requests.clear();
}

void LoopRequest::cancelConnectionsOtherThan(const foundation::URLConnection& connection)
{
    for (Request& request : requests) {
        if (request.connection.get() != &connection)
            request.connection->cancel();
    }
}

LoopRequest::Request* LoopRequest::requestFor(const foundation::URLConnection& connection)
{
    // The pointer leads into the vector and is good only until requests is changed.
    auto found = std::ranges::find_if(requests, [&](const Request& request) { return request.connection.get() == &connection; });
    return found == requests.end() ? nullptr : &*found;
}

void LoopRequest::didReceiveResponse(foundation::URLConnection& connection, const foundation::URLResponse& response)
{
    Request* request = requestFor(connection);
    if (!request)
        return;
    // A further response on the same connection starts the body afresh, so bytes of an earlier one
    // don't end up in front of the XML.
    request->receivedData.clear();
    if (response.statusCode() != 200) {
        // The connection keeps loading after a bad status; the flag makes didFinishLoading drop
        // the body instead of parsing an error page.
        request->isError = true;
        foundation::logError("-[LoopRequest connection:didReceiveResponse:]",
                             "LoopRequest: " + std::to_string(response.statusCode()) + " " + foundation::URLResponse::localizedStringForStatusCode(response.statusCode()));
    }
}

void LoopRequest::didReceiveData(foundation::URLConnection& connection, const foundation::Bytes& data)
{
    if (Request* request = requestFor(connection))
        request->receivedData.insert(request->receivedData.end(), data.begin(), data.end());
}

void LoopRequest::didFailWithError(foundation::URLConnection& connection, const foundation::Error& error)
{
    auto self = shared_from_this(); // the delegate may let go of the poller
    cancelConnections();
    foundation::logError("-[LoopRequest connection:didFailWithError:]",
                         "error on updating, error = " + error.localizedDescription);
    const foundation::Date now = foundation::Clock::now();
    // If every 120 s cycle fails at once from creation on, the failures at 0 to 480 s are below
    // 590 and stay silent, and the one at 600 s is reported. The report restarts the interval, so
    // the next comes at 1200 s.
    if (!mMode.failed || !mDelegate || !mWaitingTimeIntervalStart
        || now.timeIntervalSince(*mWaitingTimeIntervalStart) < FailureReportInterval)
        return;
    mWaitingTimeIntervalStart = now;
    (mDelegate->*mMode.failed)();
}

void LoopRequest::didFinishLoading(foundation::URLConnection& connection)
{
    constexpr const char* method = "-[LoopRequest connectionDidFinishLoading:]";
    // The delegate may drop the poller during the success call, yet the list of requests is still
    // used after it.
    auto self = shared_from_this();
    Request* request = requestFor(connection);
    if (!request)
        return;
    if (request->isError) {
        foundation::logError(method, "error on updating");
        return;
    }
    // The body moves into a local, and the entry isn't touched after the next line, since the
    // delegate call below may cancel the poller and clear the list.
    const foundation::Bytes body = std::move(request->receivedData);
    request->receivedData.clear();
    auto document = xml::Document::parse(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    if (!document) {
        // An unreadable reply says nothing about the queue: no result is made up from it.
        foundation::logError(method, "exception " + document.error().localizedDescription);
        return;
    }
    const long result = mMode.processData(*document);
    if (!mMode.success || !mDelegate)
        return;
    // Each parsed reply restarts the failure interval, including one whose result is 0 or -1.
    mWaitingTimeIntervalStart = foundation::Clock::now();
    (mDelegate->*mMode.success)(result);
    if (result != 0)
        cancelConnectionsOtherThan(connection);
}

long LoopRequest::MyFlightIsBoarding(const xml::Document& document)
{
    auto flights = MyFlightsRequest::flightsInReply(document);
    if (!flights) {
        foundation::logError("-[LoopRequest MyFlightIsBoarding:]", "exception " + flights.error());
        return 0;
    }
    long result = 0;
    for (const xml::Node& flight : *flights) {
        // Both conditions must hold for the same flight, and one match is enough: later flights
        // never set the result back to 0.
        if (firstChildText(flight, "arr_dep") == "D" && firstChildText(flight, "gate_status") == "B")
            result = 1;
    }
    return result;
}

long LoopRequest::WaitTime(const xml::Document& document)
{
    constexpr const char* method = "-[LoopRequest WaitTime:]";
    auto roots = document.xpath("//bliptrack");
    if (roots.empty()) {
        foundation::logError(method, "exception no bliptrack element");
        return 0;
    }
    auto children = roots.front().children();
    // Indentation between tags appears as text nodes, so the first element is looked for, not the
    // first child. Its name isn't checked.
    auto list = std::ranges::find_if(children, &xml::Node::isElement);
    if (list == children.end()) {
        foundation::logError(method, "exception the bliptrack element holds no list");
        return 0;
    }
    long result = 0;
    // The loop doesn't stop at a match, so when the point is listed twice the last entry decides:
    // 5 followed by an empty time gives -1.
    for (const xml::Node& analysis : list->children("analysis")) {
        if (firstChildText(analysis, "name") != SecurityQueuePoint)
            continue;
        const std::string text = firstChildText(analysis, "waitingtime_min");
        result = text.empty() ? -1 : intValue(text);
    }
    return result;
}
