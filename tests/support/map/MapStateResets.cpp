// The process-wide state of the map module, handed over fresh by the test guards: each temporary
// data folder, a launch of its own, makes the module's bundle again on its next use, for the device
// family and language the case chose. Linked whole into the test programs above map, since nothing
// names this registration.

#include "map/MapBundle.h"
#include "tests/support/ProcessReset.h"

namespace {

using testsupport::ProcessReset;

const bool registered = [] {
    ProcessReset::add(ProcessReset::Trigger::DataFolder, [] { MapBundle::resetSharedForTesting(); });
    return true;
}();

} // namespace
