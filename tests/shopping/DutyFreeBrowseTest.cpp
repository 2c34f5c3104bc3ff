// The duty-free browsing screens over the stand-in's catalogue and a real store: the store list,
// name sorting, the alcohol flag, row heights, price lines, and the products list's paging with
// its failures and shopping-list toggles.
#include "shopping/DutyFreeCategoriesViewController.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeProductsViewController.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/DutyFreeSubCategoriesViewController.h"
#include "shopping/StoreType.h"

#include "core/AppSetup.h"
#include "core/TextAdditions.h"
#include "core/StorageManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkInProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/DutyFreeService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/Wait.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using foundation::Value;

namespace {

// Gives a readable list for comparison: "(list)" marks an element that is itself an array, and "-"
// one without a name, so the two special cases can be told apart from ordinary names.
std::vector<std::string> names(const foundation::Array& array)
{
    std::vector<std::string> out;
    for (auto& element : array)
        out.push_back(element.isArray() ? "(list)" : element["name"].stringValue("-"));
    return out;
}

} // namespace

TEST(DutyFreeBrowseRules, SortsByPlainComparisonWithListsAsAlcoholAndNoNameAsEmpty)
{
    // The input mixes cases, a nested list and a dictionary without a name. The sort keys are
    // "cognac", "Whisky", "Alcohol", "" and "Beer". A plain comparison puts capitals before small
    // letters, so "cognac" ends up behind "Whisky".
    foundation::Array array{foundation::Dictionary{{"name", "cognac"}}, foundation::Dictionary{{"name", "Whisky"}},
                            foundation::Array{}, foundation::Dictionary{{"code", "1"}},
                            foundation::Dictionary{{"name", "Beer"}}};
    DutyFreeStoresViewController::sortArrayByName(array);
    // "Alcohol" (the list) sorts before "Beer"; no name sorts as "".
    EXPECT_EQ(names(array), (std::vector<std::string>{"-", "(list)", "Beer", "Whisky", "cognac"}));
}

TEST(DutyFreeBrowseRules, StoreTypesAlcoholCodesAndRowHeights)
{
    // The index path is section, then row. In section 0 the row does not matter and the type is 0.
    // In section 1 rows 0 and 1 give types 1 and 2, and row 2 gives 3, as does the far larger row
    // 7.
    EXPECT_EQ(favoriteStoreType({0, 3}), 0);
    EXPECT_EQ(favoriteStoreType({1, 0}), 1);
    EXPECT_EQ(favoriteStoreType({1, 1}), 2);
    EXPECT_EQ(favoriteStoreType({1, 2}), 3);
    EXPECT_EQ(favoriteStoreType({1, 7}), 3);
    EXPECT_EQ(favoriteStoreTitle(0), "DUTY FREE, ARRIVAL");
    EXPECT_EQ(favoriteStoreTitle(2), "TRAVEL VALUE FASHION, DEPARTURE");
    EXPECT_EQ(favoriteStoreTitle(3), "TRAVEL VALUE, DEPARTURE");
    // A type outside the known ones has no title, and a negative one must not be used as an index.
    EXPECT_EQ(favoriteStoreTitle(7), std::nullopt);
    EXPECT_EQ(favoriteStoreTitle(-1), std::nullopt);

    // The code has to match as a whole: "2520" begins with an alcohol code and "252 " has a
    // trailing blank, and neither counts.
    for (auto [code, alcohol] : std::vector<std::pair<std::string, bool>>{
             {"252", true}, {"235", true}, {"2520", false}, {"252 ", false}, {"", false}})
        EXPECT_EQ(DutyFreeSubCategoriesViewController::isAlcoholCategory(code), alcohol) << code;

    EXPECT_EQ(DutyFreeSubCategoriesViewController::rowHeightForName("Gin"), 55);
    // An empty name is a case of its own, with a row higher than the 55 points of a short name.
    EXPECT_EQ(DutyFreeSubCategoriesViewController::rowHeightForName(""), 65);
    const double three = DutyFreeSubCategoriesViewController::rowHeightForName(
        "A subcategory name long enough to wrap onto three lines here");
    EXPECT_GT(three, 55 + 17) << "three lines are higher than the minimum";
    // Exactly: three lines of the row font (as one line measures), plus 21.
    const double line = safeSizeWithFont("Gin", ui::Font::fontWithName("Helvetica-Bold", 17), {260, 500},
                                         ui::LineBreakMode::WordWrap).height;
    EXPECT_EQ(three, 3 * line + 21);
}

TEST(DutyFreeBrowseRules, PriceLinesWithAndWithoutABasicPrice)
{
    // Fixes the fonts before the cell is loaded, so its labels do not depend on those installed on
    // the machine.
    uitest::pinFonts();
    auto cell = DutyFreeProductCell::loadFromNib();
    ASSERT_TRUE(cell);
    // Without a basicPrice the current price stands alone on the first line at full strength, and
    // the second line is hidden.
    cell->configureCell(foundation::Dictionary{{"name", "Gin"}, {"price", foundation::Dictionary{{"value", 299}}},
                                               {"images", foundation::Dictionary{{"small", ""}}}},
                        false, false);
    EXPECT_EQ(cell->price1TitleLabel->text(), "Price");
    EXPECT_EQ(cell->price1Label->text(), "299,-");
    EXPECT_EQ(cell->price1View->alpha(), 1.0);
    EXPECT_TRUE(cell->price2View->isHidden());

    // The same cell is configured again, as a table does when it reuses one, so the first setup
    // must leave nothing behind. The earlier price 399 takes the first line, dimmed to 0.6, and
    // the current 299 moves to the second. This dictionary has no images entry, which
    // configureCell has to accept.
    cell->configureCell(foundation::Dictionary{{"name", "Gin"},
                                               {"price", foundation::Dictionary{{"value", 299}, {"basicPrice", 399}}}},
                        false, false);
    EXPECT_EQ(cell->price1TitleLabel->text(), "Before");
    EXPECT_EQ(cell->price1Label->text(), "399,-");
    EXPECT_EQ(cell->price1View->alpha(), 0.6);
    EXPECT_FALSE(cell->price2View->isHidden());
    EXPECT_EQ(cell->price2TitleLabel->text(), "Now");
    EXPECT_EQ(cell->price2Label->text(), "299,-");
}

namespace {

class DutyFreeBrowseTest : public testsupport::ScreenTest {
protected:
    DutyFreeBrowseTest() { foundation::RunLoop::main(); }

    void SetUp() override
    {
        // The configuration is read once a process; this test's stand-in has a port of its own.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.url("/dutyfree");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        uitest::pinFonts();
        stores = std::make_shared<DutyFreeStoresViewController>();
        navigation = showInNavigation(stores);
    }

    void TearDown() override
    {
        // As the screens are torn down first, none of that work runs with the restored base URL.
        ScreenTest::TearDown();
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    // Gives null when the screen on top is of another type, so callers assert the result before
    // using it. The pointer does not own the screen and is good only while something else keeps
    // the screen alive.
    template<typename T>
    T* top()
    {
        return dynamic_cast<T*>(navigation->viewControllers().back().get());
    }
    // Waits for pending work first and then lets the driver run the interface to rest, since a
    // reply that has just arrived can still cause layout. A timeout ends this helper, not the
    // calling test.
    void settle()
    {
        ASSERT_TRUE(testsupport::waitUntilIdle());
        driver.runUntilIdle();
    }
    // Products of Whisky / Single Malt (78 products: pages 0 to 3 of 25).
    DutyFreeProductsViewController* openSingleMalt()
    {
        auto products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", "5110",
                                                                         "252", "Single Malt", true);
        // Set before the push, which loads the view and with it starts the first request.
        products->setStoreType(1);
        navigation->pushViewController(products, false);
        settle();
        // The local shared pointer ends here and the navigation stack keeps the screen alive, so
        // the result must not be used after the screen has been popped.
        return products.get();
    }
    // Scrolls the table as a user would reach its last row, which is what asks for the next page,
    // and waits for the reply. One call therefore brings at most the page that was due.
    void scrollToEnd(DutyFreeProductsViewController& products)
    {
        auto& table = *products.mTable;
        table.layoutIfNeeded();
        table.setContentOffset({0, 0}); // from the top, so that the list scrolls even when it ends in view
        // Content shorter than the table would give a negative offset, so the offset is held at
        // zero.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        settle();
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    Value previousUserDefined;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<DutyFreeStoresViewController> stores;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace

TEST_F(DutyFreeBrowseTest, TheThirdDepartureRowOpensTheTravelStoreAndItsSortedCategories)
{
    // Section 1 holds the departures, and row 2 is its third row.
    stores->didSelectRowAtIndexPath(*stores->mTable, {1, 2});
    settle();
    auto* categories = top<DutyFreeCategoriesViewController>();
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->storeID(), "5112");
    EXPECT_EQ(categories->storeType(), 3);
    EXPECT_EQ(categories->subTitleLabel->text(), "Departure, Domestic");
    auto sorted = names(categories->categoriesArray());
    // An empty list would pass the order check below without showing anything.
    ASSERT_FALSE(sorted.empty());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_TRUE(categories->noResultLabel->isHidden());
}

TEST_F(DutyFreeBrowseTest, CategoriesFailedEmptyOrNotJson)
{
    // The three faults look alike except for the label: a failed request leaves "no result"
    // hidden, while a reply that came but holds no categories shows it, readable or not.
    struct Case { const char* name; std::function<void()> fault; bool noResultShown; };
    auto& service = standin.server().service<standin::DutyFreeService>();
    std::vector<Case> cases{
        {"failed", [&] { standin.server().faults().set(standin::DutyFreeService::CategoriesPath, {.serverError = true}); }, false},
        {"empty", [&] { service.setReply(standin::DutyFreeService::CategoriesPath, standin::DutyFreeService::Reply::EmptyArray); }, true},
        {"not JSON", [&] { service.setReply(standin::DutyFreeService::CategoriesPath, standin::DutyFreeService::Reply::Html); }, true},
    };
    for (auto& c : cases) {
        // Both resets are needed, since one case sets a fault on the server and the others a reply
        // on the service.
        standin.server().faults().clearAll();
        service.reset();
        c.fault();
        auto categories = std::make_shared<DutyFreeCategoriesViewController>("DutyFreeCategoriesViewController", "5110");
        navigation->pushViewController(categories, false);
        settle();
        EXPECT_TRUE(categories->categoriesArray().empty()) << c.name;
        EXPECT_FALSE(categories->mLoading->isAnimating()) << c.name;
        EXPECT_EQ(!categories->noResultLabel->isHidden(), c.noResultShown) << c.name;
        // Back to the store list, so each round pushes onto the same stack.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(DutyFreeBrowseTest, SubcategoriesSortGinBeforeRumWithCountsAndCarryTheAlcoholFlag)
{
    // The screen is given the code 235, one of the alcohol codes. No flag is passed in, so
    // isAlcohol() has to be derived from the code and then handed on to the products screen.
    auto sub = std::make_shared<DutyFreeSubCategoriesViewController>("5110", "235");
    navigation->pushViewController(sub, false);
    settle();
    EXPECT_TRUE(sub->isAlcohol());
    ASSERT_EQ(sub->mTable->numberOfRowsInSection(0), 3);
    EXPECT_EQ(names(sub->subCategoriesArray()), (std::vector<std::string>{"Cognac", "Gin", "Rum"}));
    sub->mTable->layoutIfNeeded();
    auto gin = std::dynamic_pointer_cast<DutyFreeCategoryCell>(sub->mTable->cellForRowAtIndexPath({0, 1}));
    auto rum = std::dynamic_pointer_cast<DutyFreeCategoryCell>(sub->mTable->cellForRowAtIndexPath({0, 2}));
    // Each cast gives null for a missing cell or one of another class, so both are checked before
    // their labels are read.
    ASSERT_TRUE(gin && rum);
    EXPECT_EQ(gin->productsCountLabel->text(), "12");
    EXPECT_EQ(rum->productsCountLabel->text(), "4");

    sub->didSelectRowAtIndexPath(*sub->mTable, {0, 1});
    settle();
    auto* products = top<DutyFreeProductsViewController>();
    ASSERT_TRUE(products);
    EXPECT_TRUE(products->isAlcohol());
    // Gin counts 12 products, fewer than the 25 of a page, so the first page is also the last.
    EXPECT_EQ(products->productsArray().size(), 12u);
    EXPECT_FALSE(products->moreItemsAvailable()) << "one page: no footer, no further request";
}

TEST_F(DutyFreeBrowseTest, PagesToTheEndAndAFailedPageIsAskedAgainByALaterScroll)
{
    auto* products = openSingleMalt();
    ASSERT_EQ(products->productsArray().size(), 25u);
    EXPECT_TRUE(products->moreItemsAvailable());

    // Set after the first page is in, so that it hits the second page only.
    standin.server().faults().set(standin::DutyFreeService::ProductsPath, {.serverError = true});
    scrollToEnd(*products);
    // The failed page adds no rows and takes none away, and paging has to return to its resting
    // state so that a later scroll can ask again.
    EXPECT_EQ(products->productsArray().size(), 25u);
    EXPECT_FALSE(products->startPagination()) << "a failed page does not block paging";
    EXPECT_FALSE(products->mLoadingCells->isAnimating());

    standin.server().faults().clearAll();
    // Three scrolls bring the rows to 50, 75 and 78. The fourth finds nothing left to ask and must
    // change nothing.
    for (int i = 0; i < 4; ++i)
        scrollToEnd(*products);
    EXPECT_EQ(products->productsArray().size(), 78u);
    EXPECT_FALSE(products->moreItemsAvailable());
    // Pages count from zero, so the fourth page is number 3. The failed attempt must not have
    // moved the count on, or a page would be missing from the 78.
    EXPECT_EQ(products->currentPage(), 3);
}

// On the real clock the first page may answer before the list was ever laid out; neither it nor
// the next page makes the table find its rows miscounted.
TEST_F(DutyFreeBrowseTest, AFirstPageBeforeTheFirstLayoutAndTheNextOneShowWithoutAMiscount)
{
    // Starts before the screen exists, so messages from its first table update are caught as well.
    testsupport::LogCapture log;
    auto products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", "5110", "252",
                                                                     "Single Malt", true);
    products->setStoreType(1);
    products->view(); // loaded, so the first page is asked, but not on screen yet
    // Waits for the data alone, not through settle(), because the screen must not be laid out
    // before the first page is in.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !products->productsArray().empty(); }, 30));
    navigation->pushViewController(products, false);
    settle();
    EXPECT_EQ(products->mTable->numberOfRowsInSection(0), 25);
    scrollToEnd(*products);
    // The second page is appended to a table that is now laid out, which is the other moment at
    // which old and new row counts have to agree.
    EXPECT_EQ(products->mTable->numberOfRowsInSection(0), 50);
    EXPECT_FALSE(log.contains("endUpdates")) << "a row count taken after the append";
}

TEST_F(DutyFreeBrowseTest, AnEmptyPageEndsPaging)
{
    auto* products = openSingleMalt();
    // Changed after the first page has been shown, so the empty reply is what the second page
    // gets.
    standin.server().service<standin::DutyFreeService>().setReply(standin::DutyFreeService::ProductsPath,
                                                                  standin::DutyFreeService::Reply::EmptyArray);
    scrollToEnd(*products);
    // The second scroll would ask again if the empty page had not ended paging.
    scrollToEnd(*products);
    EXPECT_EQ(products->productsArray().size(), 25u);
    EXPECT_FALSE(products->moreItemsAvailable());
    // One request for the first page and one for the empty page.
    EXPECT_EQ(standin.server().requestLog().forPath(standin::DutyFreeService::ProductsPath).size(), 2u);
}

TEST_F(DutyFreeBrowseTest, AlcoholMarkOnTheListAndOnOffKeepsTheCount)
{
    auto& storage = StorageManager::sharedStorageManager();
    // The count is compared with this starting value, so the test does not assume an empty
    // shopping list.
    const auto before = storage.countProducts();
    auto* products = openSingleMalt();
    products->mTable->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(products->mTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // A real tap on the button inside the cell, so the path from cell to screen is tested along
    // with the storing.
    EXPECT_TRUE(driver.tap(*cell->note)) << "the note button reaches the screen up the chain";
    EXPECT_EQ(storage.countProducts(), before + 1);
    auto list = storage.getShoppingList("5110");
    ASSERT_TRUE(list && !list->empty());
    auto json = foundation::JSONSerialization::JSONObjectWithData(list->back()->value("json").stringValue());
    ASSERT_TRUE(json);
    // The mark is the text "alcohol" inside the stored JSON, not a boolean.
    EXPECT_EQ((*json)["isAlcohol"].stringValue(), "alcohol");
    // The second tap on the same button takes the product out again, and the label on the screen
    // has to follow the store.
    EXPECT_TRUE(driver.tap(*cell->note));
    EXPECT_EQ(storage.countProducts(), before);
    EXPECT_EQ(products->countProducts->text(), "(" + std::to_string(before) + ")");
}

// The screen goes while the stand-in holds its first page: its fetch ends with it, and the page
// let go afterwards reaches no one (a delivery to the freed screen is a use after free).
TEST_F(DutyFreeBrowseTest, AScreenFreedMidReplyHearsNothing)
{
    auto& loop = foundation::RunLoop::main();
    auto& server = standin.server();
    auto transfers = [] { return foundation::WorkInProgress::count(foundation::WorkKind::URLTransfer); };
    // Ten minutes, far beyond the 30 seconds the waits below allow, so a transfer that ends in
    // this test did not end because its reply came.
    server.faults().set(standin::DutyFreeService::ProductsPath, {.delayMs = 600'000}); // held until cleared
    {
        auto products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", "5110",
                                                                         "252", "Single Malt", true);
        // Loading the view starts the first request. The screen is not pushed, so the local
        // pointer is meant to be its one owner and the closing brace frees it.
        products->view();
        ASSERT_TRUE(loop.runUntil(
            [&] { return !server.requestLog().forPath(standin::DutyFreeService::ProductsPath).empty(); }, 30))
            << "the first page is asked";
        // Shows that the transfer is running before the screen goes; otherwise the drop to zero
        // below would prove nothing.
        ASSERT_EQ(transfers(), 1);
    }
    // The reply is still held at this point, so the count can reach zero only if freeing the
    // screen ended the fetch.
    EXPECT_TRUE(loop.runUntil([&] { return transfers() == 0; }, 30))
        << "the freed screen's fetch still runs while its reply is held";
    // Lets the held page go with the screen already freed, and settle() then gives a stray
    // delivery time to show itself.
    server.faults().clear(standin::DutyFreeService::ProductsPath);
    settle();
    EXPECT_EQ(transfers(), 0);
}

TEST_F(DutyFreeBrowseTest, TheDetailAddsWithoutTheAlcoholMarkAndItsToggleShowsOnReturn)
{
    auto& storage = StorageManager::sharedStorageManager();
    auto* products = openSingleMalt();
    // Row 0 of section 0, the same row whose cell is looked at after the return.
    products->didSelectRowAtIndexPath(*products->mTable, {0, 0});
    settle();
    auto* detail = top<DutyFreeProductInformationViewController>();
    ASSERT_TRUE(detail && detail->product());
    EXPECT_FALSE(detail->shopDetailView->isHidden());
    EXPECT_TRUE(driver.tap(*detail->favButton));
    auto list = storage.getShoppingList("5110");
    // The app directory belongs to this test, so the tap has put in the single entry.
    ASSERT_TRUE(list && list->size() == 1);
    auto json = foundation::JSONSerialization::JSONObjectWithData(list->back()->value("json").stringValue());
    ASSERT_TRUE(json);
    // The same product added from the list would carry the "alcohol" mark, even though the detail
    // was opened from a list that has the flag.
    EXPECT_TRUE((*json)["isAlcohol"].isNull()) << "the detail adds the product as it came";

    navigation->popViewController(false);
    settle();
    products->mTable->layoutIfNeeded();
    // The cell is fetched again after the return, since a reload may have given the row another
    // one.
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(products->mTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->note->isSelected()) << "the list reloads when the screen comes back";
    // The count label has to be refreshed with the rows, as the change was made on another screen.
    EXPECT_EQ(products->countProducts->text(), "(1)");
}

TEST_F(DutyFreeBrowseTest, ADetailReplyThatIsNoProductLeavesTheDetailHidden)
{
    auto detail = std::make_shared<DutyFreeProductInformationViewController>(
        "DutyFreeProductInformationViewController", "5110", "no-such-product");
    navigation->pushViewController(detail, false);
    settle();
    EXPECT_FALSE(detail->product());
    EXPECT_TRUE(detail->shopDetailView->isHidden());
    // The spinner has to stop here too, though no product came to replace it.
    EXPECT_FALSE(detail->mLoading->isAnimating());
}

TEST_F(DutyFreeBrowseTest, ThreePagesAreAskedInOrderThenPagingStops)
{
    // Spirits / Cognac: 60 products, pages 0 to 2 of 25.
    auto products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", "5110", "235",
                                                                     "Cognac", true);
    navigation->pushViewController(products, false);
    settle();
    // Two scrolls are enough for 25, 50 and 60 rows. The other two show that a finished list asks
    // for nothing more.
    for (int i = 0; i < 4; ++i)
        scrollToEnd(*products);
    EXPECT_EQ(products->productsArray().size(), 60u);
    EXPECT_FALSE(products->moreItemsAvailable());
    EXPECT_EQ(products->heightForFooterInSection(*products->mTable, 0), 0) << "no footer once the last page is in";
    std::vector<std::string> asked;
    // A missing parameter is written as "-", so it shows in the comparison instead of being
    // dropped.
    for (auto& request : standin.server().requestLog().forPath(standin::DutyFreeService::ProductsPath))
        asked.push_back(request.param("pagenumber").value_or("-") + "/" + request.param("pagesize").value_or("-"));
    // The page size stays 25 for the last page as well, though it holds just 10 products, and each
    // page is asked for once.
    EXPECT_EQ(asked, (std::vector<std::string>{"0/25", "1/25", "2/25"}));
}

TEST_F(DutyFreeBrowseTest, AProductsReplyThatIsNotJsonShowsTheEmptyStateOrEndsPaging)
{
    // With the bad reply on the first page there are no rows and one request; on a later page the
    // 25 rows remain and two requests were made.
    struct Case { const char* name; bool firstPage; std::size_t rows, requests; };
    auto& service = standin.server().service<standin::DutyFreeService>();
    for (const Case& c : {Case{"first page", true, 0, 1}, Case{"later page", false, 25, 2}}) {
        service.reset();
        // Cleared for each round, since the request counts below are for one round alone.
        standin.server().requestLog().clear();
        // For the first page the bad reply has to be in place before the screen opens; for the
        // later page it follows a good first one.
        if (c.firstPage)
            service.setReply(standin::DutyFreeService::ProductsPath, standin::DutyFreeService::Reply::Html);
        auto* products = openSingleMalt();
        if (!c.firstPage) {
            service.setReply(standin::DutyFreeService::ProductsPath, standin::DutyFreeService::Reply::Html);
            scrollToEnd(*products);
            // The second scroll must not ask again. An unreadable page ends paging for good,
            // unlike a server error, after which a later scroll asks once more.
            scrollToEnd(*products);
        }
        EXPECT_EQ(products->productsArray().size(), c.rows) << c.name;
        // Without products the table has no section at all, not an empty one.
        EXPECT_EQ(products->mTable->numberOfSections(), c.rows ? 1 : 0) << c.name;
        EXPECT_FALSE(products->moreItemsAvailable()) << c.name;
        EXPECT_FALSE(products->mLoading->isAnimating()) << c.name;
        EXPECT_FALSE(products->mLoadingCells->isAnimating()) << c.name;
        // The empty state belongs to a list without rows; when a later page fails, the rows
        // already shown stay and the label stays hidden.
        EXPECT_EQ(products->noResultLabel->isHidden(), c.rows > 0) << c.name;
        EXPECT_EQ(standin.server().requestLog().forPath(standin::DutyFreeService::ProductsPath).size(), c.requests)
            << c.name << ": a later scroll asks nothing more";
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(DutyFreeBrowseTest, PictureOfTheProductsWithBothPriceForms)
{
    // Single Malt No. 1 has one price, No. 2 an earlier one too.
    auto* products = openSingleMalt();
    // Thumbnails load on their own after the products, and the picture would differ if one were
    // missing, so this waits until the visible cells have theirs.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] {
            driver.runUntilIdle();
            auto cells = products->mTable->visibleCells();
            // The check for an empty list matters, because all_of is true for no cells and the
            // wait would end before the table was filled.
            return !cells.empty() && std::ranges::all_of(cells, [](auto& cell) {
                auto product = std::dynamic_pointer_cast<DutyFreeProductCell>(cell);
                return product && product->thumbImage->image();
            });
        },
        10));
    settle();
    // Both price forms have to be in the first two rows, or the picture would not cover what the
    // test is named for.
    auto first = std::dynamic_pointer_cast<DutyFreeProductCell>(products->mTable->cellForRowAtIndexPath({0, 0}));
    auto second = std::dynamic_pointer_cast<DutyFreeProductCell>(products->mTable->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->price2View->isHidden());
    EXPECT_FALSE(second->price2View->isHidden());

    // Compared after the last settle(), so that no spinner or pending layout gets into the
    // picture.
    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", "dutyfree_products")));
}
