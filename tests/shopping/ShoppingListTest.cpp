// The phone shopping list over a real store: rows by store, duplicates and deletes, unreadable
// records hidden but counted, emptying, the share text (HTML-escaped for mail) and the blurred
// share sheet, the makers the catalogue opens it with, and a picture of the list.

#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/QuotasViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/MailComposer.h"
#include "tests/support/MailHandlerPath.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the JSON text that the store keeps for a product. It has no store id, because that is
// given separately when the product is added; price and currency are nested as the list reads
// them.
std::string product(const std::string& code, const std::string& name, double price, const std::string& currency = "NOK")
{
    foundation::Value record = foundation::Dictionary{
        {"code", code},
        {"name", name},
        {"price", foundation::Dictionary{{"value", price}, {"currency", foundation::Dictionary{{"code", currency}}}}},
        {"images", foundation::Dictionary{{"small", ""}}}};
    return *foundation::JSONSerialization::dataWithJSONObject(record);
}

std::vector<std::string> rowNames(const DutyFreeShoppingListViewController& list)
{
    std::vector<std::string> names;
    // Joins name and store, as in "Gin@5111", so that the same product from two stores can be told
    // apart. The list itself adds store_id to each row; the product's JSON has none.
    for (auto& row : list.productsArray())
        names.push_back(row["name"].stringValue() + "@" + row["store_id"].stringValue());
    return names;
}

// Opens the list over the shared store, emptied before and after each test. Tests add their
// records before calling open, and then work through the returned screen and the driver.
class ShoppingListTest : public testsupport::ScreenTest {
protected:
    ShoppingListTest()
    {
        foundation::RunLoop::main();
        // The tests compare English titles, subjects and button texts, so the language is fixed
        // here and released again in the destructor.
        foundation::setCurrentLanguageForTesting("en");
        uitest::pinFonts();
    }
    ~ShoppingListTest() override
    {
        // The destructor's body runs before the members go, so the temporary folder still exists
        // while the products are deleted.
        storage().deleteAllProducts();
        foundation::setCurrentLanguageForTesting("");
    }

    void SetUp() override
    {
        // The storage manager is one shared object, so records from an earlier test would
        // otherwise turn up in the rows and the count.
        storage().deleteAllProducts();
    }

    static StorageManager& storage() { return StorageManager::sharedStorageManager(); }

    // The list as the catalogue presents it: the root of a navigation controller.
    DutyFreeShoppingListViewController& open()
    {
        // The fixture holds the list as well, which keeps the returned reference valid until the
        // next open or the end of the test.
        list = std::make_shared<DutyFreeShoppingListViewController>();
        showInNavigation(list);
        // Lays out the rows now, so that a test can ask for cells and tap them straight away.
        list->mTable->layoutIfNeeded();
        return *list;
    }

    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<DutyFreeShoppingListViewController> list;
};

} // namespace

// With no products the share text must be empty for mail and for text alike, with no store heading
// left over.
TEST_F(ShoppingListTest, AnEmptyListHidesTheEmptyBarAndSharesNothing)
{
    auto& screen = open();
    EXPECT_EQ(screen.mTable->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(screen.emptyButtonView->isHidden());
    EXPECT_EQ(screen.countProducts->text(), "(0)");
    EXPECT_EQ(screen.shareText(0), "");
    EXPECT_EQ(screen.shareText(1), "");
    EXPECT_TRUE(static_cast<ui::NavigationController&>(*window->rootViewController()).isNavigationBarHidden());
}

TEST_F(ShoppingListTest, DuplicatesGoTogetherAndAStoreKeepsItsOwnCopy)
{
    storage().addElementToShopingList("5110", 1, product("A1", "Gin", 299));
    // The same code in the same store a second time is kept as a record of its own, hence three
    // rows and a count of 3.
    storage().addElementToShopingList("5110", 1, product("A1", "Gin", 299));
    storage().addElementToShopingList("5111", 0, product("A1", "Gin", 299));
    auto& screen = open();
    ASSERT_EQ(screen.productsArray().size(), 3u);
    EXPECT_FALSE(screen.emptyButtonView->isHidden());
    EXPECT_EQ(screen.countProducts->text(), "(3)");

    // Each row carries its own store's title and a selected note button.
    std::vector<std::string> titles;
    for (int row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(screen.mTable->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell);
        // A selected note button marks a product that is on the list, which is the case for every
        // row here.
        EXPECT_TRUE(cell->note->isSelected());
        titles.push_back(cell->shopNameLabel->text());
    }
    // Sorted because the test does not depend on the order in which the store returns its records.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"DUTY FREE, ARRIVAL", "DUTY FREE, DEPARTURE", "DUTY FREE, DEPARTURE"}));

    // One delete of a departure row removes both departure records.
    const auto& rows = screen.productsArray();
    // Looks the row up by its store for the same reason: any of the three could come first.
    const int departure = int(std::find_if(rows.begin(), rows.end(), [](auto& row) {
                                  return row["store_id"].stringValue() == "5110";
                              }) - rows.begin());
    screen.commitEditingStyle(*screen.mTable, ui::TableViewCellEditingStyle::Delete, {0, departure});
    // Deleting works by product and store, not by row. Of the three records the two for 5110 go,
    // and the same product in 5111 stays.
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Gin@5111"}));
    EXPECT_EQ(screen.countProducts->text(), "(1)");

    // The note button of the last row takes it off too.
    screen.mTable->layoutIfNeeded();
    // Fetched again after the new layout, because the remaining product has now moved to row 0.
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(screen.mTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(driver.tap(*cell->note)) << "the cell's note button reaches the list up the chain";
    EXPECT_TRUE(screen.productsArray().empty());
    // The store is checked as well as the screen: a row that only disappeared from the table would
    // come back at the next opening.
    EXPECT_EQ(storage().countProducts(), 0u);
    screen.mTable->layoutIfNeeded();
    EXPECT_TRUE(screen.emptyButtonView->isHidden());
}

// Records that cannot be shown as products must neither break the list nor become impossible to
// remove.
TEST_F(ShoppingListTest, UnreadableRecordsAreHiddenButCountedAndEmptied)
{
    // Text that is no JSON, an object without fields, an array, a bare string, an object cut short
    // and a null: valid JSON alone is not enough to make a row.
    for (const char* json : {"not json", "{}", "[1, 2]", "\"text\"", "{\"code\": \"B2\"", "null"})
        storage().addElementToShopingList("5112", 3, json);
    storage().addElementToShopingList("5112", 3, product("B1", "Rum", 199));
    auto& screen = open();
    EXPECT_EQ(rowNames(screen), (std::vector<std::string>{"Rum@5112"}));
    // The number comes from the stored records, not from the rows: six hidden ones and one shown
    // make 7.
    EXPECT_EQ(screen.countProducts->text(), "(7)");
    // The store type, like the store id, comes from the call that added the product.
    EXPECT_EQ(screen.productsArray()[0]["store_type"].integerValue(), 3);

    EXPECT_TRUE(driver.tap(*screen.emptyButton));
    // Emptying clears the whole store, including the six records the user never saw.
    EXPECT_EQ(storage().countProducts(), 0u);
    EXPECT_EQ(screen.countProducts->text(), "(0)");
    EXPECT_EQ(screen.mTable->numberOfRowsInSection(0), 0);
}

TEST_F(ShoppingListTest, TheShareTextRepeatsTheStoreAndEscapesMarkupOnlyForMail)
{
    // The name holds an ampersand and angle brackets and the currency a quotation mark, so
    // escaping is tested in both fields.
    storage().addElementToShopingList("5110", 1, product("C1", "Gin & <Tonic>", 299.5, "N\"OK"));
    storage().addElementToShopingList("5110", 1, product("C2", "Rum", 199));
    auto& screen = open();
    ASSERT_EQ(screen.productsArray().size(), 2u);
    // The lines of each product for mail (0) and text (1, and any other number).
    const std::string store = "QXA DUTY FREE, DEPARTURE";
    // Keyed by name because the order of the rows is not fixed. The store's line stands before
    // each product, even when two in a row come from the same store, and 199 is written without
    // decimals while 299.5 keeps its one.
    const std::map<std::string, std::array<std::string, 2>> lines{
        {"Rum", {store + "<br/>\u2022 Rum (199 NOK)<br/>", store + "\n\u2022 Rum (199 NOK)\n"}},
        {"Gin & <Tonic>",
         {store + "<br/>\u2022 Gin &amp; &lt;Tonic&gt; (299.5 N&quot;OK)<br/>",
          store + "\n\u2022 Gin & <Tonic> (299.5 N\"OK)\n"}}};
    // Only 0 gives the mail form with HTML breaks and escapes; 2 stands for the other numbers,
    // which give plain text just as 1 does.
    for (int button : {0, 1, 2}) {
        std::string expected;
        // The expected text follows the order of the rows on screen, as the share text must.
        for (auto& row : screen.productsArray())
            expected += lines.at(row["name"].stringValue())[button == 0 ? 0 : 1];
        EXPECT_EQ(screen.shareText(button), expected) << "button " << button;
    }
}

TEST_F(ShoppingListTest, TheBlurredSheetOffersMailAndCancelOnly)
{
    testsupport::MailHandlerPath handler(true);
    storage().addElementToShopingList("5111", 0, product("D1", "Vodka & co", 250));
    auto& screen = open();

    struct Case { const char* button; bool composes; };
    // Cancel comes first, so the second pass also shows that the sheet can be opened again after
    // being dismissed.
    for (const auto& c : std::vector<Case>{{"Cancel", false}, {"E-mail", true}}) {
        EXPECT_TRUE(driver.tap(*screen.shareButton));
        auto* sheet = driver.find<ui::ActionSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->actionSheetStyle(), ui::ActionSheetStyle::Blurred);
        // Behind the entries: the window's picture, blurred, as large as the window.
        auto* backdrop = dynamic_cast<ui::ImageView*>(sheet->superview()->subviews().front().get());
        ASSERT_TRUE(backdrop && backdrop->image());
        EXPECT_EQ(backdrop->image()->size(), (ui::Size{320, 568}));
        ASSERT_EQ(sheet->numberOfButtons(), 2) << "no text-message service here, so no SMS entry";
        EXPECT_EQ(sheet->buttonTitleAtIndex(0), "E-mail");
        EXPECT_EQ(sheet->cancelButtonIndex(), 1);
        EXPECT_TRUE(driver.tapText(c.button)) << c.button;
        EXPECT_FALSE(driver.find<ui::ActionSheet>()) << c.button;
        auto* composer = dynamic_cast<web::MailComposer*>(screen.presentedViewController());
        // The cast gives null both when nothing is presented and when it is some other screen, so
        // one comparison covers both cases.
        EXPECT_EQ(composer != nullptr, c.composes) << c.button;
        if (composer) {
            EXPECT_TRUE(composer->isBodyHTML());
            // The body is HTML, so the ampersand in the product's name has to arrive escaped.
            EXPECT_EQ(composer->messageBody(), "QXA DUTY FREE, ARRIVAL<br/>\u2022 Vodka &amp; co (250 NOK)<br/>");
            EXPECT_EQ(composer->subject(), "My shopping list");
        }
        driver.advance(0.6); // the composer hands the mail over and goes
        EXPECT_FALSE(screen.presentedViewController()) << c.button;
    }
}

TEST_F(ShoppingListTest, TheCatalogueOpensTheListWithItsStoreTypeAndTheAllowancesWithoutTheButton)
{
    // The registration comes first: the catalogue opens both screens through the makers set up
    // here.
    registerShoppingListAndQuotas();
    auto host = std::make_shared<ui::ViewController>();
    show(host);

    DutyFreeNavigation::openList(*host, 2);
    driver.runUntilIdle();
    auto* navigation = dynamic_cast<ui::NavigationController*>(host->presentedViewController());
    ASSERT_TRUE(navigation);
    auto* opened = dynamic_cast<DutyFreeShoppingListViewController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(opened);
    // The type passed to openList has to reach the list unchanged through the navigation
    // controller.
    EXPECT_EQ(opened->storeType(), 2);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The first screen has to be gone, or the next check would still find it as the host's
    // presented screen.
    host->dismissViewController(false);
    driver.runUntilIdle();

    DutyFreeNavigation::openQuotas(*host);
    driver.runUntilIdle();
    auto* quotas = dynamic_cast<QuotasViewController*>(host->presentedViewController());
    ASSERT_TRUE(quotas);
    // The reader came from the catalogue, so the allowances page leaves out the button that leads
    // to it.
    EXPECT_FALSE(quotas->showDutyFreeButton());
}

TEST_F(ShoppingListTest, PictureOfAListFromTwoStores)
{
    // Different stores, prices and name lengths put more of the cell's layout into the picture.
    // Pinned fonts and a fixed clock keep it the same from run to run.
    storage().addElementToShopingList("5110", 1, product("E1", "Single Malt Whisky 70 cl", 499));
    storage().addElementToShopingList("5113", 2, product("E2", "Silk scarf", 349));
    open();
    driver.runUntilIdle();
    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", "shopping_list")));
}
