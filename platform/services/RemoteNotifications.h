#pragma once
// Registration for remote notifications. There is no push network on this platform: the device
// token is a random 32-byte value made once per installation and kept in the app's data folder, so
// every launch hands the same token to the push subscription service and no notice really arrives.
// registerForRemoteNotifications() is called on the main thread and answers on the main run loop.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>

namespace services {

inline constexpr const char* RemoteNotificationsErrorDomain = "RemoteNotificationsErrorDomain";

class RemoteNotifications {
public:
    static constexpr std::size_t TokenLength = 32;
    using Completion = std::function<void(const std::expected<foundation::Bytes, foundation::Error>&)>;

    // Hands the installation's device token (or why none could be had) to `completion`, always
    // later, from the main run loop, as the platform's registration does.
    static void registerForRemoteNotifications(Completion completion);

    // Where the token is kept: Library/Application Support/device-token under the data root.
    static std::filesystem::path tokenFile();

private:
    static std::expected<foundation::Bytes, foundation::Error> installationToken();
};

} // namespace services
