/*
 * Finds the map module's resources in one bundle folder and derives the content language and
 * settings from it when it is made. The constructor sets the folder first, because loading the
 * settings already looks for a file there. Pictures, settings and other files are all located
 * through pathForResource, while texts come from the string table. The picture cache is shared by
 * all instances and guarded by its own mutex.
 */
#include "map/MapBundle.h"

#include "map/MapInitiator.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResettableInstance.h"
#include "platform/ui/Screen.h"

#include <map>
#include <mutex>

namespace {

// Being constant-initialized, the holder is ready before any static constructor runs.
constinit foundation::ResettableInstance<MapBundle> g_shared;

} // namespace

MapBundle& MapBundle::sharedInstance()
{
    // Callers from other threads wait while it is made.
    return g_shared.get([] {
        return new MapBundle(foundation::Bundle::main().bundlePath() / MapInitiator::ResourceBundleName,
                             foundation::preferredLanguages().front(), ui::Screen::main().idiom());
    });
}

void MapBundle::resetSharedForTesting()
{
    g_shared.resetForTesting();
}

MapBundle::MapBundle(std::filesystem::path bundle, std::string_view preferredLanguage, ui::UserInterfaceIdiom idiom)
{
    initBundle(std::move(bundle), preferredLanguage);
    loadSettings(idiom);
}

void MapBundle::initBundle(std::filesystem::path bundle, std::string_view preferredLanguage)
{
    // Norwegian Bokmål alone, whatever its region, gives the Norwegian attributes; plain
    // Norwegian and Nynorsk get the English ones.
    const std::string_view language = preferredLanguage.substr(0, preferredLanguage.find('-'));
    const bool norwegian = language == "nb";
    mLanguagePostfix = norwegian ? "NORSK" : "ENGELSK";
    mLanguageShortVaule = norwegian ? "no" : "en";
    mBundle = std::move(bundle);
}

void MapBundle::loadSettings(ui::UserInterfaceIdiom idiom)
{
    // Defaults are put in place first, so a missing file, an unreadable list or a list without
    // this device family leaves them in force. Only the missing file is logged.
    mSettings = MapSettings();
    const auto file = pathForResource(SettingsName, "plist");
    if (!file) {
        foundation::logLine(MissingSettingsDiagnostic);
        return;
    }
    const auto list = foundation::PropertyList::readFile(*file);
    if (!list || !list->isDictionary())
        return;
    // Any idiom other than the tablet reads the phone's settings.
    const foundation::Value& family = (*list)[idiom == ui::UserInterfaceIdiom::Pad ? "ipad" : "iphone"];
    if (!family.isNull())
        mSettings = MapSettings(family);
}

std::optional<std::filesystem::path> MapBundle::pathForResource(std::string_view name, std::string_view type) const
{
    // One file of the bundle's top folder.
    if (name.find('/') != std::string_view::npos || type.find('/') != std::string_view::npos)
        return std::nullopt;
    return foundation::Bundle::resourcePath(mBundle, std::string(name) + "." + std::string(type));
}

std::shared_ptr<ui::Image> MapBundle::loadImageWithName(std::string_view name) const
{
    // Every search row asks for its icon: rows on screen together share one decoded picture.
    static std::mutex mutex;
    // The keys are full paths, so bundles with equal picture names do not mix. The weak pointers
    // let a picture go once its last user drops it, and the next request reads the file again.
    static std::map<std::filesystem::path, std::weak_ptr<ui::Image>> shown;
    for (const std::string& variant : {std::string(name) + "@2x", std::string(name)}) {
        const auto file = pathForResource(variant, "png");
        if (!file)
            continue;
        // The lock is held while the file is read, so two threads asking for one picture do not
        // both decode it.
        std::lock_guard lock(mutex);
        auto& held = shown[*file];
        auto image = held.lock();
        if (!image) {
            image = ui::Image::imageWithContentsOfFile(*file);
            held = image;
        }
        return image;
    }
    return nullptr;
}

std::string MapBundle::localizedString(std::string_view key) const
{
    return foundation::localizedStringFromTable(key, StringTable, mBundle);
}
