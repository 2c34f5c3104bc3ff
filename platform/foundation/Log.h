#pragma once
// Diagnostics to the system log (stderr with a timestamp), in the system's forms
// "ERROR::<method>:<message>" and "ERROR::<method>::<message>". Thread-safe.
// Never pass a credential or key here.

#include <string_view>

namespace foundation {

void logLine(std::string_view text);
// "ERROR::%s:%@"
void logError(std::string_view method, std::string_view message);
// "ERROR::%s::%@"
void logError2(std::string_view method, std::string_view message);

// Tests capture what was logged: the sink gets each line's text without the timestamp prefix,
// under the log's lock (so it must not log itself). Pass nullptr to stop.
void setLogCapture(void (*sink)(std::string_view line));

} // namespace foundation
