/*
 * Turns a request for the map into one queued main-loop task that finds the resource folder,
 * builds the screen and answers. The folder comes from a mutex-guarded override or, without one,
 * from the main bundle. It is looked up when the task runs, so an override set after the request
 * but before that pass still counts.
 */
#include "map/MapInitiator.h"

#include "map/MapNavigationController.h"
#include "map/MapViewController_iPad.h"
#include "map/MapViewController_iPhone.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"

#include <mutex>
#include <system_error>

namespace {

std::mutex g_overrideMutex;
std::optional<std::filesystem::path> g_bundleOverride;

} // namespace

void MapInitiator::setResourceBundlePathForTesting(std::optional<std::filesystem::path> path)
{
    std::lock_guard lock(g_overrideMutex);
    g_bundleOverride = std::move(path);
}

std::optional<std::filesystem::path> MapInitiator::resourceBundlePath()
{
    std::optional<std::filesystem::path> folder;
    {
        // The lock covers only the copy, so the disk is not touched while it is held.
        std::lock_guard lock(g_overrideMutex);
        folder = g_bundleOverride;
    }
    if (!folder)
        folder = foundation::Bundle::main().resourcePath(ResourceBundleName);
    // With an error code a folder that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error))
        return std::nullopt;
    return folder;
}

void MapInitiator::createMapController(Completion completion)
{
    createMapControllerWithSelectedShopID(std::nullopt, std::move(completion));
}

void MapInitiator::createMapControllerWithSelectedShopID(std::optional<std::int64_t> selectedShopID,
                                                         Completion completion)
{
    // Screens are main-thread objects, and a caller must never be called back from inside its own
    // call: both the screen and the answer come from a later pass of the main loop.
    foundation::dispatchMain([selectedShopID, completion = std::move(completion)] {
        if (!resourceBundlePath()) {
            completion(nullptr, foundation::Error{BundleErrorDomain, BundleErrorCode, BundleErrorDomain});
            return;
        }
        std::shared_ptr<MapViewController> map;
        if (ui::Screen::main().idiom() == ui::UserInterfaceIdiom::Pad)
            map = std::make_shared<MapViewController_iPad>(MapViewController::TabletNibName);
        else
            map = std::make_shared<MapViewController_iPhone>(MapViewController::PhoneNibName);
        // Set before the completion runs, so the receiver gets a screen that already knows its
        // place.
        map->setSelectedShopID(selectedShopID);
        completion(std::make_shared<MapNavigationController>(map), std::nullopt);
    });
}
