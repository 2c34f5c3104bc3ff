// The early-booking screen: the offer link by the first tracked flight (none, an arrival before a
// departure, a departure, fields with a blank or a comma), the stand-in site echoing what it was
// asked, the screen's events, the button's top on a 480-pt screen, and its picture on a phone.

#include "shopping/DawnpassViewController.h"

#include "core/AppSetup.h"
#include "core/CoreDataUtils.h"
#include "core/MyFlight.h"
#include "core/StorageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class DawnpassTest : public testsupport::ScreenTest {
protected:
    DawnpassTest() { foundation::RunLoop::main(); }

    void SetUp() override
    {
        // The configuration is read once a process; this test's stand-in has a port of its own.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["DawnpassSiteURL"] = standin.url("/dawnpass");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        uitest::pinFonts();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    // The direction is "A" for an arrival and "D" for a departure. hoursAhead counts from the
    // manual clock and sets the schedule time.
    struct Tracked {
        const char* number;
        const char* direction;
        const char* airport;
        double hoursAhead;
    };
    // Replaces whatever was tracked before, so the cases of a loop do not add up. A failed
    // truncation ends this helper but not the calling test.
    void track(std::initializer_list<Tracked> flights)
    {
        auto& context = storage.managedObjectContext();
        ASSERT_TRUE(CoreDataUtils::truncateAllForEntityNamed("MyFlight", context));
        for (const Tracked& t : flights) {
            auto flight = std::dynamic_pointer_cast<MyFlight>(context.insert("MyFlight"));
            flight->setFlight_id(t.number);
            flight->setArr_dep(t.direction);
            flight->setAirport(t.airport);
            // The manual clock stands at 14 December 2026, 09:30 UTC, so a flight two hours ahead
            // is scheduled on the 14th. The 20261217 expected in the link can therefore come from
            // this field alone.
            flight->setFlight_date("20261217");
            flight->setSchedule_time(clock.now().addingTimeInterval(t.hoursAhead * 3600));
        }
        storage.saveContext();
    }
    std::shared_ptr<DawnpassViewController> show()
    {
        auto screen = std::make_shared<DawnpassViewController>();
        ScreenHarness::show(screen);
        return screen;
    }
    // Reads the whole event log afresh on each call, so a caller sees what has been logged up to
    // then. A missing or empty log gives an empty string.
    static std::string events()
    {
        std::stringstream text;
        text << std::ifstream(services::Analytics::logFile()).rdbuf();
        return text.str();
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    foundation::Value previousUserDefined;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    StorageManager& storage = StorageManager::sharedStorageManager();
};

} // namespace

TEST_F(DawnpassTest, TheLinkNamesTheFirstTrackedFlightOnlyWhenItIsADeparture)
{
    const std::string base = standin.url("/dawnpass/")
        + "?utm_source=ardane-flights&utm_medium=app&utm_campaign=dawnpass&utm_content=tile";
    // The identifier is number, qxa, airport and date joined by hyphens, in lower case and
    // percent-encoded, so "SK 12" to BGO gives sk%2012-qxa-bgo-20261217. The comma becomes %2C
    // with a capital C, so encoding follows the lower-casing. In the second case the arrival one
    // hour ahead comes first, and the later departure is not used in its place.
    struct Case {
        const char* name;
        std::initializer_list<Tracked> flights;
        std::string expected;
    } cases[] = {
        {"none", {}, base},
        {"arrival then departure", {{"DY 604", "A", "TRD", 1}, {"SK4123", "D", "BGO", 2}}, base},
        {"departure", {{"SK4123", "D", "BGO", 2}, {"DY604", "A", "TRD", 3}},
         base + "&flightLegId=sk4123-qxa-bgo-20261217"},
        {"blank", {{"SK 12", "D", "BGO", 2}}, base + "&flightLegId=sk%2012-qxa-bgo-20261217"},
        {"comma", {{"SK12", "D", "BGO,TOS", 2}}, base + "&flightLegId=sk12-qxa-bgo%2Ctos-20261217"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        track(c.flights);
        EXPECT_EQ(DawnpassViewController::dawnpassLink(), c.expected);
    }
}

TEST_F(DawnpassTest, TheButtonOpensTheSiteWhichSeesTheFlightAndBothEventsAreLogged)
{
    track({{"SK 12", "D", "BGO", 2}});
    auto screen = show();
    EXPECT_NE(events().find("DAWNPASS_SCREEN_OPENED"), std::string::npos);
    // Opening the screen must not log the site event; that one belongs to the tap below.
    EXPECT_EQ(events().find("DAWNPASS_OPENED_SITE"), std::string::npos);

    ASSERT_TRUE(driver.tap(*screen->dawnpassButton));
    EXPECT_NE(events().find("DAWNPASS_OPENED_SITE"), std::string::npos);
    const std::string link = ui::Application::shared().openedURLs().back();
    EXPECT_EQ(link, DawnpassViewController::dawnpassLink());

    // The site gets the identifier back whole.
    auto page = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 400});
    page->loadRequest(foundation::URLRequest(link));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !page->isLoading(); }, 10));
    // The link carries sk%2012, and the page shows the blank again, so encoding and decoding
    // match.
    EXPECT_NE(page->pageText().find("flightLegId = sk 12-qxa-bgo-20261217"), std::string::npos) << page->pageText();
    EXPECT_NE(page->pageText().find("utm_content = tile"), std::string::npos);
}

TEST_F(DawnpassTest, OnA480PointScreenTheButtonMovesUp)
{
    auto screen = show();
    // The top set by the screen's own layout is the reference for the heights that must leave the
    // button alone.
    const double layoutTop = screen->topButtonConstraint();
    EXPECT_EQ(screen->dawnpassButton->frame().origin.y, layoutTop);
    for (auto [height, top] : {std::pair{568.0, layoutTop}, std::pair{1024.0, layoutTop}, std::pair{480.0, 17.0}}) {
        // A new screen for each height, as one already adjusted would carry its moved constraint
        // into the next round.
        auto fresh = show();
        fresh->adjustForScreenHeight(height);
        EXPECT_EQ(fresh->topButtonConstraint(), top) << height;
        EXPECT_EQ(fresh->dawnpassButton->frame().origin.y, top) << height;
        // The label has to stay below the button after the move; a button shifted alone could end
        // up overlapping it.
        EXPECT_GT(fresh->offerLabel->frame().origin.y, fresh->dawnpassButton->frame().maxY()) << height;
    }
}

TEST_F(DawnpassTest, PictureOnAPhone)
{
    show();
    // Lays the window out first, so the picture is taken of final frames.
    window->layoutIfNeeded();
    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", "dawnpass_phone")));
}
