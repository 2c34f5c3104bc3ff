#pragma once
// The operator feed servers and the home airport code, from the application's configuration
// (QXAConfiguration in the bundle's information property list). Any thread.

#include <string>
#include <string_view>

class FeedConfiguration {
public:
    // Base address of "XmlFeed.asp", "airportNames.asp" and "airlineNames.asp", ending in "/".
    static std::string flightFeedHost();
    // Base address of the per-flight feed "XmlFeedAtTheAirport.asp", ending in "/".
    static std::string flightInfoHost();
    // Base address of the queue feed "XmlFeedBlipTrack.asp" (a port of its own), ending in "/".
    static std::string queueFeedHost();
    // "QXA".
    static std::string homeAirportCode();
    // The operator services host (airport service, queue times, webcam) without a trailing "/";
    // empty when not configured.
    static std::string servicesHost();
    // Any text of the configuration; empty when missing or not a text.
    static std::string value(std::string_view key);
};
