/*
 * Compares a message's span with a given moment, where a missing bound excludes nothing, and trims
 * its texts for display.
 */
#include "core/Notification.h"

#include "core/StringAdditions.h"

bool Notification::isActualAt(foundation::Date now) const
{
    auto from = start();
    auto until = end();
    // Both comparisons are strict, so a message whose start equals its end is never in force.
    return (!from || *from < now) && (!until || *until > now);
}

bool Notification::isOutsideSpanAt(foundation::Date now) const
{
    auto from = start();
    auto until = end();
    return (from && now < *from) || (until && now > *until);
}

std::string Notification::shownTitle() const
{
    return trimmingWhitespaceAndNewlines(title());
}

std::string Notification::shownMessage() const
{
    return trimmingWhitespaceAndNewlines(message());
}
