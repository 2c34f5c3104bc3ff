#pragma once
// The service addresses kept in the configuration's "UserDefined" dictionary (push subscription
// endpoints, duty-free and agency base addresses), read once on first use.
// Process-wide singleton; thread-safe.

#include "platform/foundation/Value.h"

#include <mutex>
#include <optional>
#include <string>

class AppSetup {
public:
    static AppSetup& sharedInstance();
    // Tests: forgets the "UserDefined" dictionary read or set so far; the next use reads the
    // configuration again (after a stand-in with another address has replaced it).
    void resetForTesting();

    AppSetup(const AppSetup&) = delete;
    AppSetup& operator=(const AppSetup&) = delete;

    // The configuration's "UserDefined" dictionary (null when the configuration has none).
    foundation::Value userDefined();
    void setUserDefined(foundation::Value userDefined);

    // Each nullopt when the key or the dictionary is missing.
    std::optional<std::string> pushNotificationsSubscribeURL();
    std::optional<std::string> pushNotificationsUnsubscribeURL();
    std::optional<std::string> dutyFreeBaseURL();
    std::optional<std::string> mirvelReachURL();

private:
    AppSetup() = default;
    std::optional<std::string> stringAt(std::string_view keyPath);

    std::mutex m_mutex;
    std::optional<foundation::Value> m_userDefined;
};
