#pragma once
// Helpers of the UI tests: fonts pinned to the test fontconfig file and the test data folder.

#include <cstdlib>
#include <filesystem>

namespace uitest {

inline std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "ui";
}

// Call before the first font is made, so measures and pixels do not depend on the machine.
inline void pinFonts()
{
    setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1);
}

} // namespace uitest
