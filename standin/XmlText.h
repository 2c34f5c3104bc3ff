#pragma once
// Texts made safe for the stand-in's XML replies, in element text and attribute values alike.
// Pure; any thread.

#include <string>
#include <string_view>

namespace standin {

// '&', '<', '>', '"' and '\'' as entity references.
std::string xmlEscaped(std::string_view text);

} // namespace standin
