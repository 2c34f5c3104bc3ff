#pragma once
// The map module's fixed fonts: the fifteen faces and sizes the map screens use, made once after
// the module's own font files (when its bundle has them) are registered for the process.
// One shared instance, safe to ask for from any thread: it is made on the main thread (a worker
// waits for the main loop to make it), and its fonts are read on the main thread by the views.

#include "platform/foundation/Error.h"
#include "platform/ui/Font.h"

#include <expected>
#include <filesystem>

class MapFontManager {
public:
    // The module's font files in its bundle (type "otf"), registered light first.
    static constexpr const char* LightFontFile = "Map_Ardane-Light";
    static constexpr const char* MediumFontFile = "Map_Ardane-Medium";

    static MapFontManager& sharedInstance();

    // Registers the file's fonts with the text system for this process.
    static std::expected<void, foundation::Error> registerFontWithPath(const std::filesystem::path& path);

    const ui::Font& arial_12_0() const { return m_arial_12_0; }
    const ui::Font& arial_14_0() const { return m_arial_14_0; }
    const ui::Font& arial_17_0() const { return m_arial_17_0; }
    const ui::Font& arialSemibold_12_0() const { return m_arialSemibold_12_0; }
    const ui::Font& arialSemibold_15_5() const { return m_arialSemibold_15_5; }
    const ui::Font& ardaneLight_9_5() const { return m_ardaneLight_9_5; }
    const ui::Font& ardaneLight_10_0() const { return m_ardaneLight_10_0; }
    const ui::Font& ardaneLight_13_5() const { return m_ardaneLight_13_5; }
    const ui::Font& ardaneLight_16_5() const { return m_ardaneLight_16_5; }
    const ui::Font& ardaneMedium_10_0() const { return m_ardaneMedium_10_0; }
    const ui::Font& ardaneMedium_10_5() const { return m_ardaneMedium_10_5; }
    const ui::Font& ardaneMedium_12_0() const { return m_ardaneMedium_12_0; }
    const ui::Font& ardaneMedium_15_0() const { return m_ardaneMedium_15_0; }
    // 16.5 pt, whatever its name says.
    const ui::Font& ardaneMedium_16_0() const { return m_ardaneMedium_16_0; }
    const ui::Font& ardaneMedium_19_0() const { return m_ardaneMedium_19_0; }

private:
    MapFontManager();
    void initFonts();

    ui::Font m_arial_12_0, m_arial_14_0, m_arial_17_0;
    ui::Font m_arialSemibold_12_0, m_arialSemibold_15_5;
    ui::Font m_ardaneLight_9_5, m_ardaneLight_10_0, m_ardaneLight_13_5, m_ardaneLight_16_5;
    ui::Font m_ardaneMedium_10_0, m_ardaneMedium_10_5, m_ardaneMedium_12_0, m_ardaneMedium_15_0, m_ardaneMedium_16_0,
        m_ardaneMedium_19_0;
};
