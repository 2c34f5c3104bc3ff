/*
 * Prepares everything a crash report needs while the process is healthy, then writes the report
 * from inside a signal handler. Starting builds the report path in a fixed buffer and installs the
 * handler, keeping the earlier actions in a table. On a fatal signal the handler reads both,
 * writes signal, process and time, and passes the signal on. A later run finds the reports by
 * listing the folder.
 */
#include "platform/services/CrashReporter.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <string>
#include <system_error>

namespace services {

namespace {

// The position of a signal here is also its position in previousActions.
constexpr std::array FatalSignals{SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE};

// Made before any crash: the handler may not allocate.
char reportPath[4096];
struct sigaction previousActions[std::size(FatalSignals)];
std::atomic<bool> started{false};

// Digits come out last first (305 gives 5, 0, 3), so they are collected in a scratch array and
// copied out backwards. 24 places hold any 64-bit value, which has at most 20 digits. The caller
// must leave enough room in the text, as nothing checks its size.
void appendNumber(char* text, std::size_t& length, long number)
{
    char digits[24];
    std::size_t count = 0;
    unsigned long value = number < 0 ? static_cast<unsigned long>(-number) : static_cast<unsigned long>(number);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof(digits));
    if (number < 0)
        text[length++] = '-';
    while (count > 0)
        text[length++] = digits[--count];
}

void appendText(char* text, std::size_t& length, const char* piece)
{
    while (*piece)
        text[length++] = *piece++;
}

void writeReport(int signal)
{
    // The file is created only now, so a run without a crash leaves no report behind. Only the
    // owner may read it.
    int file = ::open(reportPath, O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (file < 0)
        return;
    // Fits the longest case: 23 characters of fixed text and three numbers of at most 20
    // characters each make 83.
    char report[160];
    std::size_t length = 0;
    appendText(report, length, "signal ");
    appendNumber(report, length, signal);
    appendText(report, length, "\nprocess ");
    appendNumber(report, length, static_cast<long>(::getpid()));
    appendText(report, length, "\ntime ");
    appendNumber(report, length, static_cast<long>(::time(nullptr)));
    appendText(report, length, "\n");
    [[maybe_unused]] auto written = ::write(file, report, length);
    ::close(file);
}

// The signal stays blocked while its handler runs, so the raise at the end takes effect only after
// the return, when the earlier action is already back in place.
void handleFatalSignal(int signal)
{
    writeReport(signal);
    // Hand the signal to whoever held it before (the default action ends the process).
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
        if (FatalSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    }
    ::raise(signal);
}

} // namespace

std::filesystem::path CrashReporter::reportsFolder()
{
    return foundation::Paths::caches() / "CrashReports";
}

bool CrashReporter::isStarted()
{
    return started;
}

bool CrashReporter::startWithKey(std::string_view projectKey)
{
    // A second start must stop here: installing again would save our own handler as the earlier
    // action, and a crash would then be handed back to it.
    if (started)
        return true;
    if (projectKey.empty()) {
        foundation::logError("CrashReporter", "no project key: crash reports stay off");
        return false;
    }
    // The error code is what counts, since create_directories also returns false when the folder
    // already exists.
    std::error_code error;
    std::filesystem::create_directories(reportsFolder(), error);
    // Named after the start of the kit and the process, as in crash-1700000000-42.txt; the time of
    // the crash itself stands inside the report.
    std::string path = (reportsFolder() / ("crash-" + std::to_string(::time(nullptr)) + "-" +
                                           std::to_string(::getpid()) + ".txt"))
                           .string();
    // A path of exactly the buffer's size is refused too, because the closing zero needs a place:
    // 4095 characters is the longest.
    if (error || path.size() >= sizeof(reportPath)) {
        foundation::logError("CrashReporter", "cannot prepare the crash reports folder");
        return false;
    }
    std::copy(path.begin(), path.end(), reportPath);
    reportPath[path.size()] = '\0';

    struct sigaction action {};
    action.sa_handler = handleFatalSignal;
    sigemptyset(&action.sa_mask);
    // The system puts the default action back as the handler is entered, so a second fault of the
    // same kind inside it ends the process instead of looping.
    action.sa_flags = SA_RESETHAND;
    // Comes after the path is complete, since a signal may arrive as soon as the first handler is
    // in place.
    for (std::size_t i = 0; i < FatalSignals.size(); ++i)
        ::sigaction(FatalSignals[i], &action, &previousActions[i]);
    started = true;
    return true;
}

std::vector<std::filesystem::path> CrashReporter::pendingReports()
{
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    // A folder that cannot be opened, for instance because it was never made, sets the error and
    // gives an empty loop, hence an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(reportsFolder(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            reports.push_back(entry.path());
    }
    // Sorting by name sorts by start time as long as the seconds have the same number of digits.
    std::sort(reports.begin(), reports.end());
    return reports;
}

} // namespace services
