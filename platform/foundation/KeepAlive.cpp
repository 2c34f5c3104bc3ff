/*
 * Keeps shared references in one process-wide map behind a mutex, from hold() until release()
 * moves them out to the caller.
 */
#include "platform/foundation/KeepAlive.h"

#include <mutex>
#include <unordered_map>

namespace foundation {

namespace {

struct Held {
    std::mutex mutex;
    std::unordered_map<const void*, std::shared_ptr<void>> objects;
};

Held& held()
{
    // Never deleted, so calls made during static destruction still find the map.
    static auto* instance = new Held();
    return *instance;
}

} // namespace

void KeepAlive::hold(const void* key, std::shared_ptr<void> object)
{
    Held& all = held();
    std::lock_guard lock(all.mutex);
    all.objects[key] = std::move(object);
}

std::shared_ptr<void> KeepAlive::release(const void* key)
{
    Held& all = held();
    std::shared_ptr<void> object;
    {
        std::lock_guard lock(all.mutex);
        auto found = all.objects.find(key);
        if (found == all.objects.end())
            return nullptr;
        // Moved out before the erase, so the object cannot be destroyed here while the lock is
        // held.
        object = std::move(found->second);
        all.objects.erase(found);
    }
    return object;
}

} // namespace foundation
