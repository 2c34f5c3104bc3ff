#pragma once
// What a parking screen hears from its price service (ProxyService): the reply's rows, a
// failure's reason, or the end of a session. Called on the main thread; never owned by the service.

#include <string>
#include <utility>
#include <vector>

// One row of a reply: (field, text) pairs in the order the reply writes its fields, so callers
// can read by position or look a field up by name.
using ProxyRow = std::vector<std::pair<std::string, std::string>>;

struct ProxyDelegate {
    virtual ~ProxyDelegate() = default;
    virtual void authorizedWithData(const std::vector<ProxyRow>& rows) = 0;
    virtual void failedWithReason(const std::string& reason) = 0;
    virtual void disconnected() = 0;
};
