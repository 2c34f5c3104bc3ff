// The tablet's launch handler: the start (container at the root, the launch picture's fade, the
// shared launch steps), the offers badge, and the airport messages at every activation: merged,
// alerted and counted on the menu, with an unusable or failed reply changing nothing.

#include "tests/app/iPadShellTestSupport.h"

#include "app/QXAAppDelegate_iPad.h"
#include "app/StatusRequest.h"
#include "core/StorageManager.h"
#include "flights/FlightWaitOwner.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "standin/AirportListService.h"
#include "tests/support/Wait.h"

#include <map>

namespace {

using ipadtest::newsList;
using ipadtest::TabletShellTest;

// Each case launches the real delegate in place of the base's openContainer(). launch() then fills
// the base's window, driver and container from that delegate, because cell(), chooseRow() and
// finishSlide() work through them. The server's reply is set first, then the program is launched
// or made active again, then the stored messages, the alerts and the menu are compared.
class TabletLaunchTest : public TabletShellTest {
protected:
    // The forced offline state is static and would carry over into the next case. It is put back
    // here so that a case ended early by a failed ASSERT restores it too.
    ~TabletLaunchTest() override { foundation::Reachability::setForcedOffline(false); }

    // Launches with the reply the status-message list gives and waits until that reply is handled.
    void launch(const std::string& messages)
    {
        // Must come before the launch, which already asks for the list: a reply set later could
        // miss that request.
        lists().setReply("statusmessage", messages);
        delegate = std::make_shared<QXAAppDelegate_iPad>();
        ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Pad);
        window = delegate->window();
        driver = std::make_unique<ui::TestDriver>(window);
        container = delegate->containerViewController();
        waitForMessages();
    }

    // The program leaves and becomes active again; waits for the reply it asks for.
    void reactivate()
    {
        // Leaves first, so that becoming active is a real change of state and asks for the
        // messages again.
        ui::Application::shared().resignActive();
        ui::Application::shared().becomeActive();
        waitForMessages();
    }

    // Returns void because ASSERT_TRUE can only be used in a function without a result.
    void waitForMessages()
    {
        // The delegate drops its request once the outcome is handled, whether that is a list or a
        // failure, so the same wait serves the error cases.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !delegate->pendingStatusRequest(); }));
        // Lets work queued by the reply finish and lays out the window, so that badges and alerts
        // are read in their settled state.
        driver->runUntilIdle();
        window->layoutIfNeeded();
    }

    standin::AirportListService& lists() { return standin.server().service<standin::AirportListService>(); }
    // Faults and the request log are keyed by this path, so it has to be the one the program asks
    // for, language included.
    std::string path() const { return standin::AirportListService::path("statusmessage", "en"); }

    // Title -> record of every stored message.
    static std::map<std::string, NotificationRef> stored()
    {
        // A store that gives no list counts as empty. Of two records with the same title only the
        // first is kept, so the sizes compared below hold only because each case uses distinct
        // titles.
        std::map<std::string, NotificationRef> found;
        for (const auto& record : StorageManager::sharedStorageManager().getMessages().value_or(std::vector<NotificationRef>{}))
            found.emplace(record->title(), record);
        return found;
    }

    // Reads the alerts without closing them. A case calls dismissAlerts() before its next reply,
    // or the old titles would be counted again.
    std::vector<std::string> alertTitles()
    {
        std::vector<std::string> titles;
        for (const auto& alert : ui::AlertView::pendingAlerts())
            titles.push_back(alert->title());
        return titles;
    }

    // The menu's messages badge text, or "hidden".
    std::string messagesBadge() { return cell(5).badgeView->isHidden() ? "hidden" : cell(5).badgeLabel->text(); }

    // Set by launch(), or by a case that has to look at the delegate before the first reply is
    // handled.
    std::shared_ptr<QXAAppDelegate_iPad> delegate;
};

// The manual clock holds the fade still until it is advanced, so the picture is still there after
// launch() has waited, and can be looked at halfway and after the end.
TEST_F(TabletLaunchTest, TheContainerIsTheRootAndTheLaunchPictureFadesOutGrowing)
{
    // Set before the launch, because the launch steps decide then whether to ask for the lists.
    foundation::Reachability::setForcedOffline(true);
    launch(newsList({}));
    EXPECT_EQ(window->rootViewController(), container);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->bounds().size, ui::Screen::TabletSize);
    EXPECT_EQ(container->currentViewController(), container->flightViewController());
    EXPECT_FALSE(cell(0).selectedImgView->isHidden());

    auto splash = delegate->splashView();
    ASSERT_TRUE(splash);
    EXPECT_EQ(window->subviews().back(), splash) << "above everything";
    ASSERT_TRUE(splash->image()) << "the launch picture is in the bundle";
    EXPECT_EQ(splash->image()->size(), ui::Screen::TabletSize);
    // Halfway, the alpha only has to lie strictly between 0 and 1, which leaves the curve of the
    // fade open.
    clock.advance(QXAAppDelegate_iPad::SplashDuration / 2);
    EXPECT_GT(splash->alpha(), 0);
    EXPECT_LT(splash->alpha(), 1);
    // The second half and a little more, so that the end of the animation has passed and its
    // completion can run.
    clock.advance(QXAAppDelegate_iPad::SplashDuration / 2 + 0.05);
    driver->runUntilIdle();
    // The picture grows by 60 points on every side: 768 + 2 * 60 = 888 wide and 1024 + 2 * 60 =
    // 1144 high, with its origin at -60, -60.
    EXPECT_EQ(splash->frame(), (ui::Rect{-60, -60, 888, 1144}));
    EXPECT_EQ(splash->alpha(), 0);
    // A faded picture left in the window would still lie over the whole screen, so it must be gone
    // from the window and from the delegate. The local pointer keeps it alive for these checks.
    EXPECT_EQ(splash->superview(), nullptr);
    EXPECT_EQ(delegate->splashView(), nullptr);

    // Offline: no lists asked for; the shared launch steps ran.
    EXPECT_FALSE(delegate->loadingMagazinePromo());
    EXPECT_EQ(delegate->promotionListRequest(), nullptr);
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(QXAAppDelegate::NewFlightLogicUsedKey));
    // Goes through the application's delegate, not the member above, to show that code knowing
    // only the application can reach the flight wait manager. The cast gives null if the delegate
    // does not implement that interface.
    auto* owner = dynamic_cast<FlightWaitOwner*>(ui::Application::shared().delegate());
    ASSERT_TRUE(owner);
    EXPECT_NE(owner->flightWaitManager(), nullptr);
    EXPECT_EQ(delegate->mTabBar(), nullptr);
    EXPECT_FALSE(delegate->isOtherModalShown());
    delegate->setIsOtherModalShown(true);
    EXPECT_TRUE(delegate->isOtherModalShown());
}

TEST_F(TabletLaunchTest, OnlineTheLaunchesOffersAreCountedOnTheMenu)
{
    launch(newsList({}));
    EXPECT_FALSE(delegate->loadingMagazinePromo()) << "no magazine fetch is set, so none is waited for";
    // The offers come in on a request of their own, which launch() does not wait for; the setting
    // turns to 1 once they are loaded.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([] { return Utils::getSettingsInt("PromotionLoaded") == 1; }, 20));
    driver->runUntilIdle();
    EXPECT_EQ(cell(4).badgeLabel->text(), std::to_string(standin::AirportListService::DefaultPromotionCount));
    EXPECT_FALSE(cell(4).badgeView->isHidden());

    // Choosing the offers row must clear both the badge on the menu and the count in the store.
    ASSERT_TRUE(chooseRow(4));
    EXPECT_TRUE(cell(4).badgeView->isHidden());
    EXPECT_EQ(StorageManager::sharedStorageManager().getNewPromotionCount(), 0u) << "chosen, the offers count as seen";
}

TEST_F(TabletLaunchTest, AReplyKeepsListedMessagesAddsNewOnesDeletesTheRestAndAlertsTheUnread)
{
    launch(newsList({"One", "Two", "Three"}));
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"One", "Two", "Three"})) << "three unread: three alerts at once";
    EXPECT_EQ(ui::AlertView::pendingAlerts().front()->numberOfButtons(), 1);
    EXPECT_EQ(messagesBadge(), "3");
    dismissAlerts();

    // One and three are stored and seen; the reply holds one and two.
    lists().setReply("statusmessage", newsList({"One", "Three"}));
    reactivate();
    EXPECT_TRUE(alertTitles().empty());
    auto before = stored();
    ASSERT_EQ(before.size(), 2u);

    lists().setReply("statusmessage", newsList({"One", "Two"}));
    reactivate();
    auto after = stored();
    ASSERT_EQ(after.size(), 2u);
    // The same object ID shows that the record stayed in place. Deleting and adding it again would
    // lose its seen mark and alert it a second time.
    EXPECT_EQ(after.at("One")->objectID(), before.at("One")->objectID()) << "kept";
    EXPECT_TRUE(after.contains("Two")) << "added";
    EXPECT_FALSE(after.contains("Three")) << "deleted";
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Two"});
    // The badge counts the stored messages, not the unread ones: two are stored, though only "Two"
    // was alerted.
    EXPECT_EQ(messagesBadge(), "2");
    // The alert for "Two" is still open here, so messages are marked seen when they are shown, not
    // when they are dismissed.
    EXPECT_TRUE(StorageManager::sharedStorageManager().unreadActualMessages().empty()) << "all marked seen";
    dismissAlerts();

    // A well-formed list without entries is a valid reply and deletes everything, unlike the
    // unusable replies in the next case.
    lists().setReply("statusmessage", newsList({}));
    reactivate();
    EXPECT_TRUE(stored().empty()) << "an empty list clears";
    EXPECT_EQ(messagesBadge(), "hidden");
    EXPECT_TRUE(alertTitles().empty());
}

// An error page, a reply that is no message list, a refused login or a dropped connection keeps the
// stored messages, their seen marks and the menu's badge; a slow reply still arrives.
TEST_F(TabletLaunchTest, AnUnusableOrFailedReplyChangesNeitherTheMessagesNorTheMenu)
{
    launch(newsList({"One", "Two"}));
    dismissAlerts();
    auto before = stored();
    ASSERT_EQ(messagesBadge(), "2");
    // The cut falls inside the first message: 39 characters of XML declaration, 11 of the list's
    // opening tag, 19 of the message's opening tags and 19 of date make 88, and the last two are
    // the "</" of a closing tag. No title is reached.
    const std::string truncated = newsList({"One"}).substr(0, 90);
    // A case spoils the reply either through a server fault or through another body sent without a
    // fault, such as well-formed XML that is not a message list.
    struct Case {
        const char* what;
        standin::Fault fault;
        std::optional<std::string> body; // another reply body
    } cases[] = {
        {"status 500", {.serverError = true}, std::nullopt},
        {"not XML", {.malformedBody = true}, std::nullopt},
        {"cut off", {.truncatedBody = true}, std::nullopt},
        {"another document", {}, std::string("<shoplist><shop><title>Kiosk</title></shop></shoplist>")},
        {"cut off list", {}, truncated},
        {"refused login", {.refusedLogin = true}, std::nullopt},
        {"dropped", {.offline = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin.server().faults().set(path(), c.fault);
        // Without a body of its own a case answers with a valid empty list. If the program took
        // that for a reply despite the fault, it would delete both messages and the checks below
        // would notice.
        lists().setReply("statusmessage", c.body.value_or(newsList({})));
        // Emptied each round, or the requests of the launch would pass for this round's.
        standin.server().requestLog().clear();
        reactivate();
        // Unchanged messages prove something only if the program really asked.
        EXPECT_FALSE(standin.server().requestLog().forPath(path()).empty()) << "asked";
        auto after = stored();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [title, record] : before)
            EXPECT_EQ(after.at(title)->objectID(), record->objectID()) << title;
        EXPECT_EQ(messagesBadge(), "2");
        EXPECT_TRUE(alertTitles().empty());
        standin.server().faults().clear(path());
    }

    // The same store now gets a good reply, only late: "Two" is deleted and the badge goes from 2
    // to 1, so the failures before it do not block later updates.
    standin.server().faults().set(path(), {.delayMs = 300});
    lists().setReply("statusmessage", newsList({"One"}));
    reactivate();
    EXPECT_EQ(stored().size(), 1u) << "a slow reply is a reply";
    EXPECT_EQ(messagesBadge(), "1");
}

TEST_F(TabletLaunchTest, BecomingActiveAgainWhileARequestRunsStartsNoOther)
{
    // The delay keeps the first request running while the program leaves and returns. launch() is
    // not used because it would wait that request out.
    standin.server().faults().set(path(), {.delayMs = 400});
    lists().setReply("statusmessage", newsList({"One"}));
    delegate = std::make_shared<QXAAppDelegate_iPad>();
    ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Pad);
    window = delegate->window();
    driver = std::make_unique<ui::TestDriver>(window);
    container = delegate->containerViewController();
    auto first = delegate->pendingStatusRequest();
    ASSERT_TRUE(first);
    ui::Application::shared().resignActive();
    ui::Application::shared().becomeActive();
    EXPECT_EQ(delegate->pendingStatusRequest(), first);
    waitForMessages();
    // Lets all remaining traffic end first, so that a second request would already be in the log
    // when it is counted.
    EXPECT_TRUE(testsupport::waitUntilIdle());
    // One request: the login's challenge and its answer.
    EXPECT_EQ(standin.server().requestLog().forPath(path()).size(), 2u);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"One"});
}

} // namespace
