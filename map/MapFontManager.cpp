#include "map/MapFontManager.h"

#include "map/MapBundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/FontRegistry.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<MapFontManager*> g_instance{nullptr};

} // namespace

MapFontManager& MapFontManager::sharedInstance()
{
    if (MapFontManager* made = g_instance.load(std::memory_order_acquire))
        return *made;
    // Fonts are made on the main thread. A worker never holds the once-flag while it waits for
    // the main loop, so a main thread asking at the same time cannot deadlock with it.
    if (!foundation::RunLoop::isMainThread()) {
        foundation::dispatchMainSync([] { sharedInstance(); });
        return *g_instance.load(std::memory_order_acquire);
    }
    static std::once_flag once;
    std::call_once(once, [] { g_instance.store(new MapFontManager, std::memory_order_release); });
    return *g_instance.load(std::memory_order_acquire);
}

MapFontManager::MapFontManager()
{
    initFonts();
}

std::expected<void, foundation::Error> MapFontManager::registerFontWithPath(const std::filesystem::path& path)
{
    return ui::FontRegistry::registerFontFile(path);
}

void MapFontManager::initFonts()
{
    // The module's files are registered when the bundle has them; a failure is no reason to stop
    // (the names then resolve to the mapped open fonts).
    const MapBundle& bundle = MapBundle::sharedInstance();
    for (const char* name : {LightFontFile, MediumFontFile}) {
        if (const auto path = bundle.pathForResource(name, "otf"))
            (void)registerFontWithPath(*path);
    }

    using ui::Font;
    m_arial_12_0 = Font::fontWithName("Arial", 12.0);
    m_arial_14_0 = Font::fontWithName("Arial", 14.0);
    m_arial_17_0 = Font::fontWithName("Arial", 17.0);
    m_arialSemibold_12_0 = Font::fontWithName("Arial-BoldMT", 12.0);
    m_arialSemibold_15_5 = Font::fontWithName("Arial-BoldMT", 15.5);
    m_ardaneLight_9_5 = Font::fontWithName("Ardane-Light", 9.5);
    m_ardaneLight_10_0 = Font::fontWithName("Ardane-Light", 10.0);
    m_ardaneLight_13_5 = Font::fontWithName("Ardane-Light", 13.5);
    m_ardaneLight_16_5 = Font::fontWithName("Ardane-Light", 16.5);
    m_ardaneMedium_10_0 = Font::fontWithName("Ardane-Medium", 10.0);
    m_ardaneMedium_10_5 = Font::fontWithName("Ardane-Medium", 10.5);
    m_ardaneMedium_12_0 = Font::fontWithName("Ardane-Medium", 12.0);
    m_ardaneMedium_15_0 = Font::fontWithName("Ardane-Medium", 15.0);
    m_ardaneMedium_16_0 = Font::fontWithName("Ardane-Medium", 16.5);
    m_ardaneMedium_19_0 = Font::fontWithName("Ardane-Medium", 19.0);
}
