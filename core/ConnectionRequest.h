#pragma once
// The shape shared by the app's one-reply requests: one URL load on the main run loop whose body
// is gathered and handed, whole, to the subclass once the load ends, or its failure. The reply's
// status is checked as it arrives; a subclass decides what a refused status means.
// Main thread only. A request is made as a shared pointer; it stays alive through its own calls,
// and, when started with Hold::WhileLoading, until its load ends even if nobody else keeps it.
// Cancelling or freeing it drops the load and reports nothing.

#include "platform/foundation/URLConnection.h"

#include <memory>

class ConnectionRequest : public foundation::URLConnectionDelegate,
                          public std::enable_shared_from_this<ConnectionRequest> {
public:
    ~ConnectionRequest() override;
    ConnectionRequest(const ConnectionRequest&) = delete;
    ConnectionRequest& operator=(const ConnectionRequest&) = delete;

    // From the start until the load ends, fails or is stopped (reading the body comes after).
    bool isLoading() const { return loading; }

protected:
    ConnectionRequest() = default;

    // Who keeps the request while it loads: its owner, or the load itself (a reply that must be
    // stored even when its screen is gone).
    enum class Hold { ByOwner, WhileLoading };
    void startLoading(foundation::URLRequest request, Hold hold);
    // Drops a running load and what it received; nothing of it is reported. A request that only its
    // load kept goes with it, so this is the caller's last step.
    void stopLoading();

    // The load ended: the whole body, and whether the reply's status was 200.
    virtual void loadFinished(foundation::Bytes body, bool statusOk) = 0;
    // The load failed before a whole reply came.
    virtual void loadFailed(const foundation::Error& error) = 0;
    // A reply status other than 200, as it arrives (before the body).
    virtual void statusRefused(int statusCode) {}

    // This request as its own type, for the hops to other threads and timers.
    template <class Request>
    std::weak_ptr<Request> weakSelf()
    {
        return std::static_pointer_cast<Request>(shared_from_this());
    }

private:
    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override;
    void didFinishLoading(foundation::URLConnection&) override;
    void didFailWithError(foundation::URLConnection&, const foundation::Error& error) override;
    // Ends the load and hands back the load's own hold on the request (null for Hold::ByOwner).
    std::shared_ptr<void> endLoading();

    std::unique_ptr<foundation::URLConnection> connection;
    foundation::Bytes receivedData;
    bool statusOk = true;
    bool loading = false;
    bool heldWhileLoading = false;
};
