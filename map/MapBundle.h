#pragma once
// Where the map module's resources live (its own bundle folder, "QXAMap.bundle" in the main
// bundle), the content language of the map services' attributes, and the module's settings.
// One shared instance, made once from whichever thread asks first; it never changes afterwards,
// so every accessor may be read from any thread.

#include "map/MapSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/UserInterfaceIdiom.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MapBundle {
public:
    // The module's string table and the diagnostic of a bundle without settings.
    static constexpr const char* StringTable = "MapLocalization";
    static constexpr const char* SettingsName = "MapSettings";
    static constexpr const char* MissingSettingsDiagnostic = "QXAMap Warning: can't find settings file";

    // The process's instance: the module bundle in the main bundle, the user's first preferred
    // language and the launched device family.
    static MapBundle& sharedInstance();
    // Tests: the next sharedInstance() is made again, for the device family and language then in
    // force, as a process launched on them would; instances handed out earlier stay valid.
    static void resetSharedForTesting();

    // The module's resources in `bundle`, its language chosen from `preferredLanguage` (a BCP 47
    // tag) and its settings for `idiom`. The shared instance is made this way; tests make others.
    MapBundle(std::filesystem::path bundle, std::string_view preferredLanguage, ui::UserInterfaceIdiom idiom);

    const std::filesystem::path& bundle() const { return mBundle; }
    // "NORSK" or "ENGELSK": the ending of the map services' language-dependent attribute names.
    const std::string& languagePostfix() const { return mLanguagePostfix; }
    // "no" or "en".
    const std::string& languageShortVaule() const { return mLanguageShortVaule; }
    const MapSettings& settings() const { return mSettings; }

    // The bundle's PNG of that name (its @2x file preferred); nullptr when there is none.
    std::shared_ptr<ui::Image> loadImageWithName(std::string_view name) const;
    // The path of the bundle's resource `name`.`type`; nullopt when missing or outside the bundle.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;
    // The text of `key` in the module's string table; the key itself when the table lacks it.
    std::string localizedString(std::string_view key) const;

private:
    void initBundle(std::filesystem::path bundle, std::string_view preferredLanguage);
    void loadSettings(ui::UserInterfaceIdiom idiom);

    std::filesystem::path mBundle;
    std::string mLanguagePostfix;
    std::string mLanguageShortVaule;
    MapSettings mSettings;
};
