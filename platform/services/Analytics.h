#pragma once
// The usage-analytics client: named events with text parameters, kept locally as one JSON object
// per line in Library/Caches/analytics.log under the data root (nothing is sent anywhere).
// Thread-safe. Project keys are never written out.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace services {

class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    // Notes that a session began; the project key chooses the session but is not recorded.
    static void startSession(std::string_view projectKey);
    static void logEvent(std::string_view name, const Parameters& parameters = {});
    // Whether a session goes on while the program is in the background (on unless switched off).
    static void setSessionContinuesInBackground(bool continues);
    static bool sessionContinuesInBackground();

    static std::filesystem::path logFile();

private:
    static void append(std::string_view name, const Parameters& parameters);
};

} // namespace services
