#include "app/QXAAppDelegate_iPad.h"
#include "core/StorageManager.h"
#include "headless/TabletWalk.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <sstream>

// The program's headless run on the tablet against the stand-in: every step of the walk leaves its
// picture (the map's too) and the flight it tracked is stored.
TEST(TabletWalk, HeadlessRunWritesEveryStepAndTracksAFlight)
{
    foundation::RunLoop::main();
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    auto delegate = std::make_shared<QXAAppDelegate_iPad>();
    ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Pad);

    std::ostringstream out;
    TabletWalk walk(delegate->window(), delegate->containerViewController(), dir.path() / "shots", out);
    EXPECT_EQ(walk.run(), 0) << out.str();
    for (const char* name : {"1-departures-today", "2-arrivals-day-3", "3-search-sk", "4-track-question",
                             "5-tracked-flight", "6-tracked-list-edit", "7-info", "8-webcam", "9-future-flights",
                             "10-menu", "11-messages-popover", "12-magazine", "13-map-1-departures",
                             "13-map-2-search-panel", "13-map-3-group-open", "13-map-4-search", "13-map-5-pin",
                             "13-map-6-details", "13-map-7-arrivals", "14-promotions", "17-dutyfree-1-stores",
                             "17-dutyfree-2-categories", "17-dutyfree-3-subcategories", "17-dutyfree-4-products",
                             "17-dutyfree-5-products-page-2", "17-dutyfree-6-overlay", "17-dutyfree-7-marked",
                             "17-dutyfree-8-allowances"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / (std::string(name) + ".png"))) << name;
    auto tracked = StorageManager::sharedStorageManager().getAllMyFlights();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->size(), 1u);

    for (const auto& alert : ui::AlertView::pendingAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    ui::Application::shared().setDelegate(nullptr);
    ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
}
