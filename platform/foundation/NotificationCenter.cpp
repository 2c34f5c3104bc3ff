#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

namespace {

// One registration. `alive` and the set of threads inside the callback are guarded by `mutex`,
// so unregistering can wait for calls running on other threads while letting a callback
// unregister itself.
struct Observer {
    Observer(std::string n, const void* s, std::function<void(const Notification&)> c)
        : name(std::move(n)), sender(s), callback(std::move(c)) {}

    const std::string name;
    const void* const sender;
    const std::function<void(const Notification&)> callback;

    std::mutex mutex;
    std::condition_variable idle;
    bool alive = true;
    std::vector<std::thread::id> callers;

    bool matches(std::string_view n, const void* s) const { return n == name && (!sender || sender == s); }
    bool matches(const Notification& n) const { return matches(n.name, n.sender); }

    void deliver(const Notification& notification)
    {
        {
            std::lock_guard lock(mutex);
            if (!alive)
                return;
            callers.push_back(std::this_thread::get_id());
        }
        try {
            callback(notification);
        } catch (const std::exception& e) {
            logError("-[NotificationCenter post:]", std::string("exception = ") + e.what());
        } catch (...) {
            logError("-[NotificationCenter post:]", "exception = unknown");
        }
        {
            std::lock_guard lock(mutex);
            callers.erase(std::find(callers.begin(), callers.end(), std::this_thread::get_id()));
        }
        idle.notify_all();
    }

    // After this returns no call starts, and none is running except on the calling thread
    // (a callback removing its own observer finishes normally).
    void retire()
    {
        std::unique_lock lock(mutex);
        alive = false;
        auto self = std::this_thread::get_id();
        idle.wait(lock, [&] { return std::all_of(callers.begin(), callers.end(), [&](auto id) { return id == self; }); });
    }
};

} // namespace

struct NotificationCenter::State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers; // in the order added
};

namespace {

class Token final : public ObserverToken {
public:
    Token(std::weak_ptr<NotificationCenter::State> center, std::shared_ptr<Observer> observer)
        : m_center(std::move(center)), m_observer(std::move(observer)) {}

    ~Token() override
    {
        m_observer->retire();
        if (auto center = m_center.lock()) {
            std::lock_guard lock(center->mutex);
            std::erase(center->observers, m_observer);
        }
    }

private:
    std::weak_ptr<NotificationCenter::State> m_center;
    std::shared_ptr<Observer> m_observer;
};

} // namespace

NotificationCenter::NotificationCenter() : m_state(std::make_shared<State>()) {}

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: tokens held by other singletons may outlive static destruction order.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

ObserverTokenRef NotificationCenter::addObserver(std::string name, const void* sender,
                                                 std::function<void(const Notification&)> callback)
{
    auto observer = std::make_shared<Observer>(std::move(name), sender, std::move(callback));
    {
        std::lock_guard lock(m_state->mutex);
        m_state->observers.push_back(observer);
    }
    return std::make_unique<Token>(m_state, std::move(observer));
}

bool NotificationCenter::hasObservers(std::string_view name, const void* sender) const
{
    std::lock_guard lock(m_state->mutex);
    return std::any_of(m_state->observers.begin(), m_state->observers.end(),
                       [&](const auto& observer) { return observer->matches(name, sender); });
}

void NotificationCenter::post(const Notification& notification)
{
    // Observers are called outside the lock so they may post, add or remove observers. An
    // observer whose token is destroyed meanwhile is skipped from then on (Observer::retire).
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& observer : m_state->observers) {
            if (observer->matches(notification))
                matching.push_back(observer);
        }
    }
    for (const auto& observer : matching)
        observer->deliver(notification);
}

void NotificationCenter::post(std::string name, const void* sender, Dictionary userInfo)
{
    post(Notification{std::move(name), sender, std::move(userInfo)});
}

} // namespace foundation
