// The tablet flight screen's campaign banner against the stand-in's campaign list and pictures:
// when it stands in for the header picture, its 3 s turn and swipes, what a tap opens, and replies
// that cannot be used.

#include "iPadFlightViewTestSupport.h"

#include "info/WebViewController.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/PageViewController.h"
#include "shopping/CampaignBannerStrip.h"
#include "standin/CampaignService.h"
#include "standin/PictureService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

struct Banner {
    std::string name;
    std::string url;
    const char* openIn = "internal"; // nullptr: no open type, which opens outside
};

class TabletBannerTest : public tablettest::TabletBoardTest {
protected:
    static constexpr const char* ThirdPicturePath = standin::PictureService::SmallJpegPath;

    ~TabletBannerTest() override { foundation::Reachability::setForcedOffline(false); }

    standin::CampaignService& campaigns() { return standin.server().service<standin::CampaignService>(); }

    // The tablet picture of banner i (the third on a path of its own, so it can fail alone); the
    // phone picture is one that never loads, so only the tablet's can make the banner show.
    std::string picture(std::size_t i) const
    {
        return standin.url(i == 2 ? ThirdPicturePath : standin::PictureService::SmallPngPath) + "?tablet="
            + std::to_string(i) + "&run=" + std::to_string(run);
    }

    void serveBanners(const std::vector<Banner>& banners)
    {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < banners.size(); ++i) {
            nlohmann::json entry = {{"name", banners[i].name},
                                    {"type", "banner"},
                                    {"action", banners[i].url},
                                    {"stats_name", "CAMPAIGN_" + banners[i].name},
                                    {"phone_banner_image", standin.url(standin::PictureService::MissingPath)},
                                    {"tablet_banner_image", picture(i)}};
            if (banners[i].openIn)
                entry["open_in"] = banners[i].openIn;
            list.push_back(entry);
        }
        campaigns().setReply(nlohmann::json{{"campaigns", list}}.dump());
    }

    // Opens the screen, which loads the campaigns, and waits until the list is there and every
    // banner picture has reported.
    void showBanners(const std::vector<Banner>& banners)
    {
        serveBanners(banners);
        open(tablettest::homeTime(16, 10, 30));
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return strip().campaigns().has_value(); }));
        waitForPictures(banners.size());
    }

    void waitForPictures(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            bool reported = false;
            ui::ImageDownloadService::shared().downloadImage(picture(i), [&](auto&&...) { reported = true; });
            ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return reported; }));
        }
        driver->runUntilIdle();
    }

    CampaignBannerStrip& strip() { return *screen->bannerStrip(); }
    ui::View& pager() { return *strip().pageController()->view(); }
    long shownIndex()
    {
        const auto& pages = strip().pageController()->viewControllers();
        auto* page = pages.empty() ? nullptr : dynamic_cast<CampaignBannerViewController*>(pages.front().get());
        return page ? page->index() : -1;
    }
    // One 3 s step and its slide.
    void step()
    {
        later(CampaignBannerStrip::BannerInterval);
        later(ui::PageViewController::transitionDuration + 0.05);
    }
    std::size_t listRequests() { return standin.server().requestLog().forPath(standin::CampaignService::ListPath).size(); }
    // Asks for the list again and waits until the stand-in has answered and the answer was handled.
    void reloadAndWait(const std::function<void()>& reload)
    {
        const std::size_t before = listRequests();
        reload();
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return listRequests() > before; }));
        ASSERT_TRUE(standin.waitForAnswers(standin::CampaignService::ListPath));
        driver->runUntilIdle();
    }

    // Each case's pictures have addresses of their own, so none is cached from an earlier case.
    const long run = long(foundation::Date::now().timeIntervalSince1970() * 1000) % 100000000;
};

TEST_F(TabletBannerTest, ThreeCachedBannersTurnEveryThreeSecondsWrapAndFollowASwipe)
{
    showBanners({{"summer", "https://example.org/summer"},
                 {"early", "https://example.org/early"},
                 {"lounge", "https://example.org/lounge"}});
    EXPECT_FALSE(pager().isHidden());
    EXPECT_TRUE(screen->imageHeader->isHidden());
    EXPECT_EQ(pager().superview(), screen->topBar.get());
    EXPECT_EQ(pager().frame(), screen->imageHeader->frame());
    EXPECT_TRUE(pager().isUserInteractionEnabled());
    EXPECT_TRUE(strip().isCampaignTimerRunning());
    EXPECT_EQ(shownIndex(), 0);

    for (long expected : {1, 2, 0}) {
        step();
        EXPECT_EQ(strip().currentCampaign(), std::size_t(expected));
        EXPECT_EQ(shownIndex(), expected);
    }

    // Back from the first wraps to the last; the next step goes on from there.
    driver->swipe(pager(), {40, 60}, {520, 60});
    later(ui::PageViewController::transitionDuration + 0.05);
    EXPECT_EQ(strip().currentCampaign(), 2u);
    step();
    EXPECT_EQ(shownIndex(), 0);

    // Hidden, the screen stops the turn; shown again, it turns again.
    screen->viewWillDisappear(false);
    EXPECT_FALSE(strip().isCampaignTimerRunning());
    screen->viewWillAppear(false);
    EXPECT_TRUE(strip().isCampaignTimerRunning());
    screen->resetCampaignAnimation();
    EXPECT_FALSE(strip().isCampaignTimerRunning());
    EXPECT_EQ(strip().currentCampaign(), 0u);
}

TEST_F(TabletBannerTest, OneBannerShowsButNeitherTurnsNorSwipes)
{
    showBanners({{"summer", "https://example.org/summer"}});
    EXPECT_FALSE(pager().isHidden());
    EXPECT_TRUE(screen->imageHeader->isHidden());
    EXPECT_FALSE(strip().isCampaignTimerRunning());
    auto& page = *strip().pageController()->viewControllers().front();
    EXPECT_FALSE(strip().viewControllerAfterViewController(*strip().pageController(), page));
    EXPECT_FALSE(strip().viewControllerBeforeViewController(*strip().pageController(), page));
    later(10);
    EXPECT_EQ(shownIndex(), 0);
}

TEST_F(TabletBannerTest, TheTurnWaitsUntilTheLastPictureHasArrived)
{
    // The third picture fails at first: two of three are cached.
    standin.server().faults().set(ThirdPicturePath, {.serverError = true});
    showBanners({{"summer", "https://example.org/summer"},
                 {"early", "https://example.org/early"},
                 {"lounge", "https://example.org/lounge"}});
    EXPECT_FALSE(pager().isHidden());
    EXPECT_TRUE(screen->imageHeader->isHidden());
    EXPECT_FALSE(strip().isCampaignTimerRunning());
    later(10);
    EXPECT_EQ(strip().currentCampaign(), 0u);

    // The third download completes: the turn starts.
    standin.server().faults().clear(ThirdPicturePath);
    screen->downloadAllCampaignImages();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return strip().isCampaignTimerRunning(); }));
    step();
    EXPECT_EQ(shownIndex(), 1);
}

TEST_F(TabletBannerTest, WithNoPictureCachedTheHeaderPictureShows)
{
    standin.server().faults().set(standin::PictureService::SmallPngPath, {.serverError = true});
    standin.server().faults().set(ThirdPicturePath, {.serverError = true});
    showBanners({{"summer", "https://example.org/summer"}, {"early", "https://example.org/early"}});
    EXPECT_EQ(strip().campaigns()->size(), 2u);
    EXPECT_TRUE(pager().isHidden());
    EXPECT_FALSE(screen->imageHeader->isHidden());
    EXPECT_FALSE(strip().isCampaignTimerRunning());
}

TEST_F(TabletBannerTest, WithoutNetworkTheHeaderPictureShows)
{
    showBanners({{"summer", "https://example.org/summer"}, {"early", "https://example.org/early"}});
    ASSERT_FALSE(pager().isHidden());

    // The reachability handler: lost shows the header at once, back loads the campaigns again.
    screen->changedNetworkConnectionStatus(false);
    EXPECT_FALSE(screen->imageHeader->isHidden());
    EXPECT_TRUE(pager().isHidden());
    reloadAndWait([&] { screen->changedNetworkConnectionStatus(true); });
    EXPECT_FALSE(pager().isHidden());

    foundation::Reachability::setForcedOffline(true);
    screen->checkCampaignCanDisplay();
    EXPECT_FALSE(screen->imageHeader->isHidden());
    EXPECT_TRUE(pager().isHidden());
    EXPECT_EQ(strip().campaigns()->size(), 2u);
}

TEST_F(TabletBannerTest, TapsOpenWebAddressesOutsideOrInTheAppAndNothingElse)
{
    showBanners({{"early", "https://example.org/early", "external"},
                 {"summer", "https://example.org/summer", "internal"},
                 {"plain", "http://example.org/plain", nullptr},
                 {"file", "file:///etc/passwd", "external"},
                 {"script", "javascript:alert(1)", "internal"},
                 {"phone", "tel:+4712345678", nullptr}});
    auto& opened = ui::Application::shared().openedURLs();

    // A real tap on the banner shown: the external one.
    const std::size_t before = opened.size();
    ASSERT_TRUE(driver->tap(pager()));
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "https://example.org/early");
    screen->processSelectBannerAtIndex(2);
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened.back(), "http://example.org/plain");

    screen->processSelectBannerAtIndex(1);
    auto* page = dynamic_cast<WebViewController*>(screen->presentedViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->requestedTitle(), "summer");
    EXPECT_EQ(page->requestedUrl(), "https://example.org/summer");
    std::stringstream events;
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_NE(events.str().find("CAMPAIGN_summer"), std::string::npos);
    screen->dismissModalViewControllerAnimated(false);
    driver->runUntilIdle();

    // Neither a file address, a script nor a phone number opens; an index past the list neither.
    for (int index : {3, 4, 5, 6, 60, -1})
        screen->processSelectBannerAtIndex(index);
    EXPECT_EQ(opened.size(), before + 2);
    EXPECT_FALSE(screen->presentedViewController());
    events.str({});
    events << std::ifstream(services::Analytics::logFile()).rdbuf();
    EXPECT_EQ(events.str().find("CAMPAIGN_script"), std::string::npos);
}

TEST_F(TabletBannerTest, RepliesThatCannotBeUsedKeepTheBannerAsItWas)
{
    showBanners({{"summer", "https://example.org/summer"}, {"early", "https://example.org/early"}});
    step();
    ASSERT_EQ(shownIndex(), 1);

    struct Case {
        const char* what;
        standin::Fault fault;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"error page", {.serverError = true}, std::nullopt},
        {"broken body", {.malformedBody = true}, std::nullopt},
        {"dropped connection", {.offline = true}, std::nullopt},
        {"list as the top level", {}, R"([{"name":"other","action":"https://example.org/other"}])"},
        {"no JSON", {}, "<html>maintenance</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin.server().faults().set(standin::CampaignService::ListPath, c.fault);
        if (c.body)
            campaigns().setReply(c.body);
        reloadAndWait([&] { screen->applicationDidBecomeActive(); });
        ASSERT_EQ(strip().campaigns()->size(), 2u);
        EXPECT_EQ(strip().campaigns()->front()->name(), "summer");
        EXPECT_FALSE(pager().isHidden());
        EXPECT_TRUE(screen->imageHeader->isHidden());
        // The reload stopped the turn and no reply restarted it; the next appearance does.
        EXPECT_FALSE(strip().isCampaignTimerRunning());
        screen->checkCampaignCanMove();
        EXPECT_TRUE(strip().isCampaignTimerRunning());
        standin.server().faults().clear(standin::CampaignService::ListPath);
    }
}

TEST_F(TabletBannerTest, ASlowReplyLeavesTheBannerAsItIsUntilItArrives)
{
    showBanners({{"summer", "https://example.org/summer"}, {"early", "https://example.org/early"}});
    serveBanners({{"winter", "https://example.org/winter"}});
    standin.server().faults().set(standin::CampaignService::ListPath, {.delayMs = 400});
    screen->applicationDidBecomeActive();
    driver->runUntilIdle();
    EXPECT_EQ(strip().campaigns()->size(), 2u);
    EXPECT_FALSE(pager().isHidden());

    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return strip().campaigns()->size() == 1; }));
    EXPECT_EQ(strip().campaigns()->front()->name(), "winter");
    EXPECT_EQ(shownIndex(), 0);
}

TEST_F(TabletBannerTest, TheWakeReloadReplacesTheListButKeepsThePagesStill)
{
    showBanners({{"summer", "https://example.org/summer"}, {"early", "https://example.org/early"}});
    step();
    ASSERT_EQ(shownIndex(), 1);

    serveBanners({{"winter", "https://example.org/winter"}});
    screen->resetCampaignAnimation();
    reloadAndWait([&] { screen->reloadCampaignsOnWake(); });
    ASSERT_EQ(strip().campaigns()->size(), 1u);
    EXPECT_EQ(strip().campaigns()->front()->name(), "winter");
    EXPECT_EQ(shownIndex(), 1) << "the page shown stays";
    EXPECT_FALSE(strip().isCampaignTimerRunning());
    // The page left from the longer list opens nothing and has no neighbours.
    auto& page = *strip().pageController()->viewControllers().front();
    EXPECT_FALSE(strip().viewControllerAfterViewController(*strip().pageController(), page));
    EXPECT_FALSE(strip().viewControllerBeforeViewController(*strip().pageController(), page));
    const std::size_t opened = ui::Application::shared().openedURLs().size();
    screen->processSelectBannerAtIndex(1);
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), opened);
    EXPECT_FALSE(screen->presentedViewController());
}

} // namespace
