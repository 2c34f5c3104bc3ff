#pragma once
// One GET to a map service on the map's loading queue: the load, the reading of the reply and the
// decoding of a picture run on a worker thread, and the result arrives on the main thread unless
// the fetch was cancelled first. Create, cancel and destroy it on the main thread; destroying it
// cancels it, so an owner that holds its fetches is never called after it is gone.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLLoader.h"
#include "platform/foundation/Value.h"
#include "platform/map/ServiceReply.h"

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace map {

class ServiceFetch {
public:
    template<typename T>
    using Completion = std::function<void(std::expected<T, foundation::Error>)>;
    // Reads the reply's JSON object (ServiceReply has checked it) on the worker thread.
    template<typename T>
    using Reader = std::function<std::expected<T, foundation::Error>(const foundation::Value&)>;

    // How many fetches may load at once (tiles, exports and descriptions together).
    static constexpr int MaximumConcurrentLoads = 6;

    ~ServiceFetch();
    ServiceFetch(const ServiceFetch&) = delete;
    ServiceFetch& operator=(const ServiceFetch&) = delete;

    // The completion hears nothing after this; a load in progress is abandoned.
    void cancel();

    // `url` must be escaped; a reply body over `maximumSize` bytes fails the fetch.
    template<typename T>
    static std::unique_ptr<ServiceFetch> fetchJSON(std::string url, std::size_t maximumSize, Reader<T> read,
                                                   Completion<T> done);
    // A PNG or JPEG picture, decoded off the main thread; one over the pixel cap fails (BadImage).
    static std::unique_ptr<ServiceFetch> fetchImage(std::string url, std::size_t maximumSize,
                                                    Completion<std::shared_ptr<ui::Image>> done);

    struct State;

private:
    // Runs on the worker with the finished load; returns what to run on the main thread.
    using Work = std::function<std::function<void()>(const foundation::URLLoadResult&)>;
    ServiceFetch(std::string url, std::size_t maximumSize, Work work);

    std::shared_ptr<State> m_state;
};

template<typename T>
std::unique_ptr<ServiceFetch> ServiceFetch::fetchJSON(std::string url, std::size_t maximumSize, Reader<T> read,
                                                      Completion<T> done)
{
    Work work = [read = std::move(read), done = std::move(done)](const foundation::URLLoadResult& load) {
        auto json = ServiceReply::jsonObject(load);
        std::expected<T, foundation::Error> result = json ? read(*json) : std::unexpected(json.error());
        return std::function<void()>([done, result = std::move(result)] { done(result); });
    };
    return std::unique_ptr<ServiceFetch>(new ServiceFetch(std::move(url), maximumSize, std::move(work)));
}

} // namespace map
