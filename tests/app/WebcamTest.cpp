// The webcam: the picture request's loop against the stand-in (one chain however often it is
// started, a refused reply that ends only the running chain, bodies that are no picture, an
// offline start) and the home's panel that slides up over the boxes: on the manual clock, and on
// the real clock touched through the window (the dimmed home takes no tap, the webcam button stays
// in reach, and a screen over the home stops the loop).

#include "tests/app/HomeTestSupport.h"

#include "core/CustomColor.h"
#include "info/WebcamRequest.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Image.h"
#include "standin/WebcamService.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"

#include <cmath>

namespace {

using hometest::HomeTest;

// Keeps what the request reported, in order.
class Recorder : public WebcamRequestDelegate {
public:
    void webcamRequest(WebcamRequest*, const foundation::Bytes& data, const std::string& time) override
    {
        pictures.push_back(data);
        times.push_back(time);
        events += 'P';
    }
    // A reply with its request attached adds F, a null request adds N, so a test that expects F
    // also proves that the sender was passed along.
    void webcamFailed(WebcamRequest* request) override
    {
        events += request ? 'F' : 'N';
    }

    std::vector<foundation::Bytes> pictures;
    std::vector<std::string> times;
    // One letter per callback in order of arrival; comparing the whole string checks the count,
    // the order and the kind of the reports at once.
    std::string events;
};

class WebcamTest : public trackedtest::TrackedFlightsTest {
protected:
    // The offline switch is static and outlives the fixture, so it is reset here even when a
    // failed assertion has left a test early.
    ~WebcamTest() override { foundation::Reachability::setForcedOffline(false); }

    std::size_t served() { return standin.server().requestLog().forPath(standin::WebcamService::PicturePath).size(); }
    standin::WebcamService& webcam() { return standin.server().service<standin::WebcamService>(); }
    // Runs the loop until the load in flight has reported.
    void settle(const WebcamRequestRef& request)
    {
        // Replies arrive through the real run loop although the clock is manual. A failed
        // assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request->isLoading(); }));
    }
    // Moves one loop interval on and lets the pass's load report.
    void nextPass(const WebcamRequestRef& request)
    {
        // The clock has to move first: the pass that falls due starts the load, and before that
        // settle would find nothing loading and return at once.
        clock.advance(WebcamRequest::LoopInterval);
        settle(request);
    }

    Recorder recorder;
};

// Creation and start are separate steps: creation loads once and schedules nothing, start loads at
// once and then once per interval. That gives 1 + 1 + 2 = 4 requests after two passes.
TEST_F(WebcamTest, CreationLoadsOnePictureAndStartLoadsEvery15Seconds)
{
    auto request = WebcamRequest::create(&recorder);
    settle(request);
    ASSERT_EQ(recorder.events, "P");
    EXPECT_EQ(recorder.times.front(), "10:30");
    EXPECT_TRUE(ui::Image::imageWithData(recorder.pictures.front()));
    EXPECT_FALSE(request->isPassScheduled());
    // Sixty seconds would hold four passes, so a count still at 1 shows that creation alone starts
    // no loop.
    clock.advance(60);
    EXPECT_EQ(served(), 1u);

    request->start();
    settle(request);
    nextPass(request);
    nextPass(request);
    EXPECT_EQ(recorder.events, "PPPP");
    EXPECT_EQ(served(), 4u);
    // The time is that of the arrival (the loop began at 10:31); each picture is fresh.
    EXPECT_EQ(recorder.times.back(), "10:31");
    // Index 0 is from creation and 1 from start, so 2 and 3 are the pictures of two successive
    // passes.
    EXPECT_NE(recorder.pictures[2], recorder.pictures[3]);
    const auto logged = standin.server().requestLog().forPath(standin::WebcamService::PicturePath);
    // The rand parameter is the clock's time in whole seconds. The comparison holds because the
    // clock has not moved since the last pass sent its request.
    EXPECT_EQ(logged.back().param("rand"), std::to_string(std::llround(clock.now().timeIntervalSince1970())));

    // At this point the next pass is scheduled, so cancel has to drop a waiting pass and not just
    // a running load.
    request->cancel();
    clock.advance(60);
    EXPECT_EQ(served(), 4u);
}

TEST_F(WebcamTest, ThreeWakesMakeOneChain)
{
    auto request = WebcamRequest::create(&recorder);
    settle(request);
    for (int wake = 0; wake < 3; ++wake) {
        request->start();
        settle(request);
    }
    // Taken as a baseline, since the wakes make requests of their own. With one chain two
    // intervals add 2 requests; three chains side by side would add 6.
    const std::size_t afterWakes = served();
    nextPass(request);
    nextPass(request);
    EXPECT_EQ(served(), afterWakes + 2);
}

TEST_F(WebcamTest, ARefusedReplyEndsTheChainUntilTheNextStart)
{
    auto request = WebcamRequest::create(&recorder);
    settle(request);
    request->start();
    settle(request);
    // Set between two passes, so creation and start still succeed and the refusal meets a running
    // chain: P, P, then F.
    webcam().setStatus(500);
    nextPass(request);
    EXPECT_EQ(recorder.events, "PPF");
    EXPECT_TRUE(request->hasError());
    clock.advance(60);
    // The three are creation, start and the refused pass; the four intervals in the minute since
    // then added none.
    EXPECT_EQ(served(), 3u);

    // Reopening the panel starts again.
    webcam().setStatus(200);
    request->start();
    settle(request);
    nextPass(request);
    EXPECT_EQ(recorder.events, "PPFPP");
}

// Unlike a refused status, these failures keep the chain alive: each fault costs one F, and the
// final P arrives without another start.
TEST_F(WebcamTest, BodiesThatAreNoPictureFailButTheLoopGoesOn)
{
    auto request = WebcamRequest::create(&recorder);
    settle(request);
    request->start();
    settle(request);
    for (auto fault : {standin::Fault{.malformedBody = true}, standin::Fault{.offline = true}}) {
        standin.server().faults().set(standin::WebcamService::PicturePath, fault);
        nextPass(request);
    }
    standin.server().faults().clearAll();
    nextPass(request);
    EXPECT_EQ(recorder.events, "PPFFP");
}

TEST_F(WebcamTest, AnOfflineLaunchFailsAtOnceAndItsFirstStartLoops)
{
    // Has to come before create, because creation itself begins the first load.
    foundation::Reachability::setForcedOffline(true);
    auto request = WebcamRequest::create(&recorder);
    // Checked without running the loop, so the failure must have been reported from inside create.
    EXPECT_EQ(recorder.events, "F");
    foundation::Reachability::setForcedOffline(false);

    request->start();
    settle(request);
    nextPass(request);
    EXPECT_EQ(recorder.events, "FPP");
    EXPECT_EQ(served(), 2u);
}

TEST_F(WebcamTest, ALoadCancelledMidwayReportsNothing)
{
    // The delay holds the reply back long enough for cancel to meet a load that is still in
    // flight.
    standin.server().faults().set(standin::WebcamService::PicturePath, {.delayMs = 300});
    auto request = WebcamRequest::create(&recorder);
    ASSERT_TRUE(request->isLoading());
    request->cancel();
    EXPECT_FALSE(request->isLoading());
    clock.advance(30);
    // Neither P nor F: a cancelled load is not reported as a failure either.
    EXPECT_EQ(recorder.events, "");
}

// --- The home's panel ---

class WebcamPanelTest : public HomeTest {
protected:
    ~WebcamPanelTest() override { foundation::Reachability::setForcedOffline(false); }

    // This and the helpers below go through home, so open() must have run first.
    ui::View& panel() { return *home->view()->viewWithTag(HomeViewController::WebcamPanelTag); }
    ui::View& overlay() { return *home->view()->viewWithTag(HomeViewController::WebcamOverlayTag); }
    ui::View& part(int tag) { return *panel().viewWithTag(tag); }
    std::string timeLine() { return static_cast<ui::Label&>(part(HomeViewController::WebcamTimeTag)).text(); }
    // The top edge of the raised panel. When closed, its top edge lies at the view's full height,
    // just below what can be seen.
    double openY() { return home->view()->bounds().height() - HomeViewController::WebcamPanelHeight; }
    std::size_t served() { return standin.server().requestLog().forPath(standin::WebcamService::PicturePath).size(); }
    void settleWebcam()
    {
        // Asks the home for its current request on each check instead of holding on to one.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !home->currentWebcamRequest()->isLoading(); }));
        driver->runUntilIdle();
    }
    // The button toggles, so the panel must be closed when this is called. The extra 0.05 seconds
    // carry the clock past the end of the slide before the load is awaited.
    void openPanel()
    {
        ASSERT_TRUE(driver->tap(*home->webcamButton));
        clock.advance(HomeViewController::WebcamSlideDuration + 0.05);
        settleWebcam();
    }
};

TEST_F(WebcamPanelTest, OpeningRisesThePanelAndLoadsEvery15SecondsUntilClosed)
{
    open();
    settleWebcam();
    EXPECT_EQ(served(), 1u); // the picture fetched when the home was built
    EXPECT_EQ(panel().frame().y(), home->view()->bounds().height());
    EXPECT_EQ(timeLine(), "Webcam 10:30");

    openPanel();
    EXPECT_TRUE(home->isWebcamOpen());
    EXPECT_EQ(panel().frame().y(), openY());
    EXPECT_DOUBLE_EQ(overlay().alpha(), HomeViewController::WebcamOverlayAlpha);
    EXPECT_FALSE(overlay().isHidden());
    // One request from building the home and one from opening the panel; the four passes below
    // bring it to 6.
    EXPECT_EQ(served(), 2u);
    EXPECT_FALSE(part(HomeViewController::WebcamImageTag).isHidden());
    EXPECT_TRUE(part(HomeViewController::WebcamNoImageTag).isHidden());
    const auto& line = static_cast<ui::Label&>(part(HomeViewController::WebcamTimeTag)).attributedText();
    ASSERT_TRUE(line);
    // Looks at the last character, which belongs to the time, so it is the time that must be in
    // the mint colour.
    EXPECT_EQ(line->attributesAtIndex(line->string().size() - 1).foregroundColor, CustomColor::mintColor());

    for (int pass = 1; pass <= 4; ++pass) {
        clock.advance(15);
        settleWebcam();
        EXPECT_EQ(served(), 2u + pass);
    }
    EXPECT_EQ(timeLine(), "Webcam 10:31");

    ASSERT_TRUE(driver->tap(*home->webcamButton)); // in front of the panel
    clock.advance(HomeViewController::WebcamSlideDuration + 0.05);
    EXPECT_FALSE(home->isWebcamOpen());
    EXPECT_EQ(panel().frame().y(), home->view()->bounds().height());
    EXPECT_DOUBLE_EQ(overlay().alpha(), 0);
    clock.advance(60);
    EXPECT_EQ(served(), 6u);
}

TEST_F(WebcamPanelTest, AMissingPictureShowsTheNoPictureLineAndReopeningTriesAgain)
{
    // Set before open(), so that the very first load is already refused and there is no earlier
    // picture to show.
    standin.server().service<standin::WebcamService>().setStatus(404);
    open();
    settleWebcam();
    EXPECT_TRUE(home->webCamError());
    openPanel();
    EXPECT_TRUE(home->webCamError());
    EXPECT_TRUE(part(HomeViewController::WebcamImageTag).isHidden());
    EXPECT_FALSE(part(HomeViewController::WebcamNoImageTag).isHidden());
    EXPECT_EQ(static_cast<ui::Label&>(part(HomeViewController::WebcamNoImageTag)).text(), "No webcam picture right now");
    EXPECT_EQ(timeLine(), "Webcam -");

    standin.server().service<standin::WebcamService>().setStatus(200);
    // The panel is up, so this click closes it; openPanel below then starts a new attempt with the
    // status back at 200.
    home->webcamClick();
    clock.advance(HomeViewController::WebcamSlideDuration + 0.05);
    openPanel();
    EXPECT_FALSE(home->webCamError());
    EXPECT_FALSE(part(HomeViewController::WebcamImageTag).isHidden());
    EXPECT_EQ(timeLine(), "Webcam 10:30");
}

TEST_F(WebcamPanelTest, WithoutNetworkOpeningShowsTheFailureAndLoadsNothing)
{
    open();
    settleWebcam();
    // The first picture has already loaded by now, so the panel must show the failure even though
    // an earlier picture arrived.
    foundation::Reachability::setForcedOffline(true);
    const std::size_t before = served();
    openPanel();
    EXPECT_TRUE(home->webCamError());
    EXPECT_FALSE(part(HomeViewController::WebcamNoImageTag).isHidden());
    clock.advance(30);
    EXPECT_EQ(served(), before);
}

TEST_F(WebcamPanelTest, ADragDownClosesOrSnapsBack)
{
    struct Case {
        double distance;
        double seconds;
        bool closes;
    };
    // Past the 20-point slack; a short flick; a short slow drag.
    for (const Case& c : {Case{60, 1.0, true}, Case{15, 0.04, true}, Case{12, 1.0, false}}) {
        SCOPED_TRACE(c.distance);
        // All cases share one home, opened by the first. A case that closed the panel makes the
        // next one raise it again.
        if (!home)
            open();
        if (!home->isWebcamOpen())
            openPanel();
        driver->swipe(panel(), {160, 100}, {160, 100 + c.distance}, c.seconds);
        clock.advance(HomeViewController::WebcamReleaseDuration + 0.05);
        EXPECT_EQ(home->isWebcamOpen(), !c.closes);
        EXPECT_EQ(panel().frame().y(), c.closes ? home->view()->bounds().height() : openY());
        // The loop follows the panel: closing cancels the request, while snapping back leaves it
        // running.
        EXPECT_EQ(home->currentWebcamRequest()->isCanceled(), c.closes);
    }
}

// --- The panel on the real clock, touched through the window's hit testing ---

class WebcamPanelTouchTest : public testsupport::ScreenTest {
protected:
    WebcamPanelTouchTest()
    {
        foundation::RunLoop::main();
        Utils::initSettings();
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
        show(home);
        // Each test then begins with no load in flight, so a later wait on the request concerns
        // what the test itself set off.
        waitFor("the home's first picture", [&] { return !home->currentWebcamRequest()->isLoading(); });
    }
    void TearDown() override
    {
        if (home->presentedViewController())
            home->dismissViewController(false);
        for (const auto& alert : ui::AlertView::pendingAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        EXPECT_TRUE(testsupport::waitUntilIdle()); // replies still on their way
        ScreenTest::TearDown();
    }

    void waitFor(const char* what, const std::function<bool()>& done)
    {
        // On a timeout the message names what was awaited, but the assertion ends only this
        // helper, not the test.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(done, 10)) << "waited in vain for " << what;
        driver.runUntilIdle();
    }
    ui::View& panel() { return *home->view()->viewWithTag(HomeViewController::WebcamPanelTag); }
    // An exact comparison, true only once the panel stands at its final place, so it also serves
    // as the sign that the slide has ended.
    bool panelIsUp() { return panel().frame().y() == home->view()->bounds().height() - HomeViewController::WebcamPanelHeight; }
    bool panelIsDown() { return panel().frame().y() == home->view()->bounds().height(); }
    void tapWebcamButton(const char* until, const std::function<bool()>& done)
    {
        ASSERT_TRUE(driver.tap(*home->webcamButton)) << "the webcam button is out of reach";
        waitFor(until, done);
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    std::shared_ptr<HomeViewController> home = std::make_shared<HomeViewController>();
};

TEST_F(WebcamPanelTouchTest, TheDimmedHomeTakesNoTapAndTheButtonClosesThePanel)
{
    tapWebcamButton("the panel to rise", [&] { return panelIsUp(); });
    ASSERT_TRUE(home->isWebcamOpen());
    for (int tag : {1, 8, 11}) {
        // The tap is sent through the window and returns false when the tile is not what it hits;
        // here that is the wanted result.
        EXPECT_FALSE(driver.tap(*home->menuItemWithTag(tag))) << "tile " << tag << " takes a tap under the panel";
        // Two differently spelled accessors, both needed: the messages tile shows up in this one,
        // the future-flight screen in the other.
        EXPECT_FALSE(home->presentedViewContoller()) << "tile " << tag;
        EXPECT_FALSE(home->presentedViewController()) << "tile " << tag;
    }
    EXPECT_TRUE(home->isWebcamOpen());

    tapWebcamButton("the panel to go down", [&] { return panelIsDown() && !home->isWebcamOpen(); });
    EXPECT_TRUE(home->currentWebcamRequest()->isCanceled());
    EXPECT_FALSE(home->currentWebcamRequest()->isPassScheduled());
    // Closed, the home takes taps again.
    EXPECT_TRUE(driver.tap(*home->menuItemWithTag(9)));
    waitFor("the messages", [&] { return home->presentedViewContoller() != nullptr; });
    home->dismissController();
    waitFor("the messages to go", [&] { return !home->presentedViewContoller(); });
}

TEST_F(WebcamPanelTouchTest, AnotherScreenOverTheHomeStopsThePictureLoopUntilTheHomeShowsAgain)
{
    // Waits for the scheduled pass as well, so the opening load is done and there is a running
    // loop for the other screen to stop.
    tapWebcamButton("the panel to rise", [&] { return panelIsUp() && home->currentWebcamRequest()->isPassScheduled(); });
    const auto& request = home->currentWebcamRequest();

    home->futureFlightsClick(); // a screen that opens whatever the home shows
    waitFor("the future-flight screen", [&] { return home->presentedViewController() && request->isCanceled(); });
    EXPECT_FALSE(request->isPassScheduled());
    home->awakeFromSleep(); // waking does not restart the loop behind the screen
    EXPECT_FALSE(request->isPassScheduled());
    // The panel stays open while its loop is stopped, which is why the loop can resume below
    // without another tap on the button.
    EXPECT_TRUE(home->isWebcamOpen());

    home->dismissViewController(true);
    waitFor("the home to show again", [&] { return !home->presentedViewController() && request->isPassScheduled(); });
    EXPECT_FALSE(request->isCanceled());
}

} // namespace
