#pragma once
// One HTTP request packaged as an operation: built from a URL text, a request type, optional form
// fields or a raw body and optional header fields. On a queue's worker thread it loads
// synchronously; started on the main thread it loads asynchronously on the main run loop. The
// outcome goes to the delegate, or to a subclass's own loadingFinished(), on the thread where the
// load ended. cancel() may come from any thread; a cancelled operation delivers nothing.

#include "core/HTTPOperationDelegate.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/URLConnection.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The domain of the HTTP layer's own failures.
inline constexpr const char* TuLibHTTPRequestErrorDomain = "TuLibHTTPRequestErrorDomain";

class BaseHTTPOperation : public foundation::Operation, public foundation::URLConnectionDelegate {
public:
    enum RequestType { Get = 1, Post = 2, Delete = 3 };
    enum ErrorCode { NoInternetConnection = 2, IncorrectURL = 3 };
    // Form fields (query of a GET or DELETE, body of a POST) and header fields.
    using Fields = std::map<std::string, std::string>;

    BaseHTTPOperation(int requestType, std::string urlString);
    BaseHTTPOperation(int requestType, std::string urlString, Fields requestData, Fields headerDictionary = {});
    BaseHTTPOperation(int requestType, std::string urlString, foundation::Bytes data, Fields headerDictionary = {});
    ~BaseHTTPOperation() override;

    void start() override;

    // Delivers the outcome: the delegate's failure or success call. Subclasses replace it to read
    // their reply and do not call it.
    virtual void loadingFinished();

    // Adds the operation to the process-wide default request queue.
    void startOnDefaultQueue();

    HTTPOperationDelegate* delegate() const { return mDelegate; }
    void setDelegate(HTTPOperationDelegate* delegate) { mDelegate = delegate; }

    int requestType() const { return mRequestType; }
    const std::string& urlString() const { return mUrlString; }
    const std::optional<Fields>& dataDictionary() const { return mDataDictionary; }
    const foundation::Bytes& postData() const { return mPostData; }
    const Fields& headerDictionary() const { return mHeaderDictionary; }
    void setHeaderDictionary(Fields headers) { mHeaderDictionary = std::move(headers); }
    // A login answered only to its own server's Basic challenge (see URLCredential.h), so it never
    // travels in the URL; set before start().
    const std::optional<foundation::URLCredential>& credential() const { return mCredential; }
    void setCredential(std::optional<foundation::URLCredential> credential) { mCredential = std::move(credential); }
    const std::optional<foundation::URLRequest>& theRequest() const { return mTheRequest; }
    const std::optional<foundation::URLResponse>& httpResponse() const { return mHttpResponse; }
    const std::optional<foundation::Bytes>& recievedData() const { return mRecievedData; }
    const std::optional<foundation::Error>& error() const { return mError; }
    bool isLoading() const { return mIsLoading.load(); }
    void setIsFinished(bool finished) { setFinished(finished); }

protected:
    // Which completed replies count as a success. Replies outside 2xx are failures carrying their
    // status, so an error page never reaches a merge as data; a service whose own protocol puts
    // the verdict in the body overrides this.
    virtual bool acceptsStatusCode(long statusCode) const { return statusCode >= 200 && statusCode < 300; }

    // A failure of the HTTP layer itself, with the localized description of its key.
    static foundation::Error layerError(ErrorCode code);

    // For a subclass's own loadingFinished(), which the base's flag clearing does not reach.
    void setLoadingFinished() { mIsLoading = false; }

    void setDataDictionary(Fields fields) { mDataDictionary = std::move(fields); }
    // The raw body of a POST without form fields; set before start().
    void setPostData(foundation::Bytes data) { mPostData = std::move(data); }

private:
    std::optional<foundation::URLRequest> prepareRequest() const;
    void makeAsyncRequest();
    void makeSyncRequest();
    void failWithoutLoading(bool hasURL, std::string_view method, std::string_view noURLMessage);
    void finishLoad(std::optional<foundation::URLResponse> response, foundation::Bytes body,
                    std::optional<foundation::Error> error);

    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override;
    void didFinishLoading(foundation::URLConnection&) override;
    void didFailWithError(foundation::URLConnection&, const foundation::Error& error) override;

    int mRequestType;
    std::string mUrlString;
    std::optional<Fields> mDataDictionary;
    foundation::Bytes mPostData;
    Fields mHeaderDictionary;
    std::optional<foundation::URLCredential> mCredential;
    std::optional<foundation::URLRequest> mTheRequest;
    std::unique_ptr<foundation::URLConnection> mConnection;
    std::optional<foundation::URLResponse> mHttpResponse;
    std::optional<foundation::Bytes> mRecievedData;
    std::optional<foundation::Error> mError;
    HTTPOperationDelegate* mDelegate = nullptr;
    std::atomic<bool> mIsLoading{false};
};
