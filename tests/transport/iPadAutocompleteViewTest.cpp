// The tablet's stop drop-down in the tablet travel view, against the stand-in: when it searches and
// what it logs, which stops it offers per type, its rows, its no-result, failure and offline
// messages in the travel view, replaced and abandoned searches, and a chosen stop.

#include "transport/iPadAutocompleteView.h"

#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "standin/TravelService.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/iPadTrafficView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using foundation::Value;
using standin::TravelService;

const std::string OsloS = std::to_string(TravelService::OsloStopId);

// Puts the tablet travel view in a window with the drop-down on it. The members are built before
// the constructor body runs, so the travel view is already loaded when the idiom and screen size
// are set there. Those two and the current type outlive a test, which is why the destructor sets
// the first two back to the phone's and deletes the third.
class iPadAutocompleteViewTest : public ::testing::Test {
public:
    iPadAutocompleteViewTest()
    {
        uitest::pinFonts();
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::setScreenInfo(ui::Screen::TabletSize.height, true);
        window->addSubview(traffic);
        traffic->setFrame({{0, 100}, iPadTrafficView::LayoutSize});
        // The drop-down the travel view's layout holds, or one in its place while the layout has none.
        drop = std::dynamic_pointer_cast<iPadAutocompleteView>(traffic->viewAutocomplete);
        if (!drop)
            drop = traffic->addSubview(iPadAutocompleteView::make(traffic->viewRoutes->frame()));
        // Done for a drop-down from the layout as well as for one made here, since the tests read
        // its busy sign and its messages from the travel view.
        drop->setParent(traffic.get());
        drop->setHidden(false);
        window->makeKeyAndVisible();
        // Comes last because it also writes to the drop-down, which has to exist by then. A test
        // that sets no type of its own therefore runs as train.
        setType("train");
    }
    ~iPadAutocompleteViewTest() override
    {
        foundation::Reachability::setForcedOffline(false);
        drop.reset();
        traffic->removeFromSuperview();
        driver.runUntilIdle();
        Utils::deleteSettings("TrafficCurrentKey");
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
    }

    // Keeps the stored type and the drop-down's own flag in step: "train" stores that word and
    // passes true, "bus" stores "bus" and passes false. Changing one without the other would leave
    // the two disagreeing about which stops to offer.
    void setType(const char* type)
    {
        Utils::setSettings("TrafficCurrentKey", Value(type));
        drop->setTrain(std::string(type) == "train");
    }
    // Hands the drop-down `text` and waits for its search to end.
    void search(std::optional<std::string> text)
    {
        // A search that failed before leaves the drop-down hidden, so it is shown again here. A
        // test that then finds it hidden knows that this search did it.
        drop->setHidden(false);
        drop->setStringSearch(std::move(text));
        waitForSearch();
    }
    // Takes its own reference to the request, because the drop-down lets go of its one when the
    // reply comes and the condition still has to read loading(). With no request out it just lets
    // the loop run dry. A timeout after 30 seconds fails the test but returns from this helper
    // only, so the caller's later lines still run.
    void waitForSearch()
    {
        if (TrafficRequestRef request = drop->requestSearch()) {
            ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request->loading(); }, 30));
        }
        driver.runUntilIdle();
    }
    // Keeps the order of the list, so comparing with an expected vector checks the order of the
    // stops as well as their names.
    std::vector<std::string> offered() const
    {
        std::vector<std::string> names;
        for (const Value& place : drop->arrayData())
            names.push_back(place["Name"].stringValue());
        return names;
    }
    std::size_t searchesSent(const std::string& text)
    {
        return standin.server().requestLog().forPath(std::string(TravelService::PlacesPrefix) + text).size();
    }
    // The indicator counts as shown while it sits in some view; its hidden flag is not looked at.
    bool indicatorShown() const { return traffic->viewIndicator->superview() != nullptr; }
    // The forced message of the travel view, "" while the tables show.
    std::string message() const { return traffic->labelNoData->isHidden() ? "" : traffic->labelNoData->text(); }
    // A log that has not been written yet reads as "", so a check that an event is absent also
    // holds before the first event.
    static std::string analyticsLog()
    {
        std::stringstream text;
        text << std::ifstream(services::Analytics::logFile()).rdbuf();
        return text.str();
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    // Mid-morning: the day's trips fill a first page, so no search asks for a further one.
    testsupport::ManualClock clock{coretest::homeTime(2026, 12, 17, 10, 7)};
    TravelService& service = standin.server().service<TravelService>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, ui::Screen::TabletSize});
    ui::TestDriver driver{window};
    std::shared_ptr<iPadTrafficView> traffic = iPadTrafficView::loadFromNib();
    std::shared_ptr<iPadAutocompleteView> drop;
};

} // namespace

TEST_F(iPadAutocompleteViewTest, SearchesFromTheThirdCharacterLogsItAndDropsOtherKindsOfStop)
{
    // Two characters, and then no text at all: neither may leave a request behind or show the busy
    // sign.
    for (std::optional<std::string> text : {std::optional<std::string>("li"), std::optional<std::string>()}) {
        search(text);
        EXPECT_EQ(drop->requestSearch(), nullptr);
        EXPECT_FALSE(indicatorShown());
    }
    EXPECT_EQ(searchesSent("li"), 0u);
    // This text is part of both the train and the bus event name, so one look covers the two.
    EXPECT_EQ(analyticsLog().find("STATION_SEARCH"), std::string::npos);

    struct Case {
        const char* type;
        const char* event;
        std::vector<std::string> offered;
    } cases[] = {
        {"train", R"("event":"TRAIN_STATION_SEARCH","parameters":{"SEARCH_TERM":"lil"})",
         {"Lillestrøm", "Lillestrøm togstasjon", "Lillesand", "Lillehammer skysstasjon"}},
        {"bus", R"("event":"BUS_STATION_SEARCH","parameters":{"SEARCH_TERM":"lil"})",
         {"Lillestrøm", "Lillesand", "Lillehammer skysstasjon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setType(c.type);
        // Puts up a message first; otherwise the check that a new search clears it would pass
        // without proving anything.
        traffic->showNoDataText("an old message", true);
        // Called directly and not through search(), which would wait for the reply and miss the
        // busy state checked next.
        drop->setStringSearch("lil");
        EXPECT_TRUE(indicatorShown()) << "busy while the stop search runs";
        EXPECT_EQ(message(), "") << "the old message is cleared";
        EXPECT_TRUE(drop->arrayData().empty()) << "the list is emptied for the new search";
        waitForSearch();
        EXPECT_EQ(offered(), c.offered);
        EXPECT_FALSE(indicatorShown());
        EXPECT_FALSE(drop->isHidden());
        EXPECT_EQ(drop->requestSearch(), nullptr) << "released after its reply";
        EXPECT_EQ(drop->tableResults->numberOfRowsInSection(0), int(c.offered.size()));
        EXPECT_NE(analyticsLog().find(c.event), std::string::npos) << analyticsLog();
    }
    // One request for the train case and one for the bus case: the same text is asked for again
    // after the type changes.
    EXPECT_EQ(searchesSent("lil"), 2u);
}

// The rows follow the phone's rules; a name that holds the typed text only in its middle shows whole.
TEST_F(iPadAutocompleteViewTest, RowsShowTheTypedTextThenTheRestOnAClearCell)
{
    // For "lil", row 2 is Lillesand, shown as the typed "lil" followed by "lesand", hence the
    // small first letter. "sand" is not at the start of the name, so the name keeps its own
    // spelling. A district follows in brackets, as in "oslo s(Oslo)"; Lillesand has an empty one
    // and gets no brackets.
    struct Case {
        const char* typed;
        int row;
        const char* shown;
    } cases[] = {
        {"lil", 2, "lillesand"},
        {"sand", 0, "Lillesand"},
        {"oslo s", 0, "oslo s(Oslo)"},
        {"oslo", 1, "Skøyen/Oslo vest(Oslo)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search(c.typed);
        // The table has to be laid out before it can be asked for the cell of a row.
        drop->tableResults->layoutIfNeeded();
        auto cell = drop->tableResults->cellForRowAtIndexPath({0, c.row});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "autocompleteCellIdentifier");
        EXPECT_TRUE(cell->backgroundColor().isClear());
        std::string shown;
        for (const std::string& part : driver.texts(cell.get()))
            shown += part;
        EXPECT_EQ(shown, c.shown);
        auto* typed = dynamic_cast<ui::Label*>(cell->viewWithTag(1));
        auto* rest = dynamic_cast<ui::Label*>(cell->viewWithTag(2));
        ASSERT_TRUE(typed && rest);
        EXPECT_FALSE(rest->isHidden());
        // The second label starts exactly where the first one ends, so that the two read as one
        // name.
        EXPECT_DOUBLE_EQ(rest->frame().origin.x, typed->frame().maxX());
    }
}

TEST_F(iPadAutocompleteViewTest, NoUsableStopFailuresAndNoConnectionHideTheList)
{
    struct Case {
        const char* name;
        std::function<void(iPadAutocompleteViewTest&)> shape;
        const char* text;
    } cases[] = {
        {"every stop dropped", {}, "bane"},
        {"{} reply", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::Body, "{}"); },
         "lil"},
        {"500", [](auto& t) { t.standin.server().faults().set("/travel/*", standin::Fault{.serverError = true}); }, "lil"},
        {"404", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::NotFound); }, "lil"},
        {"not JSON", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::Html); },
         "lil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the reply or fault set by the case before, so that each case fails for its own
        // reason.
        standin.server().reset();
        // Calling an empty std::function would throw, so the first case skips this.
        if (c.shape)
            c.shape(*this);
        search(c.text);
        EXPECT_TRUE(drop->isHidden());
        EXPECT_TRUE(drop->arrayData().empty());
        EXPECT_FALSE(indicatorShown());
        EXPECT_EQ(drop->requestSearch(), nullptr);
        EXPECT_EQ(message(), "No trips or stops found.");
        EXPECT_TRUE(traffic->viewTables->isHidden());
    }

    // Offline: nothing is sent, and a search for an earlier text still under way cannot fill the list.
    standin.server().reset();
    // The delay keeps the "lil" request out long enough for the connection to be cut and the next
    // text to be typed.
    standin.server().faults().set("/travel/place/getplaces/lil", standin::Fault{.delayMs = 300});
    drop->setHidden(false);
    drop->setStringSearch("lil");
    // The test holds on to the request to look at it after the drop-down has given it up.
    TrafficRequestRef earlier = drop->requestSearch();
    ASSERT_TRUE(earlier);
    foundation::Reachability::setForcedOffline(true);
    search("drammen");
    EXPECT_EQ(searchesSent("drammen"), 0u);
    EXPECT_EQ(drop->requestSearch(), nullptr);
    // Without a delegate a late reply to "lil" has nobody to go to.
    EXPECT_EQ(earlier->mDelegate(), nullptr);
    EXPECT_TRUE(drop->isHidden());
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(message(), "No internet connection. Trips cannot be fetched right now.");
}

TEST_F(iPadAutocompleteViewTest, ANewSearchCancelsTheOldOneAndAFreedViewHearsNothing)
{
    standin.server().faults().set("/travel/place/getplaces/lil", standin::Fault{.delayMs = 300});
    drop->setStringSearch("lil");
    TrafficRequestRef first = drop->requestSearch();
    ASSERT_TRUE(first);
    // Typed while the delayed "lil" is still out. The list below holds the stops for "osl" alone,
    // so nothing from the first search got in.
    search("osl");
    EXPECT_FALSE(first->loading());
    EXPECT_EQ(first->mDelegate(), nullptr);
    EXPECT_EQ(offered(), (std::vector<std::string>{"Oslo S", "Skøyen/Oslo vest"}));

    drop->setStringSearch("lil");
    TrafficRequestRef pending = drop->requestSearch();
    ASSERT_TRUE(pending);
    // The travel view's layout may hold it too.
    if (traffic->viewAutocomplete == drop)
        traffic->viewAutocomplete.reset();
    drop->removeFromSuperview();
    // The layout's reference and the superview's are gone by now, so this releases the last one
    // and destroys the view. A reference left anywhere would keep it alive and its request
    // running, and the checks below would fail.
    drop.reset();
    EXPECT_FALSE(pending->loading());
    EXPECT_EQ(pending->mDelegate(), nullptr);
    // Gives a late callback the chance to run; it would reach a view that no longer exists.
    foundation::RunLoop::main().runUntilIdle();
}

// A chosen stop becomes the travel view's stop and replaces a trip search under way.
TEST_F(iPadAutocompleteViewTest, ChoosingAStopWritesItAndSearchesAnew)
{
    // Slow trips: the first stop's search still runs when the second stop is chosen.
    standin.server().faults().set(std::string(TravelService::TravelsPath) + "*", standin::Fault{.delayMs = 1000});
    struct Case {
        const char* typed;
        int row;
        std::string id, name, district;
    } cases[] = {
        {"oslo", 0, OsloS, "Oslo S", "Oslo"},
        {"lil", 2, "4215001", "Lillesand", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search(c.typed);
        drop->tableResults->layoutIfNeeded();
        auto row = drop->tableResults->cellForRowAtIndexPath({0, c.row});
        ASSERT_TRUE(row);
        ASSERT_TRUE(driver.tap(*row));
        EXPECT_EQ(traffic->criteria().stopId, c.id) << "a JSON number as decimal digits";
        EXPECT_EQ(traffic->criteria().stopName, c.name);
        EXPECT_EQ(traffic->criteria().stopDistrict, c.district);
        // Holds in both rounds: the first tap starts a trip search, and after the second tap the
        // new stop's search is the one running.
        EXPECT_TRUE(traffic->isSearching()) << "the second stop replaces the first one's search";
    }
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !traffic->isSearching(); }, 30));
    driver.runUntilIdle();
    std::vector<std::string> asked;
    // Turns each logged trip request into "from>to", with an empty side for a parameter that was
    // not sent.
    for (const auto& request : standin.server().requestLog().forPath(TravelService::TravelsPath))
        asked.push_back(request.param("fromplace").value_or("") + ">" + request.param("toplace").value_or(""));
    // Two stops times two directions. The first stop's requests stay in the log although their
    // search was replaced.
    ASSERT_EQ(asked.size(), 4u) << "both directions for each stop";
    // The second stop is looked for in both directions by content, so the order in which the
    // requests arrived does not matter.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "4215001>2350350"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "2350350>4215001"), asked.end());
    EXPECT_EQ(traffic->labelDestinationToQXA->text(), "Lillesand - QXA");
}
