#pragma once
// Reading a map service's reply: the checks every JSON reply passes (a completed load, a 2xx
// status, a JSON object, no error object) and the typed members the descriptions share.
// Pure functions: any thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLLoader.h"
#include "platform/foundation/Value.h"
#include "platform/map/Envelope.h"

#include <expected>
#include <optional>
#include <string_view>

namespace map {

class ServiceReply {
public:
    // The reply's JSON object, or why there is none: the load's own failure, a status outside
    // 2xx, a body that is no JSON object, or the service's {"error":{"code":..,"message":..}}.
    static std::expected<foundation::Value, foundation::Error> jsonObject(const foundation::URLLoadResult& load);
    // The same checks on a status and a body already in hand.
    static std::expected<foundation::Value, foundation::Error> jsonObject(long statusCode, std::string_view body);

    // A finite number (integer or real; booleans are no numbers here), else nullopt.
    static std::optional<double> number(const foundation::Value& value);
    // A whole number within int's range, else nullopt.
    static std::optional<int> integer(const foundation::Value& value);
    // {"xmin","ymin","xmax","ymax"} of finite numbers with min <= max, else nullopt.
    static std::optional<Envelope> envelope(const foundation::Value& value);
};

} // namespace map
