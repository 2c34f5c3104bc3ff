// A data folder the program cannot use (a file, a folder it may not write, a path under /proc):
// the program launches on a store in memory, works with it from the main thread and the feed
// queue's threads, logs why and says once that nothing will be kept. The store is made once per
// process, so each case launches in a fresh process of this binary.

#include "app/QXAAppDelegate_iPad.h"
#include "app/QXAAppDelegate_iPhone.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Launches the device family's program on `root` and ends the process: 0 when it ran on a store
// in memory and said so once, else 1 with the problems on stderr.
[[noreturn]] void launchOn(const std::string& root, ui::UserInterfaceIdiom idiom)
{
    ::setenv("QXA_DATA_DIR", root.c_str(), 1);
    testsupport::StandinFixture standin;
    std::shared_ptr<ui::ApplicationDelegate> delegate;
    if (idiom == ui::UserInterfaceIdiom::Phone)
        delegate = std::make_shared<QXAAppDelegate_iPhone>();
    else
        delegate = std::make_shared<QXAAppDelegate_iPad>();
    ui::Application::shared().launch(delegate, idiom);

    std::string problems;
    StorageManager& storage = StorageManager::sharedStorageManager();
    if (!storage.keepsNothing())
        problems += "the store is not the one in memory\n";
    // The airport names come through the feed queue's threads and their saves.
    if (!foundation::RunLoop::main().runUntil(
            [&] { return storage.getAirportNameByAbbr("OSL").has_value(); }, 20))
        problems += "the airport names were not stored\n";
    if (!storage.setMyFlight(foundation::Date::now(), "SK4711", true) || !storage.getAllMyFlights())
        problems += "a flight could not be tracked\n";
    const std::string told = foundation::localizedString("storage.notkept.message");
    int tellings = 0;
    for (const auto& alert : ui::AlertView::pendingAlerts())
        tellings += alert->message() == told;
    if (tellings != 1)
        problems += "the traveller was told " + std::to_string(tellings) + " times\n";
    std::cerr << (problems.empty() ? "launched\n" : problems) << std::flush;
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(DataFolder, AnUnusableFolderLeavesTheProgramOnAStoreInMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempAppDir dir;
    const std::string file = (dir.path() / "a-file").string();
    std::ofstream(file) << "not a folder";
    // Permission bits do not stop root: /proc/self is a folder no one may create anything in.
    std::string unwritable = "/proc/self";
    if (::geteuid() != 0) {
        unwritable = (dir.path() / "read-only").string();
        std::filesystem::create_directory(unwritable);
        ::chmod(unwritable.c_str(), 0555);
    }
    const struct Case {
        std::string root;
        ui::UserInterfaceIdiom idiom;
    } cases[] = {
        {file, ui::UserInterfaceIdiom::Phone},
        {unwritable, ui::UserInterfaceIdiom::Pad},
        {"/proc/qxa-data", ui::UserInterfaceIdiom::Phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EXIT(launchOn(c.root, c.idiom), testing::ExitedWithCode(0),
                    "nothing will be kept: the store runs in memory \\(.+\\)(.|\n)*launched");
    }
    ::chmod(unwritable.c_str(), 0755);
}

} // namespace
