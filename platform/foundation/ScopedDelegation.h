#pragma once
// A delegate, data source or target reference that another object holds to its owner, as a handle
// the owner keeps as a member: making it sets the reference, destroying or resetting it clears
// the reference again, so no destructor has to remember a line for it. The source is remembered
// weakly when it is shared, and one already gone is left alone. Main thread only, like the
// references it sets.
//
// Declare the handles last in their class: they are then destroyed first, before anything a
// late call could still reach.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace foundation {

class ScopedDelegation {
public:
    ScopedDelegation() = default;

    // Sets each of `source`'s references named by `set` to `owner`; clears them when the handle goes.
    template <class Source, class Owner, class... Bases, class... Delegates>
    ScopedDelegation(const std::shared_ptr<Source>& source, Owner* owner, void (Bases::*... set)(Delegates*))
        : m_source(source)
        , m_object(source.get())
        , m_tracked(true)
        , m_clear(setAll(*source, owner, set...))
    {
    }

    // The same for a source that is not shared: one the owner holds by value or that is known to
    // outlive the handle.
    template <class Source, class Owner, class... Bases, class... Delegates>
        requires(std::is_base_of_v<Bases, Source> && ...)
    ScopedDelegation(Source& source, Owner* owner, void (Bases::*... set)(Delegates*))
        : m_object(&source)
        , m_clear(setAll(source, owner, set...))
    {
    }

    // Like the first form, but clears only while `source` still points at `owner` (read through
    // `get`): a source that another owner took over since keeps its new reference.
    template <class Source, class Owner, class Base, class Delegate, class Getter>
    static ScopedDelegation whileOwner(const std::shared_ptr<Source>& source, Owner* owner,
                                       void (Base::*set)(Delegate*), Getter get)
    {
        Delegate* mine = owner;
        (*source.*set)(mine);
        return ScopedDelegation(source, [set, get, mine](Source& alive) {
            if ((alive.*get)() == mine)
                (alive.*set)(nullptr);
        });
    }

    // Runs `clear` on `source` when the handle goes, if the source still lives: for references
    // that are not set through a setter of their own, such as targets.
    template <class Source, class Clear>
    ScopedDelegation(const std::shared_ptr<Source>& source, Clear clear)
        : m_source(source)
        , m_object(source.get())
        , m_tracked(true)
        , m_clear([raw = source.get(), clear = std::move(clear)] { clear(*raw); })
    {
    }

    // Runs `clear` when the handle goes: for references that a registry holds rather than one
    // source, such as the alerts still waiting to be answered.
    explicit ScopedDelegation(std::function<void()> clear)
        : m_clear(std::move(clear))
    {
    }

    ~ScopedDelegation() { reset(); }

    ScopedDelegation(ScopedDelegation&& other) noexcept { swap(other); }
    ScopedDelegation& operator=(ScopedDelegation&& other) noexcept
    {
        ScopedDelegation taken(std::move(other));
        // The same source set again (a screen loading its view once more): the references are the
        // new handle's now, and clearing them here would undo what it has just set.
        if (m_object && m_object == taken.m_object)
            release();
        else
            reset();
        swap(taken);
        return *this;
    }
    ScopedDelegation(const ScopedDelegation&) = delete;
    ScopedDelegation& operator=(const ScopedDelegation&) = delete;

    // Clears the reference now (when the source still lives) and lets go of the source.
    void reset()
    {
        auto clear = std::move(m_clear);
        auto source = m_source.lock();
        const bool tracked = m_tracked;
        release();
        if (clear && (!tracked || source))
            clear();
    }

    bool isActive() const { return bool(m_clear); }

private:
    // Lets go of the source without clearing anything.
    void release()
    {
        m_clear = nullptr;
        m_source.reset();
        m_object = nullptr;
        m_tracked = false;
    }

    template <class Source, class Owner, class... Bases, class... Delegates>
    static std::function<void()> setAll(Source& source, Owner* owner, void (Bases::*... set)(Delegates*))
    {
        ((source.*set)(owner), ...);
        return [raw = &source, set...] { ((raw->*set)(nullptr), ...); };
    }

    void swap(ScopedDelegation& other) noexcept
    {
        std::swap(m_source, other.m_source);
        std::swap(m_object, other.m_object);
        std::swap(m_tracked, other.m_tracked);
        std::swap(m_clear, other.m_clear);
    }

    std::weak_ptr<void> m_source;
    const void* m_object = nullptr; // which source, to know it when it is set again
    bool m_tracked = false;
    std::function<void()> m_clear;
};

} // namespace foundation
