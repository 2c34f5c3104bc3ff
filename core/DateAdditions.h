#pragma once
// Dates as ISO 8601 text with a numeric zone offset ("2026-12-16T10:30:00+0100"). Stateless: safe
// on any thread.

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

// Year-month-day, "T", hours:minutes:seconds and an offset ("+0100", "+01:00" or "Z"); the offset
// the text carries decides the instant. nullopt for any other text.
std::optional<foundation::Date> dateFromISO8601String(std::string_view text);
// The date in the device's zone with that zone's offset, whole seconds.
std::string ISO8601String(foundation::Date date);
