#pragma once
// The operator feed servers and the home airport code, from the application's configuration
// (QXAConfiguration in the bundle's information property list). Any thread.

#include <string>

class FeedConfiguration {
public:
    // Base address of "XmlFeed.asp", "airportNames.asp" and "airlineNames.asp", ending in "/".
    static std::string flightFeedHost();
    // Base address of the per-flight feed and the queue feed, ending in "/".
    static std::string flightInfoHost();
    // "QXA".
    static std::string homeAirportCode();
};
