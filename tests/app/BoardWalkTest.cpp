#include "app/BoardAppDelegate.h"
#include "app/BoardWalk.h"
#include "core/StorageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <sstream>

// The program's headless run against the stand-in: every step of the walk leaves its picture and
// the flight it tracked is stored.
TEST(BoardWalk, HeadlessRunWritesEveryStepAndTracksAFlight)
{
    foundation::RunLoop::main();
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    auto delegate = std::make_shared<BoardAppDelegate>();
    ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Phone);

    // The walk reports into this stream, so a result other than 0 prints its whole report beside
    // the failure.
    std::ostringstream out;
    BoardWalk walk(delegate->window(), delegate->board(), dir.path() / "shots", out);
    EXPECT_EQ(walk.run(), 0) << out.str();
    for (const char* name : {"1-departures-today", "2-arrivals-today", "3-day-picker", "4-arrivals-tomorrow",
                             "5-filter-sk", "6-add-flight"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / (std::string(name) + ".png"))) << name;
    auto tracked = StorageManager::sharedStorageManager().getAllMyFlights();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->size(), 1u);
}
