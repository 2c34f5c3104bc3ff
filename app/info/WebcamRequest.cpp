/*
 * Fetches a webcam picture again and again over an asynchronous connection and hands each one,
 * with the time it finished, to the delegate. When online, create runs a first pass of
 * loopRequest; start turns this into a chain in which each pass loads and then schedules the next
 * one. Replies arrive through the connection callbacks, which end in webcamRequest or
 * webcamFailed. The flags canceled and isError stop the chain, while loading keeps a pass from
 * opening a second connection.
 */
#include "app/info/WebcamRequest.h"

#include "core/FeedConfiguration.h"
#include "core/URLRequestAdditions.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace {

constexpr const char* ResponseMethod = "-[WebcamRequest connection:didReceiveResponse:]";
constexpr const char* FailureMethod = "-[WebcamRequest connection:didFailWithError:]";
constexpr const char* FinishMethod = "-[WebcamRequest connectionDidFinishLoading:]";

} // namespace

WebcamRequest::WebcamRequest(WebcamRequestDelegate* delegate)
    : mDelegate(delegate)
{
}

WebcamRequest::~WebcamRequest()
{
    // The connection was given this object as its receiver, so it is cancelled before the object
    // goes.
    withdrawPass();
    dropConnection();
}

std::shared_ptr<WebcamRequest> WebcamRequest::create(WebcamRequestDelegate* delegate)
{
    std::shared_ptr<WebcamRequest> request(new WebcamRequest(delegate));
    // When offline, the delegate hears of the failure before the caller has the returned pointer,
    // and no pass is scheduled.
    if (foundation::Reachability::isInternetReachable())
        request->loopRequest();
    else if (delegate)
        delegate->webcamFailed(request.get());
    return request;
}

std::string WebcamRequest::pictureURL()
{
    const std::string host = FeedConfiguration::servicesHost();
    if (host.empty())
        return {};
    // Whole seconds make the address differ from one second to the next: 1000.9 gives rand=1000
    // and 1001.2 gives rand=1001.
    const auto seconds = static_cast<long long>(std::floor(foundation::Date::now().timeIntervalSince1970()));
    return host + PicturePath + "?rand=" + std::to_string(seconds);
}

void WebcamRequest::start()
{
    canceled = false;
    // A refused reply stopped the previous chain only; a new start tries again.
    isError = false;
    // Every start begins a looping chain, also the first one of a request made offline.
    firstStart = false;
    withdrawPass();
    loopRequest();
}

void WebcamRequest::cancel()
{
    canceled = true;
    withdrawPass();
    if (loading) {
        loading = false;
        dropConnection();
    }
}

void WebcamRequest::loopRequest()
{
    if (isError || canceled)
        return;
    // A load slower than the interval is left running: this pass opens nothing but can still
    // schedule the next.
    if (!loading)
        load();
    if (!firstStart)
        schedulePass();
    firstStart = false;
}

bool WebcamRequest::isPassScheduled() const
{
    return mNextPass && mNextPass->isValid();
}

void WebcamRequest::load()
{
    foundation::URLRequest request(pictureURL());
    addUserAgentForPOST(request, false);
    receivedData.clear();
    loading = true;
    theConnection = foundation::URLConnection::connectionWithRequest(std::move(request), this);
}

void WebcamRequest::schedulePass()
{
    withdrawPass();
    // The waiting pass holds only a weak pointer, so it doesn't keep a released request alive.
    std::weak_ptr<WebcamRequest> weak = weak_from_this();
    mNextPass = foundation::dispatchAfter(LoopInterval, [weak] {
        if (auto self = weak.lock())
            self->loopRequest();
    });
}

void WebcamRequest::withdrawPass()
{
    if (mNextPass)
        mNextPass->invalidate();
    mNextPass.reset();
}

void WebcamRequest::dropConnection()
{
    if (theConnection)
        theConnection->cancel();
    theConnection.reset();
    receivedData.clear();
}

void WebcamRequest::fail()
{
    if (mDelegate)
        mDelegate->webcamFailed(this);
}

void WebcamRequest::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    receivedData.clear();
    if (response.statusCode() != 200) {
        // The connection is not cancelled here: didFinishLoading reports the failure when the
        // reply ends, and loopRequest sees the flag at the next pass and ends the chain.
        isError = true;
        foundation::logError(ResponseMethod, "WebcamRequest: " + std::to_string(response.statusCode()) + " "
                                                 + foundation::URLResponse::localizedStringForStatusCode(response.statusCode()));
    }
}

void WebcamRequest::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    receivedData.insert(receivedData.end(), data.begin(), data.end());
}

void WebcamRequest::didFailWithError(foundation::URLConnection&, const foundation::Error& error)
{
    auto self = shared_from_this(); // the delegate may let go of the request
    foundation::logError(FailureMethod, "Error description: " + error.localizedDescription);
    foundation::logError(FailureMethod, "Error code:  " + std::to_string(error.code));
    // isError is not set here, so a pass already scheduled still tries again after a lost
    // connection.
    loading = false;
    dropConnection();
    fail();
}

void WebcamRequest::didFinishLoading(foundation::URLConnection&)
{
    auto self = shared_from_this();
    // Taken out first, because dropConnection clears the buffer.
    foundation::Bytes body = std::move(receivedData);
    loading = false;
    dropConnection();
    if (isError)
        return fail();
    // A 200 reply that is no picture (an error page, a cut-off body) is a failed pass.
    if (!ui::Image::imageWithData(body)) {
        foundation::logError(FinishMethod, "WebcamRequest: the reply is not a picture");
        return fail();
    }
    const foundation::DateFormatter formatter(TimePattern, foundation::TimeZone::device());
    if (mDelegate)
        mDelegate->webcamRequest(this, body, formatter.string(foundation::Date::now()));
}
