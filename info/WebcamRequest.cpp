/*
 * Loads a picture over and over by way of loopRequest, which starts a load and books its own next
 * run. Results come back through the three overrides at the end, which turn them into delegate
 * calls and, for a refused status, into the isError flag. That flag and canceled are tested at the
 * start of each pass, so setting either ends the chain, and start() clears both.
 */
#include "info/WebcamRequest.h"

#include "core/FeedConfiguration.h"
#include "core/URLRequestAdditions.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace {

// Source names for the log only, written in Objective-C notation; they do not match functions in
// this class.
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
    withdrawPass();
}

std::shared_ptr<WebcamRequest> WebcamRequest::create(WebcamRequestDelegate* delegate)
{
    // The first pass runs only once a shared pointer owns the request, because passes and loads
    // refer to it weakly. When offline, the delegate is called before the caller has received the
    // pointer, so it must rely on the argument.
    std::shared_ptr<WebcamRequest> request(new WebcamRequest(delegate));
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
    // Whole seconds make the address differ from one pass to the next, so a cache keyed by address
    // cannot answer with the earlier picture.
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
    // The canceled flag stays set until start(), so a direct loopRequest() does nothing either.
    withdrawPass();
    stopLoading();
}

void WebcamRequest::loopRequest()
{
    if (isError || canceled)
        return;
    // A load slower than the interval is not doubled: the pass at 15 s skips loading but still
    // books the one at 30 s.
    if (!isLoading())
        load();
    if (!firstStart)
        schedulePass();
    firstStart = false;
}

bool WebcamRequest::isPassScheduled() const
{
    // The pointer alone is not enough: a pass that fired and stopped at isError leaves mNextPass
    // set, so the timer itself is asked.
    return mNextPass && mNextPass->isValid();
}

void WebcamRequest::load()
{
    foundation::URLRequest request(pictureURL());
    addUserAgentForPOST(request, false);
    startLoading(std::move(request), Hold::ByOwner);
}

void WebcamRequest::schedulePass()
{
    // Replacing the waiting pass keeps the chain single; two timers would each go on booking
    // successors.
    withdrawPass();
    std::weak_ptr<WebcamRequest> weak = weakSelf<WebcamRequest>();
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

void WebcamRequest::fail()
{
    if (mDelegate)
        mDelegate->webcamFailed(this);
}

void WebcamRequest::statusRefused(int statusCode)
{
    // A refused reply ends the chain of passes until the next start().
    isError = true;
    foundation::logError(ResponseMethod, "WebcamRequest: " + std::to_string(statusCode) + " "
                                             + foundation::URLResponse::localizedStringForStatusCode(statusCode));
}

void WebcamRequest::loadFailed(const foundation::Error& error)
{
    // isError stays untouched, so a waiting pass tries again after a lost connection.
    foundation::logError(FailureMethod, "Error description: " + error.localizedDescription);
    foundation::logError(FailureMethod, "Error code:  " + std::to_string(error.code));
    fail();
}

void WebcamRequest::loadFinished(foundation::Bytes body, bool statusOk)
{
    if (!statusOk)
        return fail();
    // A 200 reply that is no picture (an error page, a cut-off body) is a failed pass.
    if (!ui::Image::imageWithData(body)) {
        foundation::logError(FinishMethod, "WebcamRequest: the reply is not a picture");
        return fail();
    }
    // The time is that of arrival in the device's time zone, not when the picture was taken.
    const foundation::DateFormatter formatter(TimePattern, foundation::TimeZone::device());
    if (mDelegate)
        mDelegate->webcamRequest(this, body, formatter.string(foundation::Date::now()));
}
