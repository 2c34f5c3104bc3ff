// The process-wide state of the shared info pieces, handed over fresh by the test guards: each
// clock guard starts with no weather request of an earlier case under way and nothing cached.
// Linked whole into the test programs above info/, since nothing names this registration.

#include "info/WeatherManager.h"
#include "tests/support/ProcessReset.h"

namespace {

using testsupport::ProcessReset;

const bool registered = [] {
    ProcessReset::add(ProcessReset::Trigger::MainThread, [] { WeatherManager::sharedWeatherManager().resetForTesting(); });
    return true;
}();

} // namespace
