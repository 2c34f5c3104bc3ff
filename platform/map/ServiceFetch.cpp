/*
 * Runs each request on a shared queue and hands its outcome back to the main thread. The
 * constructor queues an operation that loads, calls the given work on the worker and posts the
 * closure that work returns. The fetch and its operation share one cancelled flag, checked before
 * and after the load, passed into it, and read again just before delivery, so a cancel at any of
 * these stages drops the result.
 */
#include "platform/map/ServiceFetch.h"

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/MapServiceError.h"
#include "platform/ui/Image.h"

#include <atomic>

namespace map {

// Owned jointly by the fetch, its operation and the posted delivery, so the flag can still be read
// after the fetch is destroyed. Atomic because the main thread sets it while a worker may be
// reading it.
struct ServiceFetch::State {
    std::atomic<bool> cancelled{false};
};

namespace {

foundation::OperationQueue& loadingQueue()
{
    // Made once, never freed, as the global queues are.
    static auto* queue = new foundation::OperationQueue("qxa.map.loading", ServiceFetch::MaximumConcurrentLoads);
    return *queue;
}

class FetchOperation : public foundation::Operation {
public:
    FetchOperation(std::shared_ptr<ServiceFetch::State> state, foundation::URLRequest request,
                   std::function<std::function<void()>(const foundation::URLLoadResult&)> work)
        : m_state(std::move(state)), m_request(std::move(request)), m_work(std::move(work))
    {
    }

    void start() override
    {
        // A local copy for the closures: the delivery posted below can run when this operation no
        // longer exists.
        auto state = m_state;
        // Its owner's cancel, or the queue's when the process shuts down.
        auto cancelled = [this, state] { return state->cancelled.load() || isCancelled(); };
        if (cancelled())
            return;
        foundation::URLLoadResult load = foundation::URLLoader::sendSynchronousRequest(m_request, cancelled);
        if (cancelled())
            return;
        std::function<void()> deliver = m_work(load);
        // Cancelling happens on the main thread too, so this check cannot race it.
        foundation::dispatchMain([state, deliver = std::move(deliver)] {
            if (!state->cancelled.load())
                deliver();
        });
    }

private:
    std::shared_ptr<ServiceFetch::State> m_state;
    foundation::URLRequest m_request;
    std::function<std::function<void()>(const foundation::URLLoadResult&)> m_work;
};

} // namespace

ServiceFetch::ServiceFetch(std::string url, std::size_t maximumSize, Work work)
    : m_state(std::make_shared<State>())
{
    foundation::URLRequest request(std::move(url));
    request.setMaximumResponseSize(maximumSize);
    loadingQueue().addOperation(std::make_shared<FetchOperation>(m_state, std::move(request), std::move(work)));
}

ServiceFetch::~ServiceFetch()
{
    cancel();
}

void ServiceFetch::cancel()
{
    // Only raises the flag. An operation still waiting in the queue stays there and returns at its
    // first check.
    m_state->cancelled.store(true);
}

std::unique_ptr<ServiceFetch> ServiceFetch::fetchImage(std::string url, std::size_t maximumSize,
                                                       Completion<std::shared_ptr<ui::Image>> done)
{
    Work work = [done = std::move(done)](const foundation::URLLoadResult& load) {
        std::expected<std::shared_ptr<ui::Image>, foundation::Error> result;
        if (load.error) {
            result = std::unexpected(*load.error);
        } else if (!load.response || load.response->statusCode() < 200 || load.response->statusCode() > 299) {
            // 0 stands for a load that ended with neither an error nor a response.
            long status = load.response ? load.response->statusCode() : 0;
            result = std::unexpected(makeMapServiceError(MapServiceErrorCode::BadStatus, "status " + std::to_string(status)));
        } else if (auto image = ui::Image::imageWithData(load.body)) {
            result = std::move(image);
        } else {
            result = std::unexpected(makeMapServiceError(MapServiceErrorCode::BadImage, std::to_string(load.body.size()) + " bytes"));
        }
        // The closure owns the completion and the result, because it runs after the worker's load
        // has gone out of scope.
        return std::function<void()>([done, result = std::move(result)] { done(result); });
    };
    return std::unique_ptr<ServiceFetch>(new ServiceFetch(std::move(url), maximumSize, std::move(work)));
}

} // namespace map
