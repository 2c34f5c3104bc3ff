/*
 * Checks what the map module reads from its resources: language and settings for a device family,
 * texts, pictures and fonts, and that two threads get the same shared instances. The fixture
 * writes small settings bundles to a temporary folder and collects log lines in a global list, so
 * a case can check both the values read and the diagnostic logged. Language and settings cases
 * build their own MapBundle, while picture, font and thread cases ask for the shared instances.
 */
#include "map/MapBundle.h"
#include "map/MapFontManager.h"
#include "map/MapInitiator.h"
#include "map/MapLocalization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using ui::UserInterfaceIdiom;

// A global because the capture lambda captures nothing; the fixture empties it for each test.
std::vector<std::string> g_logged;

class MapBundleTest : public ::testing::Test {
protected:
    MapBundleTest()
    {
        foundation::RunLoop::main(); // the test's thread is the main thread
        g_logged.clear();
        foundation::setLogCapture([](std::string_view line) { g_logged.emplace_back(line); });
    }
    // Log capture and language apply to the whole process, so neither may carry over into the next
    // test.
    ~MapBundleTest() override
    {
        foundation::setLogCapture(nullptr);
        foundation::setCurrentLanguageForTesting("");
    }

    // A module bundle whose settings file holds `settings` (none when nullopt).
    std::filesystem::path bundleWith(const std::optional<std::string>& settings)
    {
        // The counter gives Map1.bundle, Map2.bundle and so on, so a case never meets the settings
        // file of an earlier one.
        const auto bundle = dir.path() / ("Map" + std::to_string(++m_bundles) + ".bundle");
        std::filesystem::create_directories(bundle);
        // The text goes between the plist tags unchecked, which lets a case write broken XML. The
        // temporary stream closes at the end of the statement, so the file is complete when the
        // path is returned.
        if (settings)
            std::ofstream(bundle / "MapSettings.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                                        << *settings << "</plist>\n";
        return bundle;
    }

    bool logged(std::string_view text) const
    {
        return std::find(g_logged.begin(), g_logged.end(), text) != g_logged.end();
    }

    testsupport::TempAppDir dir;

private:
    int m_bundles = 0;
};

// Only the language nb counts as Norwegian: "nb_NO.UTF-8" is cut to nb and gives NORSK and no,
// while no, nn, sv and the C locale get ENGELSK and en.
TEST_F(MapBundleTest, ContentLanguageIsNorwegianOnlyForBokmal)
{
    // The first preferred language, as the device names it, cut at its region.
    const struct {
        const char* locale;
        const char* postfix;
        const char* shortValue;
    } cases[] = {
        {"nb-NO", "NORSK", "no"},   {"nb_NO.UTF-8", "NORSK", "no"}, {"nb", "NORSK", "no"},
        {"en-GB", "ENGELSK", "en"}, {"sv", "ENGELSK", "en"},        {"no", "ENGELSK", "en"},
        {"nn", "ENGELSK", "en"},    {"nn_NO.UTF-8", "ENGELSK", "en"}, {"C", "ENGELSK", "en"},
    };
    const auto bundle = bundleWith(std::nullopt);
    for (const auto& c : cases) {
        const MapBundle map(bundle, foundation::languageTagFromLocale(c.locale), UserInterfaceIdiom::Phone);
        EXPECT_EQ(map.languagePostfix(), c.postfix) << c.locale;
        EXPECT_EQ(map.languageShortVaule(), c.shortValue) << c.locale;
        EXPECT_EQ(map.bundle(), bundle);
    }
}

// Each setting falls back on its own: the row with only a height of 44 still has the bar hidden by
// default, and wrong types give 38 and hidden. Texts are converted, "40.5" to 40.5 and "NO" to
// false.
TEST_F(MapBundleTest, SettingsPerDeviceFamilyWithDefaults)
{
    const struct {
        const char* what;
        std::optional<std::string> file;
        UserInterfaceIdiom idiom;
        float height;
        bool hidden;
        // True only where the file is absent. A file that is there but cannot be parsed, is no
        // dictionary or lacks the device family gives the defaults without this line.
        bool diagnostic;
    } cases[] = {
        {"no file", std::nullopt, UserInterfaceIdiom::Phone, 38, true, true},
        {"only ipad, on a phone",
         "<dict><key>ipad</key><dict><key>navigationBarHeight</key><real>50</real>"
         "<key>isNavigationBarHidden</key><false/></dict></dict>",
         UserInterfaceIdiom::Phone, 38, true, false},
        {"only ipad, on a tablet",
         "<dict><key>ipad</key><dict><key>navigationBarHeight</key><real>50</real>"
         "<key>isNavigationBarHidden</key><false/></dict></dict>",
         UserInterfaceIdiom::Pad, 50, false, false},
        {"iphone height 44", "<dict><key>iphone</key><dict><key>navigationBarHeight</key><integer>44</integer></dict></dict>",
         UserInterfaceIdiom::Phone, 44, true, false},
        {"numbers as texts",
         "<dict><key>iphone</key><dict><key>navigationBarHeight</key><string>40.5</string>"
         "<key>isNavigationBarHidden</key><string>NO</string></dict></dict>",
         UserInterfaceIdiom::Phone, 40.5, false, false},
        {"not a dictionary", "<array><string>iphone</string></array>", UserInterfaceIdiom::Phone, 38, true, false},
        {"family entry not a dictionary", "<dict><key>iphone</key><string>tall</string></dict>", UserInterfaceIdiom::Phone,
         38, true, false},
        {"wrong types kept out",
         "<dict><key>iphone</key><dict><key>navigationBarHeight</key><array/>"
         "<key>isNavigationBarHidden</key><dict/></dict></dict>",
         UserInterfaceIdiom::Phone, 38, true, false},
        {"not a property list", "<dict><key>iphone</key>", UserInterfaceIdiom::Phone, 38, true, false},
    };
    for (const auto& c : cases) {
        // The first row logs the diagnostic; left in the list, it would fail the rows that expect
        // none.
        g_logged.clear();
        const MapBundle map(bundleWith(c.file), "en", c.idiom);
        EXPECT_FLOAT_EQ(map.settings().navigationBarHeight, c.height) << c.what;
        EXPECT_EQ(map.settings().isNavigationBarHidden, c.hidden) << c.what;
        EXPECT_EQ(logged(MapBundle::MissingSettingsDiagnostic), c.diagnostic) << c.what;
    }

    // The shipped bundle: the phone's bar 38 points, the tablet's 44, the status bar hidden on both.
    const auto shipped = MapInitiator::resourceBundlePath();
    ASSERT_TRUE(shipped) << "the shipped resources hold the map bundle";
    const MapBundle phone(*shipped, "nb-NO", UserInterfaceIdiom::Phone);
    const MapBundle tablet(*shipped, "nb-NO", UserInterfaceIdiom::Pad);
    EXPECT_FLOAT_EQ(phone.settings().navigationBarHeight, 38);
    EXPECT_FLOAT_EQ(tablet.settings().navigationBarHeight, 44);
    EXPECT_TRUE(phone.settings().isNavigationBarHidden && tablet.settings().isNavigationBarHidden);
}

TEST_F(MapBundleTest, TextsComeFromTheMapsOwnTableAndAMissingKeyShowsTheKey)
{
    const char* keys[] = {"search.tabs.places", "search.tabs.gates", "search.search_bar.placeholder",
                          "search.output.no_results", "search.output.show_all", "search.output.results",
                          "search.output.in_departures", "search.output.in_arrivals", "navigation_bar.area.departure",
                          "navigation_bar.area.arrival", "navigation_bar.in_area.departure",
                          "navigation_bar.in_area.arrival", "navigation_bar.close", "navigation_bar.find", "details.phone"};
    std::map<std::string, std::vector<std::string>> texts;
    for (const char* language : {"en", "nb"}) {
        foundation::setCurrentLanguageForTesting(language);
        for (const char* key : keys) {
            // A missing key comes back as itself, so a text equal to its key means the language
            // lacks it.
            const std::string text = MapLocalization::text(key);
            EXPECT_NE(text, key) << language << " lacks " << key;
            EXPECT_FALSE(text.empty());
            texts[language].push_back(text);
        }
        EXPECT_EQ(MapLocalization::text("search.tabs.nothing"), "search.tabs.nothing");
    }
    // Compares the two whole lists, so one differing text is enough; equal lists would mean both
    // languages gave the same texts.
    EXPECT_NE(texts["en"], texts["nb"]);
    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(MapLocalization::text("navigation_bar.close"), "Lukk");
    foundation::setCurrentLanguageForTesting("en");
    EXPECT_EQ(MapLocalization::text("navigation_bar.close"), "Close");
    // The application's own tables are not the map's.
    EXPECT_EQ(MapLocalization::text("ok"), "ok");
}

TEST_F(MapBundleTest, PicturesByNameWithPinsTippedAtTheBottomCentre)
{
    const MapBundle& bundle = MapBundle::sharedInstance();
    for (const char* name : {"map_tab_button_highlighted", "map_phones_searchbar_background",
                             "map_phones_searchbar_field_background", "map_searchbar_background",
                             "map_searchbar_searchicon", "map_searchbar_crossicon", "map_cell_icon_close",
                             "map_cell_icon_select", "map_cell_icon_expand", "map_navigation_bar_background",
                             "map_dropdown_list_background"})
        EXPECT_TRUE(bundle.loadImageWithName(name)) << name;
    for (const char* name : {"map_pin_red", "map_pin_gate", "map_pin_general"}) {
        SCOPED_TRACE(name);
        const auto pin = bundle.loadImageWithName(name);
        ASSERT_TRUE(pin);
        EXPECT_EQ(pin->size().width, 30);
        EXPECT_EQ(pin->size().height, 48);
        cairo_surface_t* surface = pin->surface();
        // Cairo requires a flush before pixels are read directly, so that pending drawing has
        // reached the memory.
        cairo_surface_flush(surface);
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels. Cairo's ARGB32 pixels hold alpha in the top eight bits: 0x80400000 >> 24
        // is 128, about half opaque.
        auto alpha = [&](int x, int y) {
            const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
            return int(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
        };
        // Samples are taken in pixels, while the size above is in points. At one pixel per point,
        // 30 by 48, the tip is sought in the two middle columns, 14 and 15, of row 45, and columns
        // 4 and 25 of that row must be clear.
        const int w = pin->pixelWidth(), h = pin->pixelHeight();
        EXPECT_GT(alpha(w / 2, h - 3), 0) << "the tip reaches the bottom";
        EXPECT_GT(alpha(w / 2 - 1, h - 3), 0);
        EXPECT_EQ(alpha(4, h - 3), 0) << "nothing else does";
        EXPECT_EQ(alpha(w - 5, h - 3), 0);
        EXPECT_GT(alpha(w / 2, h / 4), 0) << "the head";
    }
    // Names that must give no picture include an unknown pin, a path leading out of the module's
    // pictures and the name of the settings file.
    for (const char* name : {"map_pin_blue", "", "../images/back_button", "MapSettings"})
        EXPECT_FALSE(bundle.loadImageWithName(name)) << name;
}

TEST_F(MapBundleTest, FifteenFixedFontsMappedToOpenFonts)
{
    // Measures and families must not depend on the machine's fonts.
    setenv("FONTCONFIG_FILE", (std::filesystem::path(__FILE__).parent_path().parent_path() / "data/ui/fonts.conf").c_str(), 1);
    // Fontconfig reads FONTCONFIG_FILE when it loads its configuration, so the variable has to be
    // set before the first font is looked up.
    const MapFontManager& fonts = MapFontManager::sharedInstance();
    // The name is the font asked for, the family the open face used in its place. Sizes follow the
    // method names, arialSemibold_15_5 being 15.5, except ardaneMedium_16_0, which is 16.5.
    const struct {
        const ui::Font& font;
        const char* name;
        double size;
        const char* family;
    } cases[] = {
        {fonts.arial_12_0(), "Arial", 12, "Liberation Sans"},
        {fonts.arial_14_0(), "Arial", 14, "Liberation Sans"},
        {fonts.arial_17_0(), "Arial", 17, "Liberation Sans"},
        {fonts.arialSemibold_12_0(), "Arial-BoldMT", 12, "Liberation Sans"},
        {fonts.arialSemibold_15_5(), "Arial-BoldMT", 15.5, "Liberation Sans"},
        {fonts.ardaneLight_9_5(), "Ardane-Light", 9.5, "DejaVu Sans"},
        {fonts.ardaneLight_10_0(), "Ardane-Light", 10, "DejaVu Sans"},
        {fonts.ardaneLight_13_5(), "Ardane-Light", 13.5, "DejaVu Sans"},
        {fonts.ardaneLight_16_5(), "Ardane-Light", 16.5, "DejaVu Sans"},
        {fonts.ardaneMedium_10_0(), "Ardane-Medium", 10, "DejaVu Sans Condensed"},
        {fonts.ardaneMedium_10_5(), "Ardane-Medium", 10.5, "DejaVu Sans Condensed"},
        {fonts.ardaneMedium_12_0(), "Ardane-Medium", 12, "DejaVu Sans Condensed"},
        {fonts.ardaneMedium_15_0(), "Ardane-Medium", 15, "DejaVu Sans Condensed"},
        {fonts.ardaneMedium_16_0(), "Ardane-Medium", 16.5, "DejaVu Sans Condensed"},
        {fonts.ardaneMedium_19_0(), "Ardane-Medium", 19, "DejaVu Sans Condensed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.fontName(), c.name);
        EXPECT_DOUBLE_EQ(c.font.pointSize(), c.size) << c.name;
        EXPECT_EQ(c.font.familyName(), c.family) << c.name;
    }
    // Both report the family Liberation Sans, so only the font file tells the bold face from the
    // regular one.
    EXPECT_NE(fonts.arialSemibold_12_0().fontFile(), fonts.arial_12_0().fontFile()) << "the semibold is a bold face";
    EXPECT_NE(fonts.ardaneLight_10_0().fontFile(), fonts.ardaneMedium_10_0().fontFile());
}

TEST_F(MapBundleTest, OneInstanceEachWhenTwoThreadsAskAtOnce)
{
    // A starting gate: each thread counts itself and spins until both are there, so their calls to
    // sharedInstance() come as close together as possible.
    std::atomic<int> ready{0};
    // Plain pointers will do: each thread writes only its own slot, and the test reads them after
    // join().
    const MapBundle* bundles[2] = {};
    // Atomic because the main thread polls the slots while the threads may still be writing.
    std::atomic<const MapFontManager*> fontManagers[2] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < 2) {
            }
            bundles[i] = &MapBundle::sharedInstance();
            // The fonts are made on the main thread: these wait for its loop.
            fontManagers[i] = &MapFontManager::sharedInstance();
        });
    // The loop has to run before the join. On a first use, joining at once would leave the main
    // thread waiting for threads that wait for its loop to make the fonts.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return fontManagers[0] && fontManagers[1]; }));
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(bundles[0], bundles[1]);
    EXPECT_EQ(bundles[0], &MapBundle::sharedInstance());
    EXPECT_EQ(fontManagers[0], fontManagers[1]);
    EXPECT_EQ(fontManagers[0], &MapFontManager::sharedInstance());
    EXPECT_DOUBLE_EQ(fontManagers[0].load()->ardaneMedium_16_0().pointSize(), 16.5);
}

} // namespace
