// The process-wide state of core and the platform parts under it, handed over fresh by the test
// guards: each temporary data folder gets a store of its own and a picture service that holds none
// of an earlier case's pictures or exchanges, each stand-in's configuration is read anew, and each
// clock guard starts with no alert of an earlier case up. Linked whole into the test programs above
// core, since nothing names these registrations.

#include "core/AppSetup.h"
#include "core/StorageManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageDownloadService.h"
#include "tests/support/ProcessReset.h"

namespace {

using testsupport::ProcessReset;

const bool registered = [] {
    ProcessReset::add(ProcessReset::Trigger::DataFolder, [] {
        StorageManager::sharedStorageManager().resetForTesting();
        ui::ImageDownloadService::shared().resetForTesting();
    });
    ProcessReset::add(ProcessReset::Trigger::Configuration, [] { AppSetup::sharedInstance().resetForTesting(); });
    ProcessReset::add(ProcessReset::Trigger::MainThread, [] { ui::AlertView::resetForTesting(); });
    return true;
}();

} // namespace
