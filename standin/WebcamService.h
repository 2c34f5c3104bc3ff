#pragma once
// The operator's webcam, "<base>/internalservice-1.0/webcams/QXA/0" (any query): a fresh small
// JPEG for every request, a sky over an apron with the server's clock drawn on it and the
// request's number in a comment segment, so no two replies are the same bytes. The server's fault
// switches give 500 pages, slow replies, non-picture bodies, cut-off pictures and dropped
// connections; setStatus() answers another status (404...) with an HTML page. Thread-safe.

#include "standin/Service.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace standin {

class Server;

class WebcamService : public Service {
public:
    static constexpr const char* PicturePath = "/internalservice-1.0/webcams/QXA/0";
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    explicit WebcamService(Server& server);

    // The status of every reply (200 by default); any other comes with an HTML page.
    void setStatus(int status) { m_status = status; }
    // Pictures served so far.
    std::uint64_t picturesServed() const { return m_served; }
    void reset() override;

    // A JPEG of the view at `secondsOfDay` (local seconds since midnight) carrying `frame` in a
    // comment segment.
    static std::string picture(int secondsOfDay, std::uint64_t frame);

private:
    std::atomic<int> m_status{200};
    std::atomic<std::uint64_t> m_served{0};
};

} // namespace standin
