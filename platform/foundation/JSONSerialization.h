#pragma once
// JSON text to and from Values: objects become dictionaries, arrays arrays, whole numbers
// integers (beyond 64 bits: reals), other numbers reals, null a null Value. Failures are values,
// never exceptions. Thread-safe (no state).

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <expected>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr const char* JSONErrorDomain = "JSONErrorDomain";

class JSONSerialization {
public:
    // What the top level of a document may be: replies are read as a container unless a caller
    // says otherwise, so a bare `null` or `42` where an object is due is an error, not an object.
    enum class TopLevel { Container, Object, Array, Any };
    // Deeper nesting than this is refused before it is parsed (no recursion on outside input).
    static constexpr int MaxDepth = 128;

    static std::expected<Value, Error> JSONObjectWithData(std::string_view text, TopLevel top = TopLevel::Container);
    // Compact JSON text that reads back as an equal Value of the same types (a real stays a real:
    // 299.0 is written "299.0"). Bytes, dates, NaN, infinities and nesting deeper than MaxDepth
    // cannot be read back and give an error; text that is not UTF-8 is written with U+FFFD.
    static std::expected<std::string, Error> dataWithJSONObject(const Value& value);
};

} // namespace foundation
