/*
 * Turns each event into one line of JSON and adds it to the end of a local log file. Session
 * starts and named events both go through append, which stamps the time, builds the text and then
 * writes it under a process-wide mutex. The background setting is a separate atomic flag that does
 * not touch the file.
 */
#include "platform/services/Analytics.h"

#include <atomic>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace services {

namespace {

std::mutex& fileMutex()
{
    // Made on first use, which the language guarantees to happen once even when several threads
    // arrive together.
    static std::mutex mutex;
    return mutex;
}

std::string timestamp()
{
    // The quoted Z is literal text, not a computed zone, so it is true only while the formatter
    // stays on UTC.
    static const foundation::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss'Z'", foundation::TimeZone::utc(),
                                                     foundation::PosixLocale);
    return formatter.string(foundation::Clock::now());
}

} // namespace

std::filesystem::path Analytics::logFile()
{
    return foundation::Paths::caches() / "analytics.log";
}

// The key is left unnamed, so it cannot reach the log.
void Analytics::startSession(std::string_view)
{
    append("SESSION_STARTED", {});
}

namespace {
// Atomic so that the setter and getter may run on different threads without the file mutex.
std::atomic<bool> continuesInBackground{true};
} // namespace

void Analytics::setSessionContinuesInBackground(bool continues)
{
    continuesInBackground = continues;
}

bool Analytics::sessionContinuesInBackground()
{
    return continuesInBackground;
}

void Analytics::logEvent(std::string_view name, const Parameters& parameters)
{
    append(name, parameters);
}

void Analytics::append(std::string_view name, const Parameters& parameters)
{
    // Dumped without indentation and with line breaks inside texts escaped, so an event always
    // fills exactly one line.
    nlohmann::json line{{"time", timestamp()}, {"event", name}, {"parameters", parameters}};
    // Texts from outside may carry invalid UTF-8: replace it rather than lose the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Taken only once the text is ready and held until the function returns, so lines from
    // different threads cannot mix.
    std::lock_guard lock(fileMutex());
    // Append mode creates a missing file but not a missing folder.
    std::ofstream out(logFile(), std::ios::app);
    out << text << '\n';
    // Flushing here brings a write error to light while it can still be logged; a failed open ends
    // up here too.
    if (!out.flush())
        foundation::logError("+[Analytics logEvent:withParameters:]", "cannot write the analytics log");
}

} // namespace services
