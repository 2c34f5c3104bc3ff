#include "platform/foundation/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <unistd.h>

namespace foundation {

namespace {

std::mutex s_mutex;
std::atomic<void (*)(std::string_view)> s_sink{nullptr};

// Wall time on purpose: log lines are read against other system logs, not against the
// (possibly manual) process clock.
std::string timestamp()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[40];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(buffer + length, sizeof buffer - length, ".%03lld", static_cast<long long>(millis));
    return buffer;
}

} // namespace

void logLine(std::string_view text)
{
    std::string line = timestamp() + " qxa[" + std::to_string(::getpid()) + "] ";
    line.append(text);
    line.push_back('\n');

    // One write per line, under the lock, so lines from several threads never interleave and
    // captured lines keep the order they were written in.
    std::lock_guard lock(s_mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (auto sink = s_sink.load())
        sink(text);
}

void logError(std::string_view method, std::string_view message)
{
    std::string text = "ERROR::";
    text.append(method).append(":").append(message);
    logLine(text);
}

void logError2(std::string_view method, std::string_view message)
{
    std::string text = "ERROR::";
    text.append(method).append("::").append(message);
    logLine(text);
}

void setLogCapture(void (*sink)(std::string_view line))
{
    std::lock_guard lock(s_mutex);
    s_sink.store(sink);
}

} // namespace foundation
