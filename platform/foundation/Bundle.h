#pragma once
// The application's bundle: the resources folder (string tables, images, data files) and the
// configuration read from its Info.plist. Thread-safe; the configuration is read once and lives
// until the process ends, so references to it stay valid.

#include "platform/foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class Bundle {
public:
    static Bundle& main();

    // $QXA_RESOURCES when set, else the source tree's resources folder.
    std::filesystem::path bundlePath() const;
    // The path of an existing resource; nullopt when it is missing or the name would lead out of the
    // bundle (absolute, "..", or through a link to elsewhere).
    std::optional<std::filesystem::path> resourcePath(std::string_view name) const;
    // The same check in another resource folder (a module's own bundle inside this one).
    static std::optional<std::filesystem::path> resourcePath(const std::filesystem::path& folder,
                                                             std::string_view name);

    // Info.plist as a dictionary, each "$(STANDIN_URL)" in its texts replaced by $QXA_STANDIN_URL
    // (default "http://127.0.0.1:8086"). Empty when the file is missing or broken (logged).
    const Value& infoDictionary();
    std::string bundleName();
    // The text with each "$(STANDIN_URL)" replaced as in Info.plist (string-table addresses use it).
    static std::string expandingPlaceholders(std::string text);

    // Tests: replaces the configuration from now on, placeholders expanded as when read from the
    // file (earlier references stay valid).
    void setInfoDictionaryForTesting(Value info);
    // Tests: reads Info.plist again as at the first use, with today's $QXA_STANDIN_URL (earlier
    // references stay valid).
    void reloadInfoDictionaryForTesting();

private:
    Bundle() = default;
};

} // namespace foundation
