// The tablet's webcam panel against the stand-in's webcam: a picture at once and every 15 s with
// the local time it arrived, until the close button stops the loop and the panel fades away; the
// no-picture display for a missing network, a refused reply or a dropped connection.

#include "info/iPadWebcamView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "standin/WebcamService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class TabletWebcamTest : public testsupport::ScreenTest {
protected:
    TabletWebcamTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        show(root, Wait::None);
    }
    void TearDown() override
    {
        foundation::Reachability::setForcedOffline(false);
        ScreenTest::TearDown();
    }

    // Opens the panel as the flight screen's button does.
    std::shared_ptr<iPadWebcamView> open()
    {
        registeriPadWebcamViewNib();
        auto panel = std::dynamic_pointer_cast<iPadWebcamView>(ui::Nib::loadFirst("iPadWebcamView", root.get()));
        EXPECT_TRUE(panel);
        if (panel)
            root->view()->addSubview(panel);
        return panel;
    }

    std::size_t served() { return standin.server().requestLog().forPath(standin::WebcamService::PicturePath).size(); }
    // Runs the loop until the panel's load in flight has reported.
    void settle(const iPadWebcamView& panel)
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !panel.request()->isLoading(); }));
        driver.runUntilIdle();
    }
    void nextPass(const iPadWebcamView& panel)
    {
        clock.advance(WebcamRequest::LoopInterval);
        settle(panel);
    }
    bool onScreen(const iPadWebcamView& panel) const { return panel.superview() == root->view().get(); }

    // The picture display, or the no-picture display with "-" as the time.
    static void expectPicture(const iPadWebcamView& panel, const std::string& time)
    {
        EXPECT_FALSE(panel.error());
        EXPECT_FALSE(panel.viewImage->isHidden());
        EXPECT_TRUE(panel.viewImage->image());
        EXPECT_TRUE(panel.labelError->isHidden());
        EXPECT_EQ(panel.labelTime->text(), time);
        EXPECT_FALSE(panel.indicatorLoad->isAnimating());
    }
    static void expectNoPicture(const iPadWebcamView& panel)
    {
        EXPECT_TRUE(panel.error());
        EXPECT_TRUE(panel.viewImage->isHidden());
        EXPECT_FALSE(panel.labelError->isHidden());
        EXPECT_EQ(panel.labelError->text(), "No webcam picture right now");
        EXPECT_EQ(panel.labelTime->text(), "-");
        EXPECT_FALSE(panel.indicatorLoad->isAnimating());
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)}; // 10:30 in Oslo
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

TEST_F(TabletWebcamTest, APictureAtOnceAndEvery15SecondsUntilClosed)
{
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_TRUE(panel->indicatorLoad->isAnimating());
    EXPECT_EQ(panel->labelTitle->text(), "Webcam");
    // Title and time are centred as a pair in the box.
    const ui::Rect title = panel->labelTitle->frame();
    const ui::Rect time = panel->labelTime->frame();
    EXPECT_DOUBLE_EQ(time.x(), title.maxX() + iPadWebcamView::TitleGap);
    EXPECT_DOUBLE_EQ(title.x(), (panel->backgroundView()->bounds().width() - title.width() - time.width()
                                 - iPadWebcamView::TitleGap) / 2);

    settle(*panel);
    EXPECT_EQ(served(), 1u);
    expectPicture(*panel, "10:30");
    clock.advance(iPadWebcamView::FadeDuration);
    EXPECT_EQ(panel->alpha(), 1);

    for (int pass = 0; pass < 4; ++pass)
        nextPass(*panel);
    EXPECT_EQ(served(), 5u);
    expectPicture(*panel, "10:31");
    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("WEB_CAMERA_SCREEN_OPENED"), std::string::npos);

    // The close button (here a touch outside the box) stops the loop; the panel fades out and goes.
    std::weak_ptr<iPadWebcamView> weak = panel;
    driver.tap(ui::Point{10, 10});
    EXPECT_TRUE(panel->request()->isCanceled());
    panel.reset();
    clock.advance(iPadWebcamView::FadeDuration);
    driver.runUntilIdle();
    EXPECT_FALSE(weak.lock());
    clock.advance(60);
    driver.runUntilIdle();
    EXPECT_EQ(served(), 5u);
}

TEST_F(TabletWebcamTest, WithoutNetworkTheNoPictureTextShowsAndAwakeTriesAgain)
{
    foundation::Reachability::setForcedOffline(true);
    auto panel = open();
    ASSERT_TRUE(panel);
    expectNoPicture(*panel);
    clock.advance(60);
    driver.runUntilIdle();
    EXPECT_EQ(served(), 0u);

    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
    expectNoPicture(*panel);

    // Back online, the awake notice fetches a picture.
    foundation::Reachability::setForcedOffline(false);
    foundation::NotificationCenter::defaultCenter().post("AwakeNotification");
    EXPECT_TRUE(panel->indicatorLoad->isAnimating());
    settle(*panel);
    EXPECT_EQ(served(), 1u);
    expectPicture(*panel, "10:31");
}

TEST_F(TabletWebcamTest, ARefusedReplyEndsTheLoopAndADroppedOneOnlyItsPass)
{
    auto panel = open();
    ASSERT_TRUE(panel);
    settle(*panel);

    standin.server().faults().set(standin::WebcamService::PicturePath, {.offline = true});
    nextPass(*panel);
    expectNoPicture(*panel);
    standin.server().faults().clear(standin::WebcamService::PicturePath);
    nextPass(*panel);
    expectPicture(*panel, "10:30");

    standin.server().service<standin::WebcamService>().setStatus(404);
    nextPass(*panel);
    expectNoPicture(*panel);
    const std::size_t afterRefusal = served();
    clock.advance(4 * WebcamRequest::LoopInterval);
    driver.runUntilIdle();
    EXPECT_EQ(served(), afterRefusal);
    expectNoPicture(*panel);
}

} // namespace
