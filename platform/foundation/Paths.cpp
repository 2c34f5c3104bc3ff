#include "platform/foundation/Paths.h"

#include "platform/foundation/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace foundation {

namespace {

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

// A folder that cannot be made is logged, not fatal: the caller's own file operation then fails
// and reports it where the system expects a failure.
std::filesystem::path ensured(std::filesystem::path folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        logError("Paths", "cannot create " + folder.string() + ": " + error.message());
    return folder;
}

} // namespace

std::filesystem::path Paths::root()
{
    if (const char* dir = std::getenv("QXA_DATA_DIR"); dir && *dir)
        return ensured(dir);
    return ensured(homeFolder() / ".local" / "share" / "qxa");
}

std::filesystem::path Paths::documents()
{
    return ensured(root() / "Documents");
}

std::filesystem::path Paths::caches()
{
    return ensured(root() / "Library" / "Caches");
}

std::filesystem::path Paths::applicationSupport()
{
    return ensured(root() / "Library" / "Application Support");
}

std::filesystem::path Paths::preferences()
{
    return ensured(root() / "Library" / "Preferences");
}

} // namespace foundation
