/*
 * Runs one HTTP request from its parts to a delivered outcome. start() builds the request, then
 * loads it through a connection on the main thread or with a blocking call elsewhere. Both paths
 * pass a completed or failed load to finishLoad(), which settles response, body and error, then
 * mark the operation finished and call loadingFinished() unless it was cancelled. A load that
 * cannot begin goes through failWithoutLoading() instead. The error member decides which delegate
 * call is made, so it must be settled before delivery.
 */
#include "core/BaseHTTPOperation.h"

#include "core/DefaultRequestOperationsManager.h"
#include "platform/foundation/KeepAlive.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"


BaseHTTPOperation::BaseHTTPOperation(int requestType, std::string urlString)
    : mRequestType(requestType)
    , mUrlString(std::move(urlString))
{
}

BaseHTTPOperation::BaseHTTPOperation(int requestType, std::string urlString, Fields requestData, Fields headerDictionary)
    : mRequestType(requestType)
    , mUrlString(std::move(urlString))
    , mDataDictionary(std::move(requestData))
    , mHeaderDictionary(std::move(headerDictionary))
{
}

BaseHTTPOperation::BaseHTTPOperation(int requestType, std::string urlString, foundation::Bytes data, Fields headerDictionary)
    : mRequestType(requestType)
    , mUrlString(std::move(urlString))
    , mPostData(std::move(data))
    , mHeaderDictionary(std::move(headerDictionary))
{
}

BaseHTTPOperation::~BaseHTTPOperation() = default; // destroying the connection cancels it

// Any code other than NoInternetConnection gets the text for an incorrect URL.
foundation::Error BaseHTTPOperation::layerError(ErrorCode code)
{
    const char* key = code == NoInternetConnection ? "No internet connection." : "Incorrect URL for request.";
    return {TuLibHTTPRequestErrorDomain, code, foundation::localizedString(key, key)};
}

void BaseHTTPOperation::startOnDefaultQueue()
{
    // Set before queueing, so isLoading() is already true while the operation waits for its turn.
    // The shared_from_this() call below needs the operation to be owned by a shared_ptr.
    mIsLoading = true;
    DefaultRequestOperationsManager::sharedDefaultRequestOperationsManager().addOperation(shared_from_this());
}

// Joins the fields as key=value pairs in key order, since Fields is a sorted map: b=2 and a=1 give
// "a=1&b=2".
static std::string formEncoded(const BaseHTTPOperation::Fields& fields, bool escape)
{
    std::string text;
    for (const auto& [key, value] : fields) {
        // An empty text marks the first pair. The test holds even for an empty key and value,
        // because that pair still adds "=".
        if (!text.empty())
            text += '&';
        text += escape ? foundation::escapeQueryComponent(key) : key;
        text += '=';
        text += escape ? foundation::escapeQueryComponent(value) : value;
    }
    return text;
}

std::optional<foundation::URLRequest> BaseHTTPOperation::prepareRequest() const
{
    if (mRequestType != Get && mRequestType != Post && mRequestType != Delete) {
        foundation::logError("-[BaseHTTPOperation start]", "Unknown request type");
        return std::nullopt;
    }
    std::string url = foundation::escapeURLString(mUrlString);
    bool bodyCarriesFields = mRequestType == Post;
    // The query is added after the address was escaped, because formEncoded() escapes its own keys
    // and values. A GET with the field a=1 gains "?a=1"; an empty map adds nothing, not even the
    // question mark.
    if (mDataDictionary && !bodyCarriesFields) {
        std::string query = formEncoded(*mDataDictionary, true);
        if (!query.empty())
            url += "?" + query;
    }
    foundation::URLRequest request(std::move(url));
    request.setHTTPMethod(mRequestType == Get ? "GET" : mRequestType == Post ? "POST" : "DELETE");
    for (const auto& [field, value] : mHeaderDictionary)
        request.setHeader(field, value);
    request.setCredential(mCredential);
    if (bodyCarriesFields) {
        // Form fields win over raw data. A field map that is present but empty still counts, and
        // gives an empty body.
        if (mDataDictionary) {
            std::string body = formEncoded(*mDataDictionary, false);
            request.setHTTPBody(foundation::Bytes(body.begin(), body.end()));
        } else if (!mPostData.empty()) {
            request.setHTTPBody(mPostData);
        }
    }
    return request;
}

void BaseHTTPOperation::start()
{
    mIsLoading = true;
    setFinished(false);
    setExecuting(true);
    mHttpResponse.reset();
    if (!mUrlString.empty())
        mTheRequest = prepareRequest();

    // An operation cancelled while it waited in the queue still has to end as finished; it does so
    // without loading or calling loadingFinished().
    if (isCancelled()) {
        setFinished(true);
        setExecuting(false);
        return;
    }
    if (foundation::RunLoop::isMainThread())
        makeAsyncRequest();
    else
        makeSyncRequest();
}

void BaseHTTPOperation::makeAsyncRequest()
{
    mHttpResponse.reset();
    bool hasURL = !mUrlString.empty() || mTheRequest;
    if (hasURL && foundation::Reachability::isInternetReachable()) {
        if (!mTheRequest || isCancelled())
            return;
        // The connection keeps its operation alive while it loads, as the platform's does.
        foundation::KeepAlive::hold(this, weak_from_this().lock());
        // This object is the connection's delegate, so the outcome arrives later through the
        // did... methods, and the operation stays executing after this method returns.
        mConnection = std::make_unique<foundation::URLConnection>(*mTheRequest, static_cast<foundation::URLConnectionDelegate*>(this));
        mConnection->start();
        return;
    }
    failWithoutLoading(hasURL, "-[BaseHTTPOperation makeAsyncRequest]", "urlString == nil || urlString.length == 0 && !_theRequest");
}

void BaseHTTPOperation::makeSyncRequest()
{
    // Only logs; the load would still go ahead and block the main thread. start() avoids this by
    // choosing makeAsyncRequest() there.
    if (foundation::RunLoop::isMainThread())
        foundation::logError("-[BaseHTTPOperation makeSyncRequest]", "SYNC REQUEST WAS CALLED ON MAIN THREAD!!! Reconsider your usage");
    mHttpResponse.reset();
    bool hasURL = !mUrlString.empty() || mTheRequest;
    if (hasURL && foundation::Reachability::isInternetReachable()) {
        if (mTheRequest && !isCancelled()) {
            // A cancelled operation gives its worker back within a second, not at the load's time-out.
            foundation::URLLoadResult result =
                foundation::URLLoader::sendSynchronousRequest(*mTheRequest, [this] { return isCancelled(); });
            finishLoad(std::move(result.response), std::move(result.body), std::move(result.error));
        }
        // The state changes before delivery, so code called from loadingFinished() sees a finished
        // operation.
        setFinished(true);
        setExecuting(false);
        // Asked again because cancel() may have come from another thread during the load.
        if (!isCancelled())
            loadingFinished();
        return;
    }
    failWithoutLoading(hasURL, "-[BaseHTTPOperation makeSyncRequest]", "urlString == nil || urlString.length == 0");
}

// A load that never starts: offline (with a URL) or without a URL. Logged, then delivered.
void BaseHTTPOperation::failWithoutLoading(bool hasURL, std::string_view method, std::string_view noURLMessage)
{
    if (hasURL) {
        foundation::logError(method, "we don't try to download - there is no network");
        mError = layerError(NoInternetConnection);
    } else {
        foundation::logError(method, noURLMessage);
        mError = layerError(IncorrectURL);
    }
    // The error is already stored at this point; loadingFinished() relies on it to choose the
    // failure call.
    setFinished(true);
    setExecuting(false);
    loadingFinished();
}

// Keeps what a finished load brought: a failed load keeps no body, and a completed reply whose
// status the operation does not accept becomes a failure that names the status.
void BaseHTTPOperation::finishLoad(std::optional<foundation::URLResponse> response, foundation::Bytes body,
                                   std::optional<foundation::Error> error)
{
    // The load error is checked first, so the status is judged only for a load that completed. A
    // completed load without a response skips the status check and counts as a success.
    mHttpResponse = std::move(response);
    if (error) {
        mError = std::move(error);
        mRecievedData.reset();
        mHttpResponse.reset();
        return;
    }
    mRecievedData = std::move(body);
    if (mHttpResponse && !acceptsStatusCode(mHttpResponse->statusCode())) {
        long status = mHttpResponse->statusCode();
        // A 404 becomes code 404 with the text "HTTP status 404". The body stays readable through
        // recievedData(), but the base loadingFinished() delivers the error instead. The domain is
        // shared with ErrorCode, whose values 2 and 3 lie outside the three-digit status range.
        mError = foundation::Error{TuLibHTTPRequestErrorDomain, status, "HTTP status " + std::to_string(status)};
    }
}

void BaseHTTPOperation::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    mHttpResponse = response;
    // Each response starts the body afresh, so bytes gathered under an earlier response are
    // dropped.
    mRecievedData = foundation::Bytes();
}

void BaseHTTPOperation::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    // Covers data that arrives before a response has created the buffer.
    if (!mRecievedData)
        mRecievedData = foundation::Bytes();
    mRecievedData->insert(mRecievedData->end(), data.begin(), data.end());
}

void BaseHTTPOperation::didFinishLoading(foundation::URLConnection&)
{
    auto keepAlive = foundation::KeepAlive::release(this); // released once the outcome is delivered
    // finishLoad() takes its arguments by value, so the members can be moved out here and filled
    // again inside it. A reply that brought no data becomes an empty body, not a missing one.
    finishLoad(std::move(mHttpResponse), mRecievedData ? std::move(*mRecievedData) : foundation::Bytes(), std::nullopt);
    setFinished(true);
    setExecuting(false);
    if (!isCancelled())
        loadingFinished();
}

void BaseHTTPOperation::didFailWithError(foundation::URLConnection&, const foundation::Error& error)
{
    auto keepAlive = foundation::KeepAlive::release(this);
    // Bytes and response received before the failure are discarded, so a partial body is never
    // delivered as data.
    finishLoad(std::nullopt, {}, error);
    setFinished(true);
    setExecuting(false);
    if (!isCancelled())
        loadingFinished();
}

void BaseHTTPOperation::loadingFinished()
{
    // Cleared first, so a delegate that asks isLoading() during its call gets false.
    mIsLoading = false;
    if (!mDelegate)
        return;
    // The error takes precedence over a body that may also be present, as with a rejected status.
    // Without an error, a missing body is delivered as empty bytes.
    if (mError)
        mDelegate->operation(this, mError->localizedDescription);
    else
        mDelegate->operation(this, mRecievedData ? *mRecievedData : foundation::Bytes());
}
