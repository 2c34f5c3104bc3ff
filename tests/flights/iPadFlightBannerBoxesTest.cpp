// The tablet flight screen's boxes against the stand-in: the home airport's temperature, the
// security-queue time and its loop, the buttons that open the info and webcam panels, and a memory
// warning.

#include "iPadFlightViewTestSupport.h"

#include "info/WaitingTimeRequest.h"
#include "info/WeatherManager.h"
#include "info/iPadInfoView.h"
#include "info/iPadWebcamView.h"
#include "platform/ui/ImageDownloadService.h"
#include "standin/AgencyInfoService.h"
#include "standin/PictureService.h"
#include "standin/QueueTimeService.h"

namespace {

using standin::AgencyInfoService;

class TabletBoxesTest : public tablettest::TabletBoardTest {
protected:
    std::size_t weatherRequests()
    {
        return standin.server().requestLog().forPath(std::string(AgencyInfoService::WeatherPath) + "qxa").size();
    }
    std::size_t queueRequests() { return standin.server().requestLog().forPath(standin::QueueTimeService::Path).size(); }

    // Brings the program back to the foreground and waits for the weather answer it asked for.
    void foreground()
    {
        // Counted before the notification goes out, so the request it causes is always above this
        // number. Taken afterwards, it could already include that request and the wait would never
        // end.
        const std::size_t before = weatherRequests();
        foundation::NotificationCenter::defaultCenter().post("UIApplicationWillEnterForegroundNotification");
        // Both halves are needed: the higher count proves a new request was made, and the empty
        // request list that no answer is still awaited.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] { return weatherRequests() > before && WeatherManager::sharedWeatherManager().requests().empty(); }));
        driver->runUntilIdle();
    }

    template <typename T>
    std::shared_ptr<T> panelOnScreen()
    {
        // Looks only at direct subviews and returns the first of type T, or null once the panel
        // has been taken off the screen.
        for (const auto& view : screen->view()->subviews())
            if (auto panel = std::dynamic_pointer_cast<T>(view))
                return panel;
        return nullptr;
    }

    standin::AgencyInfoService& agency = standin.server().service<AgencyInfoService>();
    standin::QueueTimeService& queue = standin.server().service<standin::QueueTimeService>();
};

TEST_F(TabletBoxesTest, TheTemperatureShowsInDegreesAndHidesWithoutOne)
{
    // The query gives this picture an address different from the later one, so the icon checks can
    // tell which answer was used.
    const std::string symbol = standin.url(standin::PictureService::SmallPngPath) + "?symbol=7";
    // Set before the screen opens, because appearing already sends the request.
    agency.setReply(AgencyInfoService::Kind::Weather, "qxa",
                    R"({"ok":true,"weather":{"temperature":12.2,"symbol":")" + symbol + R"("}})");
    open(tablettest::homeTime(16, 10, 30));
    // Appearing asked for the weather.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->temperatureLabel->isHidden(); }));
    // Degrees are rounded to the nearest whole number: 12.2 gives 12, and -3.6 below gives -4,
    // where cutting off the decimals would give -3.
    EXPECT_EQ(screen->temperatureLabel->text(), "12°C");
    EXPECT_EQ(screen->weatherIcon->urlOfImage(), symbol);
    ASSERT_TRUE(screen->weatherItem());

    // No temperature in the answer: the label hides and the symbol is still set.
    const std::string rain = standin.url(standin::PictureService::SmallPngPath) + "?symbol=8";
    agency.setReply(AgencyInfoService::Kind::Weather, "qxa", R"({"ok":true,"weather":{"symbol":")" + rain + R"("}})");
    foreground();
    EXPECT_TRUE(screen->temperatureLabel->isHidden());
    EXPECT_EQ(screen->weatherIcon->urlOfImage(), rain);

    // A notice without an item hides it too and leaves the symbol.
    agency.setReply(AgencyInfoService::Kind::Weather, "qxa",
                    R"({"ok":true,"weather":{"temperature":-3.6,"symbol":")" + rain + R"("}})");
    // Brings the label back first, so that its hiding below can only come from the bare notice.
    foreground();
    EXPECT_FALSE(screen->temperatureLabel->isHidden());
    EXPECT_EQ(screen->temperatureLabel->text(), "-4°C");
    foundation::NotificationCenter::defaultCenter().post(WeatherManager::notificationForAirport("qxa"));
    EXPECT_TRUE(screen->temperatureLabel->isHidden());
    EXPECT_FALSE(screen->weatherItem());
    EXPECT_EQ(screen->weatherIcon->urlOfImage(), rain);
}

TEST_F(TabletBoxesTest, TheQueueTimeShowsItsTextOrTheNoDataSignEvery120Seconds)
{
    open(tablettest::homeTime(16, 10, 30));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->labelWaitingTime->isHidden(); }));
    EXPECT_EQ(screen->labelWaitingTime->text(), "4 min");
    EXPECT_FALSE(screen->labelWaitingCaption->isHidden());
    EXPECT_EQ(screen->labelWaitingCaption->text(), "Queue");

    struct Case {
        const char* what;
        std::optional<std::string> body;
        standin::Fault fault;
        std::string shown;
    };
    const Case cases[] = {
        {"a new time", R"({"available":true,"displayString":"12 min"})", {}, "12 min"},
        {"no time known", R"({"available":false})", {}, "-"},
        {"an error page", std::nullopt, {.serverError = true}, "-"},
        {"back again", std::nullopt, {}, "4 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue.setReply(c.body);
        // Set for every row, so the empty fault of "back again" replaces the server error of the
        // row before.
        standin.server().faults().set(standin::QueueTimeService::Path, c.fault);
        const std::size_t before = queueRequests();
        later(WaitingTimeRequest::LoopInterval);
        // Two rows in succession expect "-", so the text alone could match before anything was
        // asked. The count shows that the loop really sent its request.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return queueRequests() > before; }));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return screen->labelWaitingTime->text() == c.shown; }));
        // An unknown time changes only the text: the box stays as it was.
        EXPECT_FALSE(screen->labelWaitingTime->isHidden());
        EXPECT_FALSE(screen->labelWaitingCaption->isHidden());
    }
}

TEST_F(TabletBoxesTest, TheButtonsOpenTheInfoAndWebcamPanelsOverTheScreen)
{
    open(tablettest::homeTime(16, 10, 30));
    ASSERT_TRUE(driver->tap(*screen->buttonInfo));
    auto info = panelOnScreen<iPadInfoView>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->parent(), screen.get());
    // The last subview is drawn on top, so the panel covers the rest of the screen.
    EXPECT_EQ(screen->view()->subviews().back(), info);
    info->buttonClosePressed();
    // The closed panel leaves the view only when its fade ends; the extra 0.05 s carries the clock
    // past that moment.
    later(iPadInfoView::FadeDuration + 0.05);
    EXPECT_FALSE(panelOnScreen<iPadInfoView>());

    ASSERT_TRUE(driver->tap(*screen->buttonWebcam));
    auto webcam = panelOnScreen<iPadWebcamView>();
    ASSERT_TRUE(webcam);
    EXPECT_EQ(screen->view()->subviews().back(), webcam);
    webcam->buttonClosePressed();
    later(iPadWebcamView::FadeDuration + 0.05);
    EXPECT_FALSE(panelOnScreen<iPadWebcamView>());
}

TEST_F(TabletBoxesTest, AMemoryWarningDropsThePicturesHeldInMemoryOnly)
{
    open(tablettest::homeTime(16, 10, 30));
    const std::string url = standin.url(standin::PictureService::SmallPngPath) + "?memory=1";
    bool reported = false;
    // The callback ignores its arguments, so it reports a failed download too; the memory check
    // that follows is what proves the picture arrived.
    ui::ImageDownloadService::shared().downloadImage(url, [&](auto&&...) { reported = true; });
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return reported; }));
    // Without this the check after the warning would also pass for a picture that was never held.
    ASSERT_TRUE(ui::ImageDownloadService::shared().imageFromMemory(url));
    screen->didReceiveMemoryWarning();
    EXPECT_FALSE(ui::ImageDownloadService::shared().imageFromMemory(url));
    // The cached copy outlives the warning, so only the one in memory is gone.
    EXPECT_TRUE(ui::ImageDownloadService::shared().cachedImageExists(url));
}

} // namespace
