/*
 * Registers one real font file and then three bad paths, and checks the effect from outside the
 * registry by reading fontconfig's own application font set. The files live in a temporary folder
 * that outlasts every registration in the test. The set read after the one success serves twice:
 * to find the new file, and as the baseline that the failures must leave at the same size.
 */
#include "platform/ui/FontRegistry.h"

#include "UiTestSupport.h"
#include "platform/ui/Font.h"
#include "tests/support/TempAppDir.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The files of the process's own (application) font set.
std::vector<std::string> applicationFontFiles()
{
    std::vector<std::string> files;
    // Fontconfig returns null while the application set holds nothing, so the answer is then an
    // empty list.
    if (FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            // The string belongs to the pattern, hence the copy into files.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

TEST(FontRegistry, AFontFileJoinsThisProcesssFontsAndFailuresAreValues)
{
    uitest::pinFonts();
    ui::Font::systemFontOfSize(12); // fontconfig is set up before anything is registered
    const testsupport::TempAppDir scratch;
    const auto font = scratch.path() / "Module-Light.ttf";
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf", font);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // registration reads it.
    std::ofstream(scratch.path() / "notes.otf") << "not a font at all";

    ASSERT_TRUE(ui::FontRegistry::registerFontFile(font));
    const auto files = applicationFontFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), font.string()), files.end());

    // The folder itself exists, yet a directory counts as FileNotFound.
    const struct {
        std::filesystem::path path;
        long code;
    } failures[] = {
        {scratch.path() / "missing.otf", ui::FontRegistry::FileNotFound},
        {scratch.path(), ui::FontRegistry::FileNotFound},
        {scratch.path() / "notes.otf", ui::FontRegistry::NotAFont},
    };
    for (const auto& failure : failures) {
        auto result = ui::FontRegistry::registerFontFile(failure.path);
        ASSERT_FALSE(result) << failure.path;
        EXPECT_EQ(result.error().domain, ui::FontErrorDomain);
        EXPECT_EQ(result.error().code, failure.code) << failure.path;
    }
    EXPECT_EQ(applicationFontFiles().size(), files.size()) << "a failure adds nothing";
}

} // namespace
