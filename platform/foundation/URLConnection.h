#pragma once
// An asynchronous URL load whose delegate hears, on the main thread's run loop, the reply's
// response, its data as it arrives, and then either the end of the load or its failure. The
// transfer itself runs on the URL transfer thread; nothing blocks the main thread.
// Main thread only: create, start, cancel and destroy a connection there. After cancel(), or once
// the connection is destroyed (which cancels it), the delegate hears nothing more.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/Value.h"

#include <memory>

namespace foundation {

class URLConnection;

// Not owned by the connection: its owner cancels or destroys the connection before it goes away.
// A delegate may destroy the connection from inside any of these calls.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void didReceiveResponse(URLConnection& connection, const URLResponse& response) {}
    virtual void didReceiveData(URLConnection& connection, const Bytes& data) {}
    virtual void didFinishLoading(URLConnection& connection) {}
    virtual void didFailWithError(URLConnection& connection, const Error& error) {}
};

class URLConnection {
public:
    // Made but not started.
    URLConnection(URLRequest request, URLConnectionDelegate* delegate);
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // Made and started at once.
    static std::unique_ptr<URLConnection> connectionWithRequest(URLRequest request, URLConnectionDelegate* delegate);

    // Starts the load (once). Offline or with an unusable request, the failure still arrives
    // later through the run loop, never from inside start().
    void start();
    void cancel();

    const URLRequest& originalRequest() const { return m_request; }
    // Started and neither finished, failed nor cancelled.
    bool isRunning() const;

    struct Shared;
private:
    URLRequest m_request;
    std::shared_ptr<Shared> m_shared;
};

} // namespace foundation
