#pragma once
// The operator's queue feed, "<base>/queuefeed/XmlFeedBlipTrack.asp": the waiting times of the
// airport's measuring points as <bliptrack><analyses><analysis><name/><waitingtime_min/>
// </analysis>...</analyses></bliptrack>. The security queue's point "MAZE1234" follows the home
// time of day (long in the morning and afternoon peaks). Tests shape the points. Thread-safe.

#include "standin/Service.h"

#include "platform/foundation/Date.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class Server;

// One measuring point; a missing time leaves its element out, an empty one sends it empty.
struct QueuePoint {
    std::string name;
    std::optional<std::string> waitingMinutes;
};

class QueueFeedService : public Service {
public:
    static constexpr const char* Path = "/queuefeed/XmlFeedBlipTrack.asp";
    static constexpr const char* SecurityPoint = "MAZE1234";

    explicit QueueFeedService(Server& server);

    // The points as the feed shows them at `now`.
    static std::vector<QueuePoint> generatePoints(foundation::Date now);
    static std::string feedXml(const std::vector<QueuePoint>& points);

    // Replaces the generated points; nullopt restores them.
    void setPoints(std::optional<std::vector<QueuePoint>> points);
    void reset() override;

private:
    mutable std::mutex m_mutex;
    std::optional<std::vector<QueuePoint>> m_points;
};

} // namespace standin
