/*
 * Builds the feed address for one flight, loads it and turns the reply into stored flights. The
 * two factories differ only in the day they pass to urlForFlight(), and both start the load
 * through started(). A reply with a good status goes through storeReply(), which parses it, finds
 * the flight elements with flightsInReply() and hands them to the store one by one. The delegate
 * hears of the outcome last, so it can already read the new data from the store.
 */
#include "flights/MyFlightsRequest.h"

#include "core/FeedConfiguration.h"
#include "core/StorageManager.h"
#include "core/URLRequestAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/xml/Document.h"

namespace {

constexpr const char* FinishMethod = "-[MyFlightsRequest connectionDidFinishLoading:]";

// A flight of the other direction is not an error: the store skips it by design.
bool isOtherDirection(const xml::Node& flight, bool departure)
{
    // Any text other than "D" counts as an arrival. Without an "arr_dep" element the answer is
    // false, so a flight the store refused then counts as unreadable.
    auto direction = flight.firstChild("arr_dep");
    return direction && (direction->trimmedText() == "D") != departure;
}

} // namespace

MyFlightsRequest::MyFlightsRequest(bool departure, std::string flightId, std::string url,
                                   MyFlightsRequestDelegate* delegate)
    : mDelegate(delegate)
    , mFlightID(std::move(flightId))
    , mUrlString(std::move(url))
    , mDeparture(departure)
{
}

MyFlightsRequest::~MyFlightsRequest() = default;

std::shared_ptr<MyFlightsRequest> MyFlightsRequest::initRequestForDeparture(bool departure,
                                                                            const std::string& flightWithId,
                                                                            foundation::Date withDate,
                                                                            MyFlightsRequestDelegate* forDelegate)
{
    // The constructor is private, so std::make_shared cannot reach it and the object is wrapped by
    // hand.
    return started(std::shared_ptr<MyFlightsRequest>(
        new MyFlightsRequest(departure, flightWithId, urlForFlight(flightWithId, withDate, departure), forDelegate)));
}

std::shared_ptr<MyFlightsRequest> MyFlightsRequest::initRequestForDeparture(bool departure,
                                                                            const std::string& flightWithId,
                                                                            MyFlightsRequestDelegate* forDelegate)
{
    return started(std::shared_ptr<MyFlightsRequest>(
        new MyFlightsRequest(departure, flightWithId, urlForFlight(flightWithId, std::nullopt, departure), forDelegate)));
}

std::shared_ptr<MyFlightsRequest> MyFlightsRequest::started(std::shared_ptr<MyFlightsRequest> request)
{
    foundation::URLRequest urlRequest(request->mUrlString);
    addUserAgentForPOST(urlRequest, false);
    // The hold keeps the request alive while it loads, even if the caller drops the returned
    // pointer.
    request->startLoading(std::move(urlRequest), Hold::WhileLoading);
    return request;
}

std::string MyFlightsRequest::urlForFlight(const std::string& flightId, std::optional<foundation::Date> scheduleDate,
                                           bool departure)
{
    using foundation::escapeQueryComponent;
    std::string url = FeedConfiguration::flightInfoHost() + "XmlFeedAtTheAirport.asp?airport="
        + escapeQueryComponent(FeedConfiguration::homeAirportCode()) + "&flightID=" + escapeQueryComponent(flightId);
    if (scheduleDate)
        url += "&ScheduleDate=" + Utils::dateForFlight(*scheduleDate);
    // Only departures name a direction; an arrival's address has no such parameter.
    if (departure)
        url += "&direction=D";
    return url;
}

std::expected<std::vector<xml::Node>, std::string> MyFlightsRequest::flightsInReply(const xml::Document& document)
{
    auto airports = document.xpath("//airport");
    if (airports.empty())
        return std::unexpected("no airport element");
    // Text between the tags, such as line breaks, is also a child, so the first real element is
    // searched for. Only that one is looked at: if it has no "flight" children, the result is an
    // empty list and not an error.
    for (const xml::Node& child : airports.front().children()) {
        if (child.isElement())
            return child.children("flight");
    }
    return std::unexpected("the airport element holds no flight list");
}

bool MyFlightsRequest::storeReply(std::string_view body, bool departure, std::string_view url)
{
    auto document = xml::Document::parse(body);
    // Both early returns leave before the store is touched, so a broken body changes no flight.
    if (!document) {
        foundation::logError2(FinishMethod, "exception " + document.error().localizedDescription);
        return false;
    }
    auto flights = flightsInReply(*document);
    if (!flights) {
        foundation::logError2(FinishMethod, "exception " + flights.error());
        return false;
    }
    if (flights->empty())
        foundation::logError2(FinishMethod, "We recieved 0 fights, bu requested with url " + std::string(url));

    StorageManager& storage = StorageManager::sharedStorageManager();
    bool allRead = true;
    for (const xml::Node& flight : *flights) {
        // The direction is looked at only after the store has refused a flight. For a departure
        // request, a reply with a readable "D", an "A" that the store skips and an unreadable "D"
        // stores the first, ignores the second and makes the result false because of the third.
        if (!storage.setMyFlightFromXml(flight, departure) && !isOtherDirection(flight, departure))
            allRead = false;
    }
    // Saved even when allRead is false, so one bad entry does not cost the others their update.
    storage.saveContext();
    if (!allRead)
        foundation::logError2(FinishMethod, "exception a flight of the reply could not be read");
    return allRead;
}

void MyFlightsRequest::cancel()
{
    stopLoading();
}

void MyFlightsRequest::loadFailed(const foundation::Error&)
{
    // The error's details stop here: the delegate learns only that the load failed.
    if (mDelegate)
        mDelegate->loginFailedForMyFlightsRequest(*this);
}

void MyFlightsRequest::loadFinished(foundation::Bytes body, bool statusOk)
{
    // The body of an error status is not parsed. Storing does not depend on a delegate being set.
    bool stored = statusOk
        && storeReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), mDeparture, mUrlString);
    if (mDelegate)
        mDelegate->myFlightsRequest(*this, stored);
}
