/*
 * Keeps resets in one list and runs those of a given trigger in the order they were added.
 */
#include "tests/support/ProcessReset.h"

#include <utility>
#include <vector>

namespace testsupport {

namespace {

std::vector<std::pair<ProcessReset::Trigger, std::function<void()>>>& resets()
{
    // Built on first use, so static initialisers in other files can register in whatever order
    // they run.
    static std::vector<std::pair<ProcessReset::Trigger, std::function<void()>>> registered;
    return registered;
}

} // namespace

void ProcessReset::add(Trigger trigger, std::function<void()> reset)
{
    resets().emplace_back(trigger, std::move(reset));
}

void ProcessReset::run(Trigger trigger)
{
    for (const auto& [when, reset] : resets())
        if (when == trigger)
            reset();
}

} // namespace testsupport
