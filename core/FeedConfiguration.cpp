/*
 * Looks up texts in one dictionary of the main bundle on each call, without caching; the getters
 * differ in key and fallback, and servicesHost also trims its result.
 */
#include "core/FeedConfiguration.h"

#include "platform/foundation/Bundle.h"

static std::string configured(std::string_view key, std::string_view fallback)
{
    const foundation::Value& value = foundation::Bundle::main().infoDictionary()["QXAConfiguration"][key];
    // A value of another type, such as a number, gets the fallback just as a missing key does.
    return value.isString() ? *value.string() : std::string(fallback);
}

std::string FeedConfiguration::flightFeedHost()
{
    return configured("FlightFeedHost", "");
}

std::string FeedConfiguration::flightInfoHost()
{
    return configured("FlightInfoHost", "");
}

std::string FeedConfiguration::queueFeedHost()
{
    return configured("QueueFeedHost", "");
}

std::string FeedConfiguration::homeAirportCode()
{
    return configured("HomeAirportCode", "QXA");
}

std::string FeedConfiguration::servicesHost()
{
    std::string host = value("OperatorServicesHost");
    // Removes repeated slashes too, so "host//" becomes "host".
    while (host.ends_with('/'))
        host.pop_back();
    return host;
}

std::string FeedConfiguration::value(std::string_view key)
{
    return configured(key, "");
}
