#pragma once
// The process-wide notification centre: named notices with an optional sender and user info.
// Posting runs the matching observers at once on the posting thread, as the platform does; an
// observer that touches screens hops to the main thread itself. Thread-safe.
// addObserver() returns a token; destroying the token unregisters the observer, so an object
// that keeps its token as a member stops observing when it dies. Once a token's destructor has
// returned its callback is never called again: the destructor waits for a call running on another
// thread, while a callback may destroy its own token (that call simply finishes).

#include "platform/foundation/Value.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

struct Notification {
    std::string name;
    const void* sender = nullptr; // the posting object's identity, or nullptr
    Dictionary userInfo;
    // User info that is no property-list value (a decoded picture), by key; read with std::any_cast.
    std::map<std::string, std::any, std::less<>> userObjects{};
};

class ObserverToken {
public:
    virtual ~ObserverToken() = default;
};
using ObserverTokenRef = std::unique_ptr<ObserverToken>;

class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // Observes `name` from any sender (sender == nullptr) or from that sender only.
    [[nodiscard]] ObserverTokenRef addObserver(std::string name, const void* sender,
                                               std::function<void(const Notification&)> callback);

    // Whether a notice `name` from `sender` would reach an observer now: a poster may skip
    // building costly user info that nobody reads.
    bool hasObservers(std::string_view name, const void* sender) const;

    void post(const Notification& notification);
    void post(std::string name, const void* sender = nullptr, Dictionary userInfo = {});

    struct State;
private:
    NotificationCenter();
    std::shared_ptr<State> m_state;
};

} // namespace foundation
