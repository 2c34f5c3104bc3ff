#include "platform/foundation/URLConnection.h"

#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLTransfer.h"
#include "platform/foundation/URLTransferThread.h"

#include <atomic>
#include <functional>

namespace foundation {

// What the connection and its deliveries in flight share. `connection` and `delegate` are read
// on the main thread only, and only while `cancelled` is false: cancel() and the destructor set it
// on the main thread before the connection goes away.
struct URLConnection::Shared {
    URLConnection* connection = nullptr;
    URLConnectionDelegate* delegate = nullptr;
    std::atomic<bool> started{false};
    std::atomic<bool> cancelled{false};
    bool ended = false; // main thread

    using Call = std::function<void(URLConnection&, URLConnectionDelegate&)>;
    enum class Ends { No, Yes };

    // Any thread: runs `call` with the connection and its delegate on the main thread, unless
    // the connection has been cancelled or destroyed, or has ended, by then.
    static void deliver(const std::shared_ptr<Shared>& shared, Ends ends, Call call)
    {
        dispatchMain([shared, ends, call = std::move(call)] {
            if (shared->cancelled.load() || shared->ended)
                return;
            shared->ended = ends == Ends::Yes;
            if (shared->delegate)
                call(*shared->connection, *shared->delegate);
        });
    }

    static void deliverFailure(const std::shared_ptr<Shared>& shared, Error error)
    {
        deliver(shared, Ends::Yes, [error = std::move(error)](URLConnection& connection, URLConnectionDelegate& to) {
            to.didFailWithError(connection, error);
        });
    }
};

namespace {

using Shared = URLConnection::Shared;
using Ends = Shared::Ends;

// One asynchronous load on the transfer thread, handing everything it hears to the main thread.
class ConnectionJob final : public URLTransferThread::Job, private URLTransfer::Sink {
public:
    ConnectionJob(const URLRequest& request, std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
        , m_transfer(request, *this)
    {
    }

    const std::optional<Error>& setupError() const { return m_transfer.setupError(); }
    CURL* handle() override { return m_transfer.handle(); }
    bool isCancelled() const override { return m_shared->cancelled.load(); }

    void didComplete(CURLcode code) override
    {
        if (auto error = m_transfer.finish(code))
            return Shared::deliverFailure(m_shared, std::move(*error));
        Shared::deliver(m_shared, Ends::Yes, [](URLConnection& connection, URLConnectionDelegate& to) {
            to.didFinishLoading(connection);
        });
    }

private:
    void didReceiveResponse(const URLResponse& response) override
    {
        Shared::deliver(m_shared, Ends::No, [response](URLConnection& connection, URLConnectionDelegate& to) {
            to.didReceiveResponse(connection, response);
        });
    }

    void didReceiveData(const std::uint8_t* data, std::size_t size) override
    {
        Bytes bytes(data, data + size);
        Shared::deliver(m_shared, Ends::No, [bytes = std::move(bytes)](URLConnection& connection, URLConnectionDelegate& to) {
            to.didReceiveData(connection, bytes);
        });
    }

    std::shared_ptr<Shared> m_shared;
    URLTransfer m_transfer;
};

} // namespace

URLConnection::URLConnection(URLRequest request, URLConnectionDelegate* delegate)
    : m_request(std::move(request))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->connection = this;
    m_shared->delegate = delegate;
}

URLConnection::~URLConnection()
{
    cancel();
}

std::unique_ptr<URLConnection> URLConnection::connectionWithRequest(URLRequest request, URLConnectionDelegate* delegate)
{
    auto connection = std::make_unique<URLConnection>(std::move(request), delegate);
    connection->start();
    return connection;
}

void URLConnection::start()
{
    if (m_shared->started.exchange(true) || m_shared->cancelled.load())
        return;
    // Deliveries go to the thread that owns the main run loop: that is this one.
    RunLoop::main();
    if (!Reachability::isInternetReachable())
        return Shared::deliverFailure(m_shared, makeURLError(URLErrorCode::NotConnectedToInternet));
    auto job = std::make_unique<ConnectionJob>(m_request, m_shared);
    if (job->setupError())
        return Shared::deliverFailure(m_shared, *job->setupError());
    URLTransferThread::shared().add(std::move(job));
}

void URLConnection::cancel()
{
    if (m_shared->cancelled.exchange(true))
        return;
    if (m_shared->started.load() && !m_shared->ended)
        URLTransferThread::shared().wakeUp();
}

bool URLConnection::isRunning() const
{
    return m_shared->started.load() && !m_shared->cancelled.load() && !m_shared->ended;
}

} // namespace foundation
