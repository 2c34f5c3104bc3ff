#pragma once
// The signed-in user and their token, kept process-wide until logout. Thread-safe.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

class Session {
public:
    Session() = delete;

    static void setUser(foundation::Value user);
    // Null when no user is set.
    static foundation::Value getUser();
    static void setToken(std::string token);
    static std::optional<std::string> getToken();
    // Forgets both.
    static void logout();
};
