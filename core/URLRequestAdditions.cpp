/*
 * Sets a request's method and its User-Agent header, which is joined from fixed pieces and device
 * names that are looked up once and then kept for the life of the process.
 */
#include "core/URLRequestAdditions.h"

#include "platform/foundation/PercentEscape.h"

#include <sys/utsname.h>

namespace {

struct DeviceNames {
    std::string model = "Linux PC";
    std::string systemName = "Linux";
    std::string systemVersion;
};

const DeviceNames& deviceNames()
{
    static const DeviceNames names = [] {
        DeviceNames result;
        utsname system{};
        // If uname fails, the system name stays "Linux" and the version stays empty.
        if (uname(&system) == 0) {
            result.systemName = system.sysname;
            result.systemVersion = system.release;
        }
        return result;
    }();
    return names;
}

} // namespace

void addUserAgentForPOST(foundation::URLRequest& request, bool post)
{
    using foundation::escapeQueryComponent;
    request.setHTTPMethod(post ? "POST" : "GET");
    const auto& device = deviceNames();
    // The fixed pieces are already percent-escaped, so only the device values go through the
    // escaper; escaping the joined text would turn each "%" into "%25".
    std::string agent = "QXA%2F";
    agent += "1.0";
    agent += "%20%28";
    agent += escapeQueryComponent(device.model);
    agent += "%2C%20";
    agent += escapeQueryComponent(device.systemName);
    agent += "%20";
    agent += escapeQueryComponent(device.systemVersion);
    agent += "%29";
    request.setHeader("User-Agent", std::move(agent));
}
