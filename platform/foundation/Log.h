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

// Tests capture what was logged (each call appends one line); pass nullptr to stop.
void setLogCapture(void (*sink)(std::string_view line));

} // namespace foundation
