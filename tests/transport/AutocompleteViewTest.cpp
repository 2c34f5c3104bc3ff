// The phone's stop drop-down against the stand-in: when it searches, which stops it offers per
// transport type, its row texts, the chosen stop handed to the screen, replaced and abandoned
// searches, and its failures.

#include "transport/AutocompleteView.h"

#include "core/Utils.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "standin/TravelService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Value;
using standin::TravelService;

// The screen side: notes what the drop-down asks of it.
struct Screen : AutocompleteViewDelegate {
    // The calls in the order they came. Cases clear the list just before the step they check and
    // then compare the whole sequence, so an extra or misplaced call fails too.
    std::vector<std::string> calls;
    std::string type = "train";
    ui::Label noData;
    ui::ActivityIndicatorView loading;
    // Handed out by reference, so what the drop-down writes into the criteria lands here and can
    // be read after a tap.
    TrafficStationSearchCriteria record;

    void showIndicator(bool show) override { calls.push_back(show ? "busy" : "idle"); }
    void noInternet() override { calls.push_back("noInternet"); }
    // The id is read at the moment of the call, so the entry also shows that the record was filled
    // before the screen was asked to search.
    void getTravel() override { calls.push_back("getTravel " + record.stopId); }
    std::string trafficType() const override { return type; }
    ui::Label* noDataLabel() override { return &noData; }
    ui::ActivityIndicatorView* loadingIndicator() override { return &loading; }
    TrafficStationSearchCriteria& trafficSearchCriteria() override { return record; }
};

class AutocompleteViewTest : public ::testing::Test {
public:
    AutocompleteViewTest()
    {
        window->addSubview(view);
        window->makeKeyAndVisible();
        view->setMDelegate(&screen);
        setType("train");
    }
    // This body runs before the members are destroyed, so the setting is deleted while the case's
    // own data folder is still in place.
    ~AutocompleteViewTest() override
    {
        foundation::Reachability::setForcedOffline(false);
        Utils::deleteSettings("TrafficCurrentKey");
    }

    // Sets the type in both places that hold it, the screen's answer and the stored setting, so
    // the two cannot disagree within a case.
    void setType(const char* type)
    {
        screen.type = type;
        Utils::setSettings("TrafficCurrentKey", Value(type));
    }
    // Types `text` and waits for the search's end.
    void search(const std::string& text)
    {
        view->setSearchString(text);
        // A text too short to search leaves no request, and then there is nothing to wait for.
        if (const auto& request = view->mRequest()) {
            // A failed ASSERT here leaves only this helper: the calling case goes on with its own
            // checks after the time-out is reported.
            ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request->loading(); }, 30));
        }
        // The end of loading is not the end of the work: tasks posted on the loop must also run
        // before a case looks at the list.
        driver.runUntilIdle();
    }
    // Names in the order of the view's data, so comparing them checks the order of the stops as
    // well as the choice.
    std::vector<std::string> offered() const
    {
        std::vector<std::string> names;
        for (const Value& place : view->mData())
            names.push_back(place["Name"].stringValue());
        return names;
    }
    std::size_t searchesSent(const std::string& text)
    {
        return standin.server().requestLog().forPath(std::string(TravelService::PlacesPrefix) + text).size();
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    TravelService& service = standin.server().service<TravelService>();
    Screen screen;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<AutocompleteView> view = AutocompleteView::fromInterfaceFile({0, 100, 320, 300});
    ui::TestDriver driver{window};
};

} // namespace

TEST_F(AutocompleteViewTest, SearchesFromTheThirdLetterAndDropsOtherKindsOfStop)
{
    search("li");
    EXPECT_EQ(view->mRequest(), nullptr);
    EXPECT_EQ(searchesSent("li"), 0u);
    EXPECT_TRUE(screen.calls.empty());

    struct Case {
        const char* type;
        std::vector<std::string> offered;
    } cases[] = {
        {"train", {"Lillestrøm", "Lillestrøm togstasjon", "Lillesand", "Lillehammer skysstasjon"}},
        {"bus", {"Lillestrøm", "Lillesand", "Lillehammer skysstasjon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setType(c.type);
        screen.calls.clear();
        search("lil");
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(screen.calls, (std::vector<std::string>{"busy", "idle"}));
        EXPECT_FALSE(view->isHidden());
    }
    EXPECT_EQ(searchesSent("lil"), 2u);

    // Words of the drop lists in any case and inside longer words; "#" too.
    struct Drop {
        const char* name;
        const char* type;
        bool dropped;
    } drops[] = {{"Lilleaker T-BANE", "train", true}, {"Lilleaker T-bane", "bus", true}, {"Lillestrøm togstasjon", "bus", true},
                 {"Lillestrøm togstasjon", "train", false}, {"Oslo bussterminal", "train", true},
                 {"Oslo bussterminal", "bus", false}, {"Brattmo #2", "bus", true}, {"Storo Trikk", "train", true},
                 {"Nesodden ferge", "bus", true}, {"Oslo S", "train", false}};
    // Asks the rule directly, without a search. The words depend on the type: "togstasjon" is
    // dropped for bus and kept for train, "bussterminal" the other way round, while "T-bane" is
    // dropped for both.
    for (const Drop& d : drops)
        EXPECT_EQ(AutocompleteView::isDropped(d.name, d.type), d.dropped) << d.name << " " << d.type;
}

// A row is the typed text followed by the rest of the name, so the user's own capitals stay: "LIL"
// and "lesand" give "LILlesand". The match ignores case beyond ASCII too, as "øst" against
// "Østerås" shows, and an empty district adds no brackets.
TEST_F(AutocompleteViewTest, RowsContinueTheTypedTextOnlyWhenTheNameBeginsWithIt)
{
    struct Case {
        const char* name;
        const char* district;
        const char* typed;
        const char* row;
    } cases[] = {
        {"Lillesand", "", "LIL", "LILlesand"},
        {"Lillesand", "", "sand", "Lillesand"}, // a middle match shows the whole name
        {"Lillestrøm", "Lillestrøm", "strøm", "Lillestrøm(Lillestrøm)"},
        {"Oslo S", "Oslo", "oslo s", "oslo s(Oslo)"},
        {"Østerås", "Bærum", "øst", "østerås(Bærum)"},
        {"Ås", "", "ÅS", "ÅS"},
    };
    for (const Case& c : cases) {
        const auto texts = AutocompleteView::rowTexts(c.name, c.district, c.typed);
        EXPECT_EQ(texts.typed + texts.rest, c.row) << c.name << " / " << c.typed;
    }

    // The rows as the list shows them, the typed label's width fitted to its text.
    struct Shown {
        const char* typed;
        std::vector<std::string> rows;
    } searches[] = {
        {"lil", {"lillestrøm(Lillestrøm)", "lillestrøm togstasjon(Lillestrøm)", "lillesand", "lillehammer skysstasjon(Lillehammer)"}},
        {"oslo", {"oslo S(Oslo)", "Skøyen/Oslo vest(Oslo)"}},
    };
    for (const Shown& shown : searches) {
        SCOPED_TRACE(shown.typed);
        search(shown.typed);
        // Cells and label frames are read straight away, so the layout is done now instead of
        // being left to a later pass.
        view->mTable()->layoutIfNeeded();
        std::vector<std::string> rows;
        for (int row = 0; row < int(shown.rows.size()); ++row) {
            auto cell = view->mTable()->cellForRowAtIndexPath({0, row});
            ASSERT_TRUE(cell);
            std::string text;
            for (const std::string& part : driver.texts(cell.get()))
                text += part;
            rows.push_back(text);
            // Tag 1 is the label with the typed part, tag 2 the one with the rest.
            auto* typed = dynamic_cast<ui::Label*>(cell->viewWithTag(1));
            auto* rest = dynamic_cast<ui::Label*>(cell->viewWithTag(2));
            ASSERT_TRUE(typed && rest);
            EXPECT_DOUBLE_EQ(typed->frame().size.width, ui::TextMeasure::sizeWithFont(typed->text(), typed->font()).width);
            // The rest starts exactly where the fitted typed label ends, so "lil" and "lestrøm"
            // read as one word without a gap or an overlap.
            EXPECT_DOUBLE_EQ(rest->frame().origin.x, typed->frame().maxX());
        }
        EXPECT_EQ(rows, shown.rows);
    }
}

TEST_F(AutocompleteViewTest, ChoosingAStopFillsTheScreensRecordAndSearches)
{
    search("oslo");
    ASSERT_EQ(offered(), (std::vector<std::string>{"Oslo S", "Skøyen/Oslo vest"}));
    // Drops the "busy" and "idle" of the search above, so the list holds only what the tap causes.
    screen.calls.clear();
    view->mTable()->layoutIfNeeded();
    auto row = view->mTable()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(*row));
    driver.runUntilIdle();
    EXPECT_EQ(screen.record.stopId, "3010011");
    EXPECT_EQ(screen.record.stopName, "Oslo S");
    EXPECT_EQ(screen.record.stopDistrict, "Oslo");
    // A single call means that the tap starts no further stop search, and its id shows that the
    // record was complete by then.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"getTravel 3010011"});

    // An id may be a whole number, a floating one, a string or null. The floating 3010011.0 must
    // come out without decimals, and null gives an empty text.
    struct Case {
        Value id;
        const char* text;
    } ids[] = {{Value(3010011), "3010011"}, {Value(3010011.0), "3010011"}, {Value("3010011"), "3010011"}, {Value(), ""}};
    for (const Case& c : ids)
        EXPECT_EQ(AutocompleteView::stopIdText(c.id), c.text);
}

TEST_F(AutocompleteViewTest, AReplacedSearchIsCancelledAndAFreedViewHearsNothing)
{
    // The delay keeps a "lil" request under way long enough to be replaced, and later to be
    // abandoned, before its answer comes.
    standin.server().faults().set("/travel/place/getplaces/lil", standin::Fault{.delayMs = 300});
    view->setSearchString("lil");
    // A reference of the case's own, so the request can still be examined once the view has let go
    // of it.
    TrafficRequestRef first = view->mRequest();
    search("osl");
    EXPECT_FALSE(first->loading());
    // Without a delegate, a late answer to the first search has nobody to tell and cannot
    // overwrite the stops of the second.
    EXPECT_EQ(first->mDelegate(), nullptr);
    EXPECT_EQ(offered(), (std::vector<std::string>{"Oslo S", "Skøyen/Oslo vest"}));

    view->setSearchString("lil");
    TrafficRequestRef pending = view->mRequest();
    // The window holds the view as well, so it must leave its superview before the reset below can
    // free it.
    view->removeFromSuperview();
    view.reset();
    EXPECT_FALSE(pending->loading());
    EXPECT_EQ(pending->mDelegate(), nullptr);
    // Clears the calls made while the view was alive; whatever turns up after the loop has run
    // would come from the freed view's request.
    screen.calls.clear();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(AutocompleteViewTest, NoStopsFailuresAndNoConnectionHideTheList)
{
    struct Case {
        const char* name;
        std::function<void(AutocompleteViewTest&)> shape;
        const char* text;
    } cases[] = {
        {"every stop dropped", {}, "bane"},
        {"no stop at all", {}, "zzz"},
        {"[]", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::Body, "[]"); }, "lil"},
        {"500", [](auto& t) { t.standin.server().faults().set("/travel/*", standin::Fault{.serverError = true}); }, "lil"},
        {"404", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::NotFound); }, "lil"},
        {"not JSON", [](auto& t) { t.service.setReply(TravelService::Endpoint::Places, TravelService::Reply::Html); }, "lil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the reply or fault the previous case set, so each case fails in its own way
        // only.
        standin.server().reset();
        if (c.shape)
            c.shape(*this);
        // The case before left the list hidden and the message set. Both are undone here, or the
        // checks below could pass without the search doing anything.
        view->setHidden(false);
        screen.noData.setText("");
        search(c.text);
        EXPECT_TRUE(view->isHidden());
        EXPECT_TRUE(view->mData().empty());
        // The user reads the same message whether the stops were all dropped, the list was empty
        // or the service failed.
        EXPECT_EQ(screen.noData.text(), "No trips or stops found.");
    }

    standin.server().reset();
    foundation::Reachability::setForcedOffline(true);
    view->setHidden(false);
    screen.calls.clear();
    search("drammen");
    // Without a connection the sequence ends in "noInternet", with no "idle" after it.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"busy", "noInternet"}));
    EXPECT_TRUE(view->isHidden());
    // This text is searched nowhere else in the case, so a count of zero shows that the offline
    // search sent nothing.
    EXPECT_EQ(searchesSent("drammen"), 0u);
}
