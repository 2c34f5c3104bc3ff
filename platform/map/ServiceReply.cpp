/*
 * Turns a finished load into a JSON object or an error, and reads typed members out of such an
 * object. One jsonObject unpacks the load and passes status and body to the other, which checks
 * the status, then the syntax, then the error member. The member readers answer nullopt for an
 * unfit value, leaving the caller to decide whether that matters.
 */
#include "platform/map/ServiceReply.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/map/MapServiceError.h"

#include <cmath>
#include <limits>
#include <string>

namespace map {

using foundation::Value;

std::expected<Value, foundation::Error> ServiceReply::jsonObject(const foundation::URLLoadResult& load)
{
    if (load.error)
        return std::unexpected(*load.error);
    if (!load.response)
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::BadStatus, "no response"));
    // A view of the load's own bytes, not a copy; the load outlives the call below.
    std::string_view body(reinterpret_cast<const char*>(load.body.data()), load.body.size());
    return jsonObject(load.response->statusCode(), body);
}

std::expected<Value, foundation::Error> ServiceReply::jsonObject(long statusCode, std::string_view body)
{
    if (statusCode < 200 || statusCode > 299)
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::BadStatus, "status " + std::to_string(statusCode)));
    auto json = foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Object);
    if (!json)
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::NotJSON, json.error().localizedDescription));
    // A service can report a failure under a 2xx status, so a body that parses is still searched
    // for an error.
    const Value& error = (*json)["error"];
    if (!error.isNull()) {
        // The service's own words, whatever their types.
        std::string detail;
        if (auto code = integer(error["code"]))
            detail = "code " + std::to_string(*code);
        // Code 400 with message "Invalid" gives "code 400: Invalid"; either part may be missing,
        // and a long message is cut to 200 bytes.
        if (const std::string* message = error["message"].string())
            detail += (detail.empty() ? "" : ": ") + message->substr(0, 200);
        return std::unexpected(makeMapServiceError(MapServiceErrorCode::ServiceError, detail));
    }
    return std::move(*json);
}

std::optional<double> ServiceReply::number(const Value& value)
{
    if (!value.isInteger() && !value.isReal())
        return std::nullopt;
    double d = value.doubleValue();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> ServiceReply::integer(const Value& value)
{
    if (value.isInteger()) {
        auto i = value.integerValue();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
        return std::nullopt;
    }
    // A whole real ("22.0") is the same number.
    auto d = number(value);
    // 22.0 gives 22 and 22.5 gives nullopt. The range is tested before the cast, since converting
    // a double that int cannot hold is undefined.
    if (d && *d == std::floor(*d) && std::abs(*d) <= std::numeric_limits<int>::max())
        return int(*d);
    return std::nullopt;
}

std::optional<Envelope> ServiceReply::envelope(const Value& value)
{
    auto xmin = number(value["xmin"]), ymin = number(value["ymin"]);
    auto xmax = number(value["xmax"]), ymax = number(value["ymax"]);
    // Presence is tested first, so the comparisons never read an empty optional. Equal edges pass:
    // an envelope may have no width or height.
    if (!xmin || !ymin || !xmax || !ymax || *xmin > *xmax || *ymin > *ymax)
        return std::nullopt;
    return Envelope{*xmin, *ymin, *xmax, *ymax};
}

} // namespace map
