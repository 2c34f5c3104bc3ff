/*
 * Checks that a ScopedDelegation points a source's delegate references at an owner and sets them
 * back to null when the handle is destroyed, reset or given another source. A handle has to leave
 * the source alone once that source is gone, once the handle has been moved from, and after its
 * first reset. The tests read the pointers directly, and write them by hand where a repeated
 * clearing would otherwise go unseen.
 */
#include "platform/foundation/ScopedDelegation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Listener {
    virtual ~Listener() = default;
};
// Being a derived type, it also makes the handle convert the owner to the Listener pointer the
// setters take.
struct Owner : Listener {};

struct Source {
    Listener* delegate() const { return m_delegate; }
    void setDelegate(Listener* delegate) { m_delegate = delegate; }
    void setDataSource(Listener* dataSource) { m_dataSource = dataSource; }

    Listener* m_delegate = nullptr;
    Listener* m_dataSource = nullptr;
};

// A shared source whose object stays readable after its last owner lets go.
std::shared_ptr<Source> sharedView(Source& source)
{
    // The empty deleter leaves the Source to the scope that declared it, yet weak pointers to it
    // expire with the last shared_ptr.
    return {&source, [](Source*) {}};
}

TEST(ScopedDelegationTest, ClearsASourceThatOutlivesTheHandleAndLeavesAGoneOneAlone)
{
    struct Case {
        const char* name;
        bool sourceGoesFirst;
        bool shared;
    };
    for (const Case& c : {Case{"shared, outlives", false, true}, Case{"shared, gone first", true, true},
                          Case{"by value", false, false}}) {
        SCOPED_TRACE(c.name);
        Source source;
        Owner owner;
        auto shared = sharedView(source);
        {
            // Only the shared form is given a shared_ptr whose end it could notice, so the table
            // has no gone-first case for the plain Source.
            auto handle = c.shared ? foundation::ScopedDelegation(shared, &owner, &Source::setDelegate, &Source::setDataSource)
                                   : foundation::ScopedDelegation(source, &owner, &Source::setDelegate, &Source::setDataSource);
            EXPECT_EQ(source.m_delegate, &owner);
            EXPECT_EQ(source.m_dataSource, &owner);
            // This must be the last shared_ptr: if the handle owned one too, the source would not
            // count as gone.
            if (c.sourceGoesFirst)
                shared.reset();
        }
        // Pointers still at the owner show that the handle did not call the setters on a source
        // that had gone.
        Listener* expected = c.sourceGoesFirst ? &owner : nullptr;
        EXPECT_EQ(source.m_delegate, expected);
        EXPECT_EQ(source.m_dataSource, expected);
    }
}

TEST(ScopedDelegationTest, ResetAndMoveClearExactlyOnce)
{
    Source first, second;
    Owner owner;
    auto firstShared = sharedView(first);
    auto secondShared = sharedView(second);

    foundation::ScopedDelegation handle(firstShared, &owner, &Source::setDelegate);
    foundation::ScopedDelegation moved(std::move(handle));
    EXPECT_FALSE(handle.isActive());
    // The reference to first now belongs to moved, so resetting the old handle must not reach it.
    handle.reset();
    EXPECT_EQ(first.m_delegate, &owner) << "a moved-from handle clears nothing";

    moved = foundation::ScopedDelegation(secondShared, &owner, &Source::setDelegate);
    EXPECT_EQ(first.m_delegate, nullptr) << "taking a new source clears the old one";
    EXPECT_EQ(second.m_delegate, &owner);

    second.m_delegate = &owner;
    moved.reset();
    EXPECT_EQ(second.m_delegate, nullptr);
    // Set again by hand so that a second clearing would show up as null.
    second.m_delegate = &owner;
    moved.reset();
    EXPECT_EQ(second.m_delegate, &owner) << "a reset handle clears nothing again";
}

// A screen that loads its view again sets the same table's references once more: the handle it
// replaces must not clear what the new one has just set.
TEST(ScopedDelegationTest, AHandleReplacedByOneForTheSameSourceLeavesItsReferencesSet)
{
    Source source;
    Owner owner;
    auto shared = sharedView(source);
    foundation::ScopedDelegation handle(shared, &owner, &Source::setDelegate, &Source::setDataSource);
    // The new handle sets both pointers before the assignment lets go of the old registration, so
    // a plain clearing at that point would leave them null.
    handle = foundation::ScopedDelegation(shared, &owner, &Source::setDelegate, &Source::setDataSource);
    EXPECT_EQ(source.m_delegate, &owner);
    EXPECT_EQ(source.m_dataSource, &owner);
    handle.reset();
    EXPECT_EQ(source.m_delegate, nullptr) << "the new handle still clears them";
    EXPECT_EQ(source.m_dataSource, nullptr);
}

TEST(ScopedDelegationTest, WhileOwnerLeavesASourceTakenOverByAnotherOwner)
{
    Source source;
    Owner first, second;
    auto shared = sharedView(source);
    {
        // The getter lets the handle compare the current delegate with its own owner when it ends.
        // Here second has taken over by then, so the pointer stays.
        auto mine = foundation::ScopedDelegation::whileOwner(shared, &first, &Source::setDelegate, &Source::delegate);
        source.setDelegate(&second);
    }
    EXPECT_EQ(source.m_delegate, &second);
    {
        // Creating this handle puts first in place of second, and nobody takes over afterwards, so
        // its end clears the pointer.
        auto mine = foundation::ScopedDelegation::whileOwner(shared, &first, &Source::setDelegate, &Source::delegate);
    }
    EXPECT_EQ(source.m_delegate, nullptr);
}

} // namespace
