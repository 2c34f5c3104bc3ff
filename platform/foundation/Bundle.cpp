/*
 * Resolves resource names to paths inside the bundle folder and serves the configuration read from
 * Info.plist. Each configuration, whether loaded or set by a test, has its placeholders expanded
 * first, is then appended to a list that is never trimmed, and is last published through an atomic
 * pointer. Readers normally need only that pointer; the mutex orders those that add a
 * configuration.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <mutex>

#ifndef QXA_DEFAULT_RESOURCES
// Used when QXA_RESOURCES is unset or empty. It is a relative path, so it depends on the working
// directory unless the build defines another.
#define QXA_DEFAULT_RESOURCES "resources"
#endif

namespace foundation {

namespace {

constexpr std::string_view StandinPlaceholder = "$(STANDIN_URL)";

std::string standinURL()
{
    std::string url = "http://127.0.0.1:8086";
    if (const char* value = std::getenv("QXA_STANDIN_URL"); value && *value)
        url = value;
    // The configuration writes "$(STANDIN_URL)/path": a trailing slash here would double it.
    while (url.ends_with('/'))
        url.pop_back();
    return url;
}

// Works in place and recursively through arrays and dictionaries. Dictionary keys and values of
// other kinds stay as they are.
void expandPlaceholders(Value& value, const std::string& url)
{
    if (const std::string* text = value.string()) {
        if (text->find(StandinPlaceholder) == std::string::npos)
            return;
        std::string expanded = *text;
        // The search goes on behind the inserted text, so a replacement that itself contained the
        // placeholder could not loop for ever. With the default address of 21 characters, a
        // placeholder at 0 is replaced and the next search starts at 21.
        for (auto at = expanded.find(StandinPlaceholder); at != std::string::npos;
             at = expanded.find(StandinPlaceholder, at + url.size()))
            expanded.replace(at, StandinPlaceholder.size(), url);
        // The text pointer leads into this value, so the work is done on a copy and the pointer
        // must not be used after the assignment.
        value = Value(std::move(expanded));
    } else if (value.isArray()) {
        for (Value& item : value.mutableArray())
            expandPlaceholders(item, url);
    } else if (value.isDictionary()) {
        for (auto& [key, item] : value.mutableDictionary())
            expandPlaceholders(item, url);
    }
}

Value loadInfoDictionary(const std::filesystem::path& file)
{
    auto info = PropertyList::readFile(file);
    if (!info || !info->isDictionary()) {
        logError("Bundle::infoDictionary",
                 file.string() + ": " + (info ? std::string("not a dictionary") : info.error().localizedDescription));
        return Value(Dictionary());
    }
    expandPlaceholders(*info, standinURL());
    return std::move(*info);
}

// Every configuration ever handed out stays alive: callers keep references for the process's life.
std::mutex g_infoMutex;
// A list, because appending to it never moves its elements; a growing vector would break the
// references handed out.
std::list<Value> g_infoDictionaries;
std::atomic<const Value*> g_info{nullptr};

} // namespace

Bundle& Bundle::main()
{
    static Bundle bundle;
    return bundle;
}

std::filesystem::path Bundle::bundlePath() const
{
    if (const char* dir = std::getenv("QXA_RESOURCES"); dir && *dir)
        return dir;
    return QXA_DEFAULT_RESOURCES;
}

std::optional<std::filesystem::path> Bundle::resourcePath(std::string_view name) const
{
    return resourcePath(bundlePath(), name);
}

std::optional<std::filesystem::path> Bundle::resourcePath(const std::filesystem::path& bundleFolder,
                                                          std::string_view name)
{
    const std::filesystem::path relative(name);
    // Joining an absolute path to the folder would discard the folder, so such names are refused
    // first.
    if (name.empty() || relative.is_absolute() || relative.has_root_name())
        return std::nullopt;
    for (const auto& part : relative) {
        // Compared part by part: "a/../b" is refused, while a file called "a..b" passes.
        if (part == "..")
            return std::nullopt;
    }
    std::error_code error;
    // The folder is resolved too, so that a bundle itself reached through a link still compares
    // equal with its resources.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(bundleFolder, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder / relative, error);
    if (error || !std::filesystem::exists(resolved, error))
        return std::nullopt;
    // A link inside the bundle may not lead out of it either.
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    // The whole folder must be a prefix in path parts, not characters: for the folder /app/res,
    // the path /app/res2/x differs at the third name and is refused.
    if (end != folder.end())
        return std::nullopt;
    // The path returned keeps any links below the folder unresolved; the resolved one serves only
    // for the check.
    return folder / relative;
}

const Value& Bundle::infoDictionary()
{
    // The acquire here pairs with the release stores, so a reader that sees the pointer also sees
    // the finished dictionary.
    if (const Value* info = g_info.load(std::memory_order_acquire))
        return *info;
    std::lock_guard lock(g_infoMutex);
    // Another thread may have loaded the configuration while this one waited for the lock. Relaxed
    // is enough, since stores happen under the same mutex.
    if (const Value* info = g_info.load(std::memory_order_relaxed))
        return *info;
    const Value& loaded = g_infoDictionaries.emplace_back(loadInfoDictionary(bundlePath() / "Info.plist"));
    g_info.store(&loaded, std::memory_order_release);
    return loaded;
}

std::string Bundle::bundleName()
{
    return infoDictionary()["CFBundleName"].stringValue();
}

std::string Bundle::expandingPlaceholders(std::string text)
{
    if (text.find(StandinPlaceholder) == std::string::npos)
        return text;
    Value value(std::move(text));
    expandPlaceholders(value, standinURL());
    return value.stringValue();
}

void Bundle::setInfoDictionaryForTesting(Value info)
{
    expandPlaceholders(info, standinURL());
    std::lock_guard lock(g_infoMutex);
    g_info.store(&g_infoDictionaries.emplace_back(std::move(info)), std::memory_order_release);
}

void Bundle::reloadInfoDictionaryForTesting()
{
    // Read and expanded before the lock is taken, which is then held only to append and publish.
    Value info = loadInfoDictionary(bundlePath() / "Info.plist");
    std::lock_guard lock(g_infoMutex);
    g_info.store(&g_infoDictionaries.emplace_back(std::move(info)), std::memory_order_release);
}

} // namespace foundation
