// The phone train and bus screen on the real clock, as a traveller meets it: the keyboard squeezes
// the trip list while a stop is typed, and a chosen stop's trips come in while the list slides
// back to its full height, or after it has.

#include "TrafficViewTestSupport.h"

#include "platform/ui/Animation.h"

namespace {

using traffictest::TrafficViewRealClockTest;

TEST_F(TrafficViewRealClockTest, TheTripListFillsTheScreenAgainWhateverTheTripsLandDuringTheKeyboardsSlide)
{
    struct Case {
        const char* type;
        int replyDelayMs;
    } cases[] = {
        {"train", 0},   // the trips land while the list slides
        {"bus", 600},   // they land after the slide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        standin.server().faults().set(standin::TravelService::TravelsPath, {.delayMs = c.replyDelayMs});
        auto screen = open(c.type);
        auto& list = *screen->mTable;
        const ui::Rect full = list.frame();
        auto slid = [&] { return !ui::Animation::isAnimating(list); };

        ASSERT_TRUE(driver.tap(*screen->textField));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(slid, 10));
        ASSERT_LT(list.frame().height(), full.height() / 2) << "the keyboard squeezes the list";
        ASSERT_TRUE(driver.type("lil"));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->mAutocomplete->mData().empty(); }, 30));
        driver.runUntilIdle();
        screen->mAutocomplete->mTable()->layoutIfNeeded();
        auto stop = screen->mAutocomplete->mTable()->cellForRowAtIndexPath({0, 0});
        ASSERT_TRUE(stop);

        ASSERT_TRUE(driver.tap(*stop));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->list().isLoading() && slid(); }, 30));
        driver.runUntilIdle();
        EXPECT_FALSE(screen->list().shownProposals().empty());
        EXPECT_EQ(list.frame().height(), full.height()) << "the list is back to its full height";
        EXPECT_EQ(list.frame().y(), full.y());
        EXPECT_EQ(list.bounds().height(), full.height());
        const auto rowsThatFit = std::size_t(full.height() / TrafficViewController::RowHeight);
        EXPECT_GE(list.visibleCells().size(), std::min(rowsThatFit, screen->list().shownProposals().size()));
        close();
    }
}

} // namespace
