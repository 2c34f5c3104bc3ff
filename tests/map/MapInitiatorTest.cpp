/*
 * Asks for the map screen in different settings and checks what the completion hands back: a
 * navigation controller with the map on top, or an error and no screen. The request returns before
 * the answer exists, so each test first expects nothing, then runs the main run loop and looks at
 * what was recorded. The resource bundle path and the device idiom are process-wide settings that
 * a test must set before the request and that are put back afterwards.
 */
#include "map/MapInitiator.h"

#include "map/MapBundle.h"
#include "map/MapNavigationController.h"
#include "map/MapViewController_iPad.h"
#include "map/MapViewController_iPhone.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace {

// What one completion delivered, and whether it ran on the main thread. The tests expect either a
// controller or an error, not both.
struct Answer {
    std::shared_ptr<ui::ViewController> controller;
    std::optional<foundation::Error> error;
    bool onMainThread = false;
};

class MapInitiatorTest : public ::testing::Test {
protected:
    MapInitiatorTest() { foundation::RunLoop::main(); } // the test's thread is the main thread
    // The override is static and would outlive the test, leaving later ones with a path into this
    // test's temporary folder.
    ~MapInitiatorTest() override { MapInitiator::setResourceBundlePathForTesting(std::nullopt); }

    // A map resource bundle in the temporary folder, with or without its settings file.
    std::filesystem::path makeBundle(bool withSettings)
    {
        auto bundle = dir.path() / MapInitiator::ResourceBundleName;
        std::filesystem::create_directories(bundle);
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement.
        if (withSettings)
            std::ofstream(bundle / (std::string(MapBundle::SettingsName) + ".plist"))
                << "<plist version=\"1.0\"><dict/></plist>\n";
        return bundle;
    }

    // The completion keeps a reference, so the optional must outlive the run loop pass that
    // delivers the answer. It stays empty until then, which is how a test sees that the call
    // itself did not answer.
    MapInitiator::Completion recordInto(std::optional<Answer>& answer)
    {
        return [&answer](std::shared_ptr<ui::ViewController> controller, std::optional<foundation::Error> error) {
            answer = Answer{std::move(controller), std::move(error), foundation::RunLoop::isMainThread()};
        };
    }

    // Members are destroyed after the destructor's body, so the path override is gone before the
    // folder object is.
    testsupport::TempAppDir dir;
};

TEST_F(MapInitiatorTest, OnlyAMissingMapFolderGivesErrorTenAndNoScreenAndAlwaysLater)
{
    // The settings file is not needed: without it the map takes its default settings.
    const auto notAFolder = dir.path() / "file" / MapInitiator::ResourceBundleName;
    // The parent folder has to exist, because a stream does not create folders and the file would
    // silently be missing.
    std::filesystem::create_directories(notAFolder.parent_path());
    std::ofstream(notAFolder) << "not a folder\n";
    struct Case {
        const char* name;
        std::filesystem::path bundle;
        bool opens;
    };
    const Case cases[] = {
        {"no map folder", dir.path() / "absent" / MapInitiator::ResourceBundleName, false},
        {"a file where the folder belongs", notAFolder, false},
        {"the folder without its settings file", makeBundle(false), true},
    };
    // The third bundle was already made while the table was built, so the loop merely switches the
    // path from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapInitiator::setResourceBundlePathForTesting(c.bundle);
        std::optional<Answer> answer;
        MapInitiator::createMapController(recordInto(answer));
        EXPECT_FALSE(answer) << "never inside the call";
        // The answer waits on the main run loop; running it until idle delivers it.
        foundation::RunLoop::main().runUntilIdle();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->onMainThread);
        if (c.opens) {
            EXPECT_FALSE(answer->error);
            auto* navigation = dynamic_cast<MapNavigationController*>(answer->controller.get());
            ASSERT_TRUE(navigation);
            EXPECT_TRUE(dynamic_cast<MapViewController_iPhone*>(navigation->topViewController()));
            // The checks after this are for the two cases that must fail.
            continue;
        }
        EXPECT_FALSE(answer->controller);
        ASSERT_TRUE(answer->error);
        EXPECT_EQ(answer->error->code, 10);
        EXPECT_EQ(answer->error->domain, "Can't load bundle");
    }
}

TEST_F(MapInitiatorTest, WithTheResourcesTheEmptyMapComesInItsNavigationControllerOnTheMainThread)
{
    MapInitiator::setResourceBundlePathForTesting(makeBundle(true));
    // Asked from the main thread and from a worker: both answers come later, on the main thread.
    for (bool fromWorker : {false, true}) {
        std::optional<Answer> answer;
        // Joining at once means that the request has been made and the worker is done, while the
        // main loop has not yet run. An answer given on the worker would already be visible in the
        // next check.
        if (fromWorker)
            std::thread([&] { MapInitiator::createMapController(recordInto(answer)); }).join();
        else
            MapInitiator::createMapController(recordInto(answer));
        EXPECT_FALSE(answer);
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->error);
        EXPECT_TRUE(answer->onMainThread);
        auto* navigation = dynamic_cast<MapNavigationController*>(answer->controller.get());
        ASSERT_TRUE(navigation);
        EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the map bar";
        // The map is the sole controller on the stack, so there is no screen behind it to go back
        // to.
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        auto* map = dynamic_cast<MapViewController_iPhone*>(navigation->topViewController());
        ASSERT_TRUE(map);
        EXPECT_EQ(map->nibName(), "MapViewController~iphone");
        // This entry point takes no gate or shop, so nothing may be selected.
        EXPECT_FALSE(map->selectedGate());
        EXPECT_FALSE(map->selectedShopID());
        EXPECT_FALSE(map->isViewLoaded()) << "the caller presents it";
    }
}

TEST_F(MapInitiatorTest, TheScreenIsTheDeviceFamilysAndKeepsTheShopToMark)
{
    MapInitiator::setResourceBundlePathForTesting(makeBundle(true));
    struct Case {
        ui::UserInterfaceIdiom idiom;
        std::optional<std::int64_t> shop;
        const char* nib;
    };
    const Case cases[] = {
        {ui::UserInterfaceIdiom::Phone, 105, "MapViewController~iphone"},
        {ui::UserInterfaceIdiom::Pad, 124, "MapViewController~ipad"},
        {ui::UserInterfaceIdiom::Pad, std::nullopt, "MapViewController~ipad"},
    };
    for (const Case& c : cases) {
        // The idiom is shared by the whole process and must be set before the request and stay set
        // until the loop has delivered the screen.
        ui::Screen::main().setIdiom(c.idiom);
        std::optional<Answer> answer;
        MapInitiator::createMapControllerWithSelectedShopID(c.shop, recordInto(answer));
        EXPECT_FALSE(answer);
        foundation::RunLoop::main().runUntilIdle();
        // Put back before the assertions, since a failing one leaves the function and would hand
        // the pad setting to later tests.
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        ASSERT_TRUE(answer && answer->controller);
        auto* navigation = dynamic_cast<MapNavigationController*>(answer->controller.get());
        ASSERT_TRUE(navigation);
        // Cast to the common base, so that both the phone and the pad screen pass; the exact class
        // is checked further down.
        auto* map = dynamic_cast<MapViewController*>(navigation->topViewController());
        ASSERT_TRUE(map);
        EXPECT_EQ(map->nibName(), c.nib);
        EXPECT_EQ(dynamic_cast<MapViewController_iPad*>(map) != nullptr, c.idiom == ui::UserInterfaceIdiom::Pad);
        // Comparing optionals also covers the last case, where no shop was given and none may
        // appear.
        EXPECT_EQ(map->selectedShopID(), c.shop);
    }
}

} // namespace
