#pragma once
// A process-wide instance made on first use, from whichever thread asks first, and never freed;
// tests may have the next use make a new one (after what it is made from changed), while the
// references handed out before stay valid. Any thread.

#include <atomic>
#include <mutex>
#include <vector>

namespace foundation {

template<typename T>
class ResettableInstance {
public:
    // The instance, made by `make()` (returning a new T*) when there is none.
    template<typename Make>
    T& get(Make make)
    {
        if (T* made = m_instance.load(std::memory_order_acquire))
            return *made;
        std::lock_guard lock(m_mutex);
        if (!m_instance.load(std::memory_order_relaxed))
            m_instance.store(make(), std::memory_order_release);
        return *m_instance.load(std::memory_order_relaxed);
    }

    // Tests: the next get() makes a new instance; the old one is kept for those holding it.
    void resetForTesting()
    {
        std::lock_guard lock(m_mutex);
        T* old = m_instance.exchange(nullptr, std::memory_order_acq_rel);
        if (!old)
            return;
        // Reachable until the very end, so the process never loses it: the list itself is never
        // destroyed, as a member vector would be among the statics before the leak check runs.
        if (!m_retired)
            m_retired = new std::vector<T*>;
        m_retired->push_back(old);
    }

private:
    std::mutex m_mutex;
    std::atomic<T*> m_instance{nullptr};
    std::vector<T*>* m_retired = nullptr;
};

} // namespace foundation
