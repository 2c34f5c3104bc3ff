#pragma once
// Makes a font file's faces available to this process only (the module fonts a bundle brings),
// through fontconfig, so fonts by name can find them. Register before the first font of such a
// name is made: a name already resolved keeps its face. Main thread, as every font.

#include "platform/foundation/Error.h"

#include <expected>
#include <filesystem>

namespace ui {

inline constexpr const char* FontErrorDomain = "FontErrorDomain";

class FontRegistry {
public:
    enum ErrorCode : long { FileNotFound = 1, NotAFont = 2 };

    // Adds the file's faces to the process's fonts; an error when the file is missing or holds no
    // font fontconfig can read (nothing is added then).
    static std::expected<void, foundation::Error> registerFontFile(const std::filesystem::path& path);
};

} // namespace ui
