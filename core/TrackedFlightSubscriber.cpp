/*
 * Holds the installed subscriber in one atomic pointer, null until setShared is called, and never
 * deletes it.
 */
#include "core/TrackedFlightSubscriber.h"

#include <atomic>

namespace {

std::atomic<TrackedFlightSubscriber*> installed{nullptr};

} // namespace

TrackedFlightSubscriber* TrackedFlightSubscriber::shared()
{
    return installed.load();
}

void TrackedFlightSubscriber::setShared(TrackedFlightSubscriber* subscriber)
{
    installed.store(subscriber);
}
