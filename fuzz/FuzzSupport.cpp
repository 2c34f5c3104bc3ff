/*
 * Gives the fuzz process one temporary data folder and a fixed clock, set up on the first call
 * only; the folder's path stays in s_folder for the exit handler.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

#include <filesystem>
#include <string>

namespace {

std::string s_folder;

void removeFolder()
{
    // With an error code, remove_all reports a failed deletion without throwing during exit.
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
}

} // namespace

void FuzzSupport::setUpStore()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "qxa-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path only afterwards.
    if (!::mkdtemp(pattern.data()))
        fail("cannot create a temporary data folder");
    s_folder = pattern;
    ::setenv("QXA_DATA_DIR", s_folder.c_str(), 1);
    std::atexit(removeFolder);

    foundation::RunLoop::main();
    // 2026-12-16T09:30:00Z, 10:30 in the home zone.
    foundation::Clock::useManualTime(foundation::Date::fromTimeIntervalSince1970(1797413400));
}
