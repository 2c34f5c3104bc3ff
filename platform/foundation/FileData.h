#pragma once
// Whole files as bytes (caches of downloaded data, property lists): a read gives the file's bytes or
// nothing, and a write replaces the file in one step (a temporary file in the same folder, flushed
// to disk, then renamed), so a reader on another thread or after a crash sees the old file or the
// new one, never a part. Stateless and thread-safe.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>

namespace foundation {

// Failures of the file system; the code is the system's errno.
inline constexpr const char* FileErrorDomain = "FileErrorDomain";

class FileData {
public:
    // nullopt when the file is missing, not a regular file, or cannot be read.
    static std::optional<Bytes> read(const std::filesystem::path& file);
    // Fails when the folder is missing (it is not made here) or the disk refuses.
    static std::expected<void, Error> writeAtomically(const std::filesystem::path& file,
                                                      std::span<const std::uint8_t> data);
};

} // namespace foundation
