// The duty-free product search over the stand-in's catalogue: typing with its pause, the usage
// event, paging at 25 with failed and empty pages, a new search while a page runs (the page's
// reply coming before or after the search's), replies that give the empty state, the cleared text,
// and a result's shopping-list toggle.
#include "shopping/ProductSearchViewController.h"

#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeRecords.h"

#include "core/AppSetup.h"
#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "standin/DutyFreeService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using standin::DutyFreeService;

TEST(ProductSearchRules, RowHeightIsTheWrappedNamePlus160)
{
    uitest::pinFonts();
    const double none = ProductSearchViewController::rowHeightForName("");
    const double one = ProductSearchViewController::rowHeightForName("Gin");
    const double three = ProductSearchViewController::rowHeightForName("Single Malt Whisky Twelve Years Old");
    EXPECT_EQ(none, 160);
    EXPECT_GT(one, 160);
    EXPECT_GT(three, one + 17) << "a name wrapped at 120 pt takes more lines";
}

namespace {

class ProductSearchTest : public testsupport::ScreenTest {
protected:
    ProductSearchTest() { foundation::RunLoop::main(); }

    void SetUp() override
    {
        // The settings are shared by the whole process; this value is what TearDown puts back.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.url("/dutyfree");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        uitest::pinFonts();
        root = std::make_shared<ui::ViewController>();
        navigation = showInNavigation(root);

        // Registers the maker that openSearch uses to build the screen, so it has to come first.
        // TearDown removes it again.
        registerProductSearch();
        DutyFreeNavigation::openSearch(*root, "5110", 1);
        // Lets the push finish before the top of the navigation stack is taken as the search
        // screen.
        driver.advance(0.5);
        // Null if something else is on top. The first test asserts it; the others use the pointer
        // directly.
        screen = dynamic_cast<ProductSearchViewController*>(navigation->viewControllers().back().get());
    }

    void TearDown() override
    {
        // The screen is taken down first, while the maker and the service address it was opened
        // with are still in place.
        ScreenTest::TearDown();
        DutyFreeNavigation::setSearchMaker({});
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    void settle()
    {
        // Waits for outstanding work first and then runs what the answers have queued. Being an
        // ASSERT in a helper, a timeout marks the test as failed but does not stop its body.
        ASSERT_TRUE(testsupport::waitUntilIdle());
        driver.runUntilIdle();
    }
    // Types the text and lets the pause pass, so the search runs and answers.
    void searchFor(std::string_view text)
    {
        // Empties the field, so the new text is not appended to the old. Deleting leaves a search
        // for the last remaining letter scheduled, but typing at once replaces it, so a single
        // request goes out for the new text.
        driver.deleteBackward(int(screen->customSearchBarView->text().size()));
        ASSERT_TRUE(driver.type(text));
        settle();
        // A slow reply (the oversize one on a busy machine) may still be under way.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->mLoading->isAnimating(); }, 30));
        driver.runUntilIdle();
    }
    // Scrolls from the top to the end of the list without running the loop.
    void scrollToEnd()
    {
        auto& table = *screen->mTable;
        // Brings the content size up to date with the rows just loaded; the offset worked out
        // below depends on it.
        table.layoutIfNeeded();
        // Going to the top first makes the next line a real movement even if the list is already
        // at its end, as it is when a failed page is asked for again.
        table.setContentOffset({0, 0});
        // With rows totalling 4500 in a table 500 high this scrolls to 4000. A list shorter than
        // the table gives a negative difference, which is held at 0.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    }
    std::vector<standin::RecordedRequest> searches()
    {
        return standin.server().requestLog().forPath(DutyFreeService::SearchPath);
    }
    // Query, page size and page number of each search request.
    std::vector<std::string> asked()
    {
        // A missing parameter appears as "-", which keeps it apart from one sent empty.
        std::vector<std::string> out;
        for (auto& request : searches())
            out.push_back(request.param("query").value_or("-") + " " + request.param("pagesize").value_or("-") + " "
                          + request.param("pagenumber").value_or("-"));
        return out;
    }
    void waitForSearches(std::size_t count)
    {
        // The stand-in reads its fault switches before it logs the request.
        ASSERT_TRUE(testsupport::waitUntil([&] { return searches().size() >= count; }, "the search request"));
    }
    std::vector<std::string> loggedSearchEvents() const
    {
        // If the log does not exist yet, the loop reads no line and the list is empty, which is
        // what a check made before the first search relies on.
        std::ifstream events(services::Analytics::logFile());
        std::vector<std::string> out;
        for (std::string line; std::getline(events, line);) {
            if (line.find("DUTY_FREE_SEARCH") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }
    // Every result's name contains the text (any case).
    bool allMatch(std::string text) const
    {
        auto lower = [](std::string s) {
            for (auto& c : s)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        for (auto& product : screen->productsArray()) {
            if (lower(product["name"].stringValue()).find(lower(text)) == std::string::npos)
                return false;
        }
        // An empty list does not count as a match; otherwise the check would pass with no results
        // at all.
        return !screen->productsArray().empty();
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    foundation::Value previousUserDefined;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    // Not owned: the navigation stack holds the screen, so the pointer must not be used once the
    // screen has been popped.
    ProductSearchViewController* screen = nullptr;
};

} // namespace

// Follows one search from the first letter to the last page. The four letters may cause just one
// event and one first request, and the pages after it come from scrolling alone.
TEST_F(ProductSearchTest, FourLettersRunOneSearchAfterThePauseAndPageToTheEnd)
{
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->storeID(), "5110");
    EXPECT_EQ(screen->storeType(), 1);
    EXPECT_EQ(screen->customSearchBarView->placeholder(), "Search products");

    // The first reply is held back, so the spinner is seen before it ends on a quick machine too.
    standin.server().faults().set(DutyFreeService::SearchPath, {.delayMs = 500});
    for (char letter : std::string("malt")) {
        ASSERT_TRUE(driver.type(std::string(1, letter))) << "the search field has the keyboard at once";
        driver.advance(0.3);
    }
    // Each letter restarts the pause. After the loop 1.2 s have passed since the first letter but
    // 0.3 s since the last, so this makes 0.59 s, just short of 0.6, and the next step makes 0.61
    // s.
    driver.advance(0.29);
    EXPECT_TRUE(loggedSearchEvents().empty()) << "still typing";
    EXPECT_FALSE(screen->mLoading->isAnimating());
    driver.advance(0.02);
    EXPECT_TRUE(screen->mLoading->isAnimating()) << "0.6 s after the last letter";
    waitForSearches(1);
    // The first request has been logged, so it has already taken its delay; the pages that follow
    // are answered without one.
    standin.server().faults().clear(DutyFreeService::SearchPath);
    settle();
    auto events = loggedSearchEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"SEARCH_TERM\":\"malt\""), std::string::npos) << events[0];
    EXPECT_EQ(screen->productsArray().size(), 25u);
    EXPECT_TRUE(screen->moreItemsAvailable());
    EXPECT_FALSE(screen->mTable->isHidden());
    EXPECT_TRUE(screen->noResultLabel->isHidden());

    // 78 results: pages 1 to 3 of 25, each once, then nothing more.
    for (int i = 0; i < 4; ++i) {
        // The 78 results fill three pages of 25 and leave 3 for page 3. Three scrolls fetch pages
        // 1 to 3, and the fourth has to ask for nothing, because the short page ended the paging.
        scrollToEnd();
        settle();
    }
    EXPECT_EQ(asked(), (std::vector<std::string>{"malt 25 0", "malt 25 1", "malt 25 2", "malt 25 3"}));
    ASSERT_EQ(screen->productsArray().size(), 78u);
    std::set<std::string> codes;
    for (auto& product : screen->productsArray())
        codes.insert(DutyFreeRecords::code(product).value_or(""));
    // A set drops duplicates, so a repeated page would lower the count. Products without a code
    // would all fall together as "" and lower it too.
    EXPECT_EQ(codes.size(), 78u) << "no page repeated or skipped";
    EXPECT_FALSE(screen->moreItemsAvailable());
    EXPECT_EQ(screen->currentPage(), 3);
    EXPECT_EQ(screen->mTable->numberOfRowsInSection(0), 78);
}

// Each row loads a good first page, breaks the second, scrolls, then repairs the service and
// scrolls again. A failure must leave the paging open for another attempt, while a valid empty
// page closes it.
TEST_F(ProductSearchTest, AFailedPageIsAskedAgainAndAnEmptyPageEndsThePaging)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        bool retried; // a later scroll asks the page again
    };
    auto& service = standin.server().service<DutyFreeService>();
    std::vector<Case> cases{
        {"500", [&] { standin.server().faults().set(DutyFreeService::SearchPath, {.serverError = true}); }, true},
        {"dropped", [&] { standin.server().faults().set(DutyFreeService::SearchPath, {.offline = true}); }, true},
        {"HTML", [&] { service.setReply(DutyFreeService::SearchPath, DutyFreeService::Reply::Html); }, true},
        {"empty", [&] { service.setReply(DutyFreeService::SearchPath, DutyFreeService::Reply::EmptyArray); }, false},
    };
    for (auto& c : cases) {
        // Faults and reply shapes are separate switches, so both are reset; one left from the row
        // before would spoil the first page of this one.
        standin.server().faults().clearAll();
        service.reset();
        standin.server().requestLog().clear();
        // 30 results: a page of 25 and one of 5; the text travels whole on every page.
        searchFor("face & body");
        ASSERT_EQ(screen->productsArray().size(), 25u) << c.name;
        c.fault();
        scrollToEnd();
        settle();
        EXPECT_EQ(screen->productsArray().size(), 25u) << c.name;
        // The running flag has to be off again after a failure as well, or the later scroll could
        // not ask for the page.
        EXPECT_FALSE(screen->startPagination()) << c.name;
        EXPECT_FALSE(screen->mLoadingCells->isAnimating()) << c.name;
        EXPECT_EQ(screen->moreItemsAvailable(), c.retried) << c.name;

        standin.server().faults().clearAll();
        service.reset();
        scrollToEnd();
        settle();
        EXPECT_EQ(screen->productsArray().size(), c.retried ? 30u : 25u) << c.name;
        std::vector<std::string> expected{"face & body 25 0", "face & body 25 1"};
        // The repeated request has page number 1 again. Had the failure advanced the number,
        // results 26 to 30 would be skipped.
        if (c.retried)
            expected.push_back("face & body 25 1");
        EXPECT_EQ(asked(), expected) << c.name;
    }
}

// A page of the old text is still on its way when a new search starts. Its results must not be
// added to the new list, and it must not change the new paging, whether it arrives before the
// search's reply or after it.
TEST_F(ProductSearchTest, ANewSearchDuringAPageCountsAloneWhicheverAnswersFirst)
{
    struct Case {
        const char* name;
        int pageDelayMs, searchDelayMs;
    };
    // With equal delays the page, asked for earlier, answers first. With 600 ms against 0 the
    // search overtakes it.
    for (auto c : {Case{"page answers first", 300, 300}, Case{"search answers first", 600, 0}}) {
        standin.server().faults().clearAll();
        standin.server().requestLog().clear();
        searchFor("malt");
        ASSERT_EQ(screen->productsArray().size(), 25u) << c.name;

        standin.server().faults().set(DutyFreeService::SearchPath, {.delayMs = c.pageDelayMs});
        scrollToEnd();
        ASSERT_TRUE(screen->startPagination()) << c.name;
        waitForSearches(2);
        // Set only once the page's request is in the log, so the page keeps its own delay and this
        // one applies to the search alone.
        standin.server().faults().set(DutyFreeService::SearchPath, {.delayMs = c.searchDelayMs});
        driver.deleteBackward(4);
        ASSERT_TRUE(driver.type("cognac"));
        // Lets the typing pause run out, so the new search starts while the page's reply is still
        // outstanding.
        driver.advance(0.6);
        EXPECT_FALSE(screen->startPagination()) << c.name << ": the new search resets the paging";
        settle();

        // Cognac: 60 results, its first page of 25 alone, and its own paging from page 0.
        EXPECT_EQ(screen->productsArray().size(), 25u) << c.name;
        EXPECT_TRUE(allMatch("cognac")) << c.name;
        EXPECT_EQ(screen->currentPage(), 0) << c.name;
        EXPECT_TRUE(screen->moreItemsAvailable()) << c.name;
        EXPECT_FALSE(screen->mLoadingCells->isAnimating()) << c.name;
        EXPECT_FALSE(screen->mLoading->isAnimating()) << c.name;
        EXPECT_EQ(screen->mTable->numberOfRowsInSection(0), 25) << c.name;

        standin.server().faults().clearAll();
        scrollToEnd();
        settle();
        EXPECT_EQ(screen->productsArray().size(), 50u) << c.name;
        // The last entry shows that the new text pages from its own count: had the old page raised
        // the page number, 2 would be asked here instead of 1.
        EXPECT_EQ(asked(), (std::vector<std::string>{"malt 25 0", "malt 25 1", "cognac 25 0", "cognac 25 1"}))
            << c.name;
    }
}

TEST_F(ProductSearchTest, RepliesThatAreNoResultsGiveTheEmptyState)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    auto& service = standin.server().service<DutyFreeService>();
    auto reply = [&](DutyFreeService::Reply shape) {
        // The service is captured by reference and the shape by value, because the shape is a
        // parameter that is gone by the time the returned function runs.
        return [&service, shape] { service.setReply(DutyFreeService::SearchPath, shape); };
    };
    std::vector<Case> cases{
        {"wrong types", reply(DutyFreeService::Reply::WrongTypes)},
        {"HTML", reply(DutyFreeService::Reply::Html)},
        {"[]", reply(DutyFreeService::Reply::EmptyArray)},
        {"404 JSON", reply(DutyFreeService::Reply::NotFound)},
        {"deep nesting", reply(DutyFreeService::Reply::DeepNesting)},
        {"oversize", reply(DutyFreeService::Reply::Oversize)},
        {"500", [&] { standin.server().faults().set(DutyFreeService::SearchPath, {.serverError = true}); }},
        {"dropped", [&] { standin.server().faults().set(DutyFreeService::SearchPath, {.offline = true}); }},
        {"no match", [] {}},
    };
    for (auto& c : cases) {
        standin.server().faults().clearAll();
        service.reset();
        // Each row starts from a list with results, so the empty list checked below is a change
        // made by the bad reply and not the state the screen opened in.
        searchFor("gin");
        ASSERT_FALSE(screen->productsArray().empty()) << c.name;
        c.fault();
        // "rum" does have results in the catalogue, so only the bad reply can empty the list. The
        // row without a fault needs a text that matches nothing. The name is made a std::string
        // because comparing two char pointers would compare addresses.
        searchFor(std::string(c.name) == "no match" ? "no such thing" : "rum");
        EXPECT_TRUE(screen->productsArray().empty()) << c.name << ": the earlier text's results are gone";
        EXPECT_EQ(screen->mTable->numberOfSections(), 0) << c.name;
        EXPECT_FALSE(screen->moreItemsAvailable()) << c.name;
        EXPECT_FALSE(screen->mLoading->isAnimating()) << c.name;
        EXPECT_FALSE(screen->noResultLabel->isHidden()) << c.name;
        EXPECT_EQ(screen->noResultLabel->text(), "No products found") << c.name;
    }
}

TEST_F(ProductSearchTest, ClearedTextHidesTheListAndTheScheduledSearchStillRuns)
{
    ASSERT_TRUE(driver.type("rum"));
    driver.advance(0.2);
    // Passes through "ru" and "r" to the empty text. The empty text hides the list but schedules
    // nothing and cancels nothing, so the search for "r" still runs when the pause ends.
    driver.deleteBackward(3);
    EXPECT_TRUE(screen->mTable->isHidden());
    settle();
    EXPECT_EQ(asked(), (std::vector<std::string>{"r 25 0"})) << "the last text before it was emptied";
    EXPECT_FALSE(screen->productsArray().empty()) << "into the hidden list";
    EXPECT_TRUE(screen->mTable->isHidden());

    ASSERT_TRUE(driver.type("rum"));
    settle();
    EXPECT_FALSE(screen->mTable->isHidden());
    EXPECT_TRUE(screen->customSearchBarShouldClear(screen->customSearchBarView.get()));
    EXPECT_TRUE(screen->mTable->isHidden());
    EXPECT_TRUE(screen->noResultLabel->isHidden());

    ASSERT_TRUE(screen->customSearchBarView->cancelButton());
    EXPECT_TRUE(driver.tap(*screen->customSearchBarView->cancelButton()));
    // Lets the pop finish. From here on the screen may be gone, so the check looks at the
    // navigation stack alone.
    driver.advance(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "cancel goes back";
}

// The same product state is reached from two places: the note button in a result's row and the
// favourite button on the detail screen. Both work on the shared storage, which is why the counts
// are compared with the one taken at the start.
TEST_F(ProductSearchTest, AResultTogglesOnTheListAndOpensItsDetail)
{
    auto& storage = StorageManager::sharedStorageManager();
    const auto before = storage.countProducts();
    searchFor("rum");
    ASSERT_EQ(screen->productsArray().size(), 4u);
    // Rows get their cells during layout, so without this there might be no cell to fetch at this
    // position.
    screen->mTable->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(screen->mTable->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->shopNameLabel->text(), "DUTY FREE, DEPARTURE");
    EXPECT_TRUE(driver.tap(*cell->note)) << "the note button reaches the screen up the chain";
    EXPECT_TRUE(cell->note->isSelected());
    EXPECT_EQ(storage.countProducts(), before + 1);
    auto list = storage.getShoppingList("5110");
    ASSERT_TRUE(list && !list->empty());
    // The list keeps the product as JSON text, so it is parsed again to compare its code with that
    // of the second result.
    auto json = foundation::JSONSerialization::JSONObjectWithData(list->back()->value("json").stringValue());
    ASSERT_TRUE(json);
    EXPECT_EQ(DutyFreeRecords::code(*json), DutyFreeRecords::code(screen->productsArray()[1]));
    EXPECT_TRUE(driver.tap(*cell->note));
    EXPECT_EQ(storage.countProducts(), before);

    screen->didSelectRowAtIndexPath(*screen->mTable, {0, 2});
    settle();
    auto* detail = dynamic_cast<DutyFreeProductInformationViewController*>(navigation->viewControllers().back().get());
    ASSERT_TRUE(detail && detail->product());
    EXPECT_EQ(detail->storeType(), 1);
    EXPECT_TRUE(driver.tap(*detail->favButton));
    navigation->popViewController(false);
    settle();
    screen->mTable->layoutIfNeeded();
    // Fetched anew, since the list was reloaded and the cell held from before may no longer belong
    // to this row.
    cell = std::dynamic_pointer_cast<DutyFreeProductCell>(screen->mTable->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->note->isSelected()) << "the list reloads when the screen comes back";
}
