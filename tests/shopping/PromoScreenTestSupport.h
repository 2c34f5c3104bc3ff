#pragma once
// The promotion screens' test bench: the stand-in (its web site configured for the pictures), a
// store in a temporary folder, a window at the device family's size with a test driver, the
// settings of what this run loaded, and waiting that moves the manual clock (or, on the real
// clock, waits for real).

#include "core/AppSetup.h"
#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Screen.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "shopping/ShopRequest.h"
#include "standin/AirportListService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace promotest {

// Two promotions with pictures of the stand-in: a wide one and a square one.
inline std::string twoPromotions(const char* first = "/pictures/wide.png?a", const char* second = "/pictures/square.png?b")
{
    return std::string("<nicepricelist><niceprice><products>"
                       "<product><title>Stored one</title><imageurl>") + first +
           "</imageurl><niceprice>10</niceprice><price>20</price><storename>Kiosk</storename></product>"
           "<product><title>Stored two</title><imageurl>" + second +
           "</imageurl><price>30</price></product></products></niceprice></nicepricelist>";
}

// The manual clock, or the real one for races between replies, reloads and the grid's layout.
enum class Time { Manual, Real };

class PromoScreenTest : public ::testing::Test {
protected:
    explicit PromoScreenTest(ui::UserInterfaceIdiom idiom = ui::UserInterfaceIdiom::Phone, Time time = Time::Manual)
        : idiom(idiom)
    {
        foundation::RunLoop::main();
        if (time == Time::Manual)
            clock.emplace(foundation::Date::fromTimeIntervalSince1970(1797240600));
    }

    void SetUp() override
    {
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["OperatorWebSiteURL"] = standin.url("/web/operator.html");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        uitest::pinFonts();
        const bool tablet = idiom == ui::UserInterfaceIdiom::Pad;
        ui::Screen::main().setIdiom(idiom);
        Utils::setScreenInfo(tablet ? 1024 : 568, tablet);
        ui::ImageDownloadService::shared().clearMemory();
        foundation::Reachability::setForcedOffline(false);
        setLoaded(0, 0);
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        driver = std::make_unique<ui::TestDriver>(window);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        driver->runUntilIdle();
        foundation::Reachability::setForcedOffline(false);
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(568, false);
    }

    static void setLoaded(long shops, long promotions)
    {
        Utils::setSettingsInt("ShopLoaded", shops);
        Utils::setSettingsInt("PromotionLoaded", promotions);
    }
    void store(const std::string& body)
    {
        ASSERT_TRUE(ShopRequest::storeReply(body, false, ShopRequest::entriesXPath(false)));
    }
    std::size_t storedPromotions()
    {
        return CoreDataUtils::countForEntityNamed("Promotion", StorageManager::sharedStorageManager().managedObjectContext());
    }
    // Transfers of the list (the challenge's unanswered first try not counted).
    std::size_t asked(const char* list)
    {
        auto requests = standin.server().requestLog().forPath(standin::AirportListService::path(list, "en"));
        return std::size_t(std::count_if(requests.begin(), requests.end(),
                                         [](const auto& request) { return request.header("Authorization"); }));
    }
    void show(std::shared_ptr<ui::ViewController> screen)
    {
        window->setRootViewController(std::move(screen));
        driver->runUntilIdle();
    }
    void leave()
    {
        window->setRootViewController(nullptr);
        driver->runUntilIdle();
    }
    // Until the app is idle (replies in, pictures faded in), then laid out.
    void settle()
    {
        ASSERT_TRUE(testsupport::waitUntilIdle());
        driver->runUntilIdle();
    }
    // Turns of the loop (real waiting for the network, the clock moved for timers) until done.
    bool waitFor(const std::function<bool()>& done, int turns = 500)
    {
        return driver->runTurns(done, turns);
    }

    ui::UserInterfaceIdiom idiom;
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    foundation::Value previousUserDefined;
    std::optional<testsupport::ManualClock> clock;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<ui::TestDriver> driver;
};

} // namespace promotest
