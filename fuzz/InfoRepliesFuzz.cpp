// The information services' JSON replies as the app reads them: the queue time, the weather and
// the destination, each from the same bytes. A waiting time, a weather item or a destination is
// read only from a JSON object whose flag is a true boolean; a temperature is always a finite
// number; and a destination always stores as texts under exactly its three parts.

#include "fuzz/FuzzSupport.h"

#include "info/FlightDestinationInfo.h"
#include "info/FlightDestinationRequest.h"
#include "info/WaitingTimeRequest.h"
#include "info/WeatherManager.h"
#include "platform/foundation/JSONSerialization.h"

#include <cmath>

namespace {

using foundation::JSONSerialization;
using foundation::Value;

// The reply's top level when it is an object whose `flag` is the boolean true.
std::optional<Value> flaggedObject(std::string_view body, const char* flag)
{
    auto reply = JSONSerialization::JSONObjectWithData(body, JSONSerialization::TopLevel::Any);
    if (!reply || !reply->isDictionary() || !(*reply)[flag].isBool() || !(*reply)[flag].boolValue())
        return std::nullopt;
    return *reply;
}

void checkQueueTime(std::string_view body)
{
    auto result = WaitingTimeRequest::resultFromReply(body);
    if (!result || !*result)
        return;
    auto reply = flaggedObject(body, "available");
    if (!reply || (*reply)["displayString"] != Value(**result))
        FuzzSupport::fail("a waiting time not taken from an available reply's displayString");
}

void checkWeather(std::string_view body)
{
    WeatherItemRef item = WeatherManager::weatherItemFromReply(body);
    if (!item)
        return;
    if (!flaggedObject(body, "ok"))
        FuzzSupport::fail("a weather item from a reply whose ok is not true");
    if (item->temperatureNumber() && !std::isfinite(*item->temperatureNumber()))
        FuzzSupport::fail("a temperature that is not a finite number");
}

void checkDestination(std::string_view body)
{
    auto result = FlightDestinationRequest::resultFromReply(body);
    if (!result || !*result)
        return;
    if (!flaggedObject(body, "ok"))
        FuzzSupport::fail("a destination from a reply whose ok is not true");
    foundation::Dictionary stored = FlightDestinationInfo(Value(**result)).infoDictionary();
    if (stored.size() != 3)
        FuzzSupport::fail("a stored destination without exactly its three parts");
    for (const auto& [part, keys] : stored) {
        const foundation::Dictionary* fields = keys.dictionary();
        if (!fields || fields->size() != 2)
            FuzzSupport::fail("a stored part without exactly its two keys: " + part);
        for (const auto& [key, value] : *fields)
            if (!value.isString())
                FuzzSupport::fail("a stored value that is not a text: " + part + "." + key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view body = FuzzSupport::text(data, size);
    checkQueueTime(body);
    checkWeather(body);
    checkDestination(body);
    return 0;
}
