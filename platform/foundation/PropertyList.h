#pragma once
// Reads and writes Values as XML property lists (<plist version="1.0">): the configuration file,
// the user defaults file and settings blobs. Stateless and thread-safe.
// A Value that a property list cannot hold (null, text that is not valid XML, a date beyond year 9999)
// is refused, not written. Dates keep whole seconds.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr const char* PropertyListErrorDomain = "PropertyListErrorDomain";

class PropertyList {
public:
    static std::expected<Value, Error> parse(std::string_view bytes);
    static std::expected<Value, Error> parse(const Bytes& bytes);
    static std::expected<std::string, Error> serialize(const Value& value);

    static std::expected<Value, Error> readFile(const std::filesystem::path& file);
    // Replaces the file in one step (a temporary file in the same folder, flushed to disk, then renamed):
    // after a crash the file holds either the old or the new list, never a mix.
    static std::expected<void, Error> writeFile(const Value& value, const std::filesystem::path& file);
};

} // namespace foundation
