#pragma once
// Trimming of outside texts. Servers indent their replies, so a value read as a number, code or
// key is read without the white space and line ends around it. Pure; any thread.

#include <string>
#include <string_view>

namespace foundation {

// The text at both ends stripped of white space and line ends (Unicode White_Space).
std::string trimmingWhitespaceAndNewlines(std::string_view text);

} // namespace foundation
