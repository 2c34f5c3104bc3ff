// The process-wide state of the flights feature, handed over fresh by the test guards: each
// temporary data folder starts with no push request of an earlier case's records waiting or
// queued. Linked whole into the test programs above flights, since nothing names this registration.

#include "flights/NotificationManager.h"
#include "tests/support/ProcessReset.h"

namespace {

using testsupport::ProcessReset;

const bool registered = [] {
    ProcessReset::add(ProcessReset::Trigger::DataFolder, [] { NotificationManager::resetForTesting(); });
    return true;
}();

} // namespace
