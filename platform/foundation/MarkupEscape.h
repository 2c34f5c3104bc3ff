#pragma once
// Text made safe to stand inside HTML or XML, in element text and attribute values alike.
// Pure; any thread.

#include <string>
#include <string_view>

namespace foundation {

// '&', '<', '>', '"' and '\'' as character references.
std::string escapeMarkup(std::string_view text);

} // namespace foundation
