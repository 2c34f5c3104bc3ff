#pragma once
// The MD5 digest (RFC 1321) of a byte string, for naming cache files. Thread-safe.

#include <string>
#include <string_view>

namespace foundation {

// 32 lower-case hexadecimal digits, two per digest byte in order.
std::string md5Hex(std::string_view bytes);

} // namespace foundation
