#pragma once
// The one way into the terminal map: builds the map screen of the device family inside the map's
// own navigation controller, or answers with an error when the map module's resources are not
// there. Any thread may ask; the screen is built on the main thread and the completion always runs
// later on the main queue, never inside the call.

#include "platform/foundation/Error.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class MapInitiator {
public:
    using Completion = std::function<void(std::shared_ptr<ui::ViewController>, std::optional<foundation::Error>)>;

    // Error of a missing resource bundle.
    static constexpr const char* BundleErrorDomain = "Can't load bundle";
    static constexpr long BundleErrorCode = 10;
    // The map module's resource bundle in the main bundle.
    static constexpr const char* ResourceBundleName = "QXAMap.bundle";

    // The map with no place selected.
    static void createMapController(Completion completion);
    // The map screen of the device family in a MapNavigationController, marking the place of that
    // details id once the map data has loaded (none: nothing marked); or no screen and the error.
    static void createMapControllerWithSelectedShopID(std::optional<std::int64_t> selectedShopID, Completion completion);

    // The map module's resource bundle, when its folder is there. Its settings file may be missing:
    // the map then runs on the default settings.
    static std::optional<std::filesystem::path> resourceBundlePath();
    // Tests: look for the bundle in this folder instead of the main bundle (nullopt: the main one).
    static void setResourceBundlePathForTesting(std::optional<std::filesystem::path> path);
};
