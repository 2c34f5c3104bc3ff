/*
 * Runs one URLTransfer on the calling thread and gathers what its sink hears into a single
 * URLLoadResult, after a first check that the network is reachable.
 */
#include "platform/foundation/URLLoader.h"

#include "platform/foundation/Reachability.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLTransfer.h"

namespace foundation {

namespace {

class Collector final : public URLTransfer::Sink {
public:
    void didReceiveResponse(const URLResponse& response) override { result.response = response; }
    void didReceiveData(const std::uint8_t* data, std::size_t size) override
    {
        result.body.insert(result.body.end(), data, data + size);
    }

    URLLoadResult result;
};

} // namespace

URLLoadResult URLLoader::sendSynchronousRequest(const URLRequest& request, const std::function<bool()>& isCancelled)
{
    if (!Reachability::isInternetReachable())
        return {.response = std::nullopt, .body = {}, .error = makeURLError(URLErrorCode::NotConnectedToInternet)};
    // Declared before the transfer, which keeps a reference to it, so that it is destroyed after
    // the transfer.
    Collector collector;
    URLTransfer transfer(request, collector);
    // A response and body gathered before the failure are dropped.
    if (auto error = transfer.perform(isCancelled))
        return {.response = std::nullopt, .body = {}, .error = std::move(error)};
    return std::move(collector.result);
}

} // namespace foundation
