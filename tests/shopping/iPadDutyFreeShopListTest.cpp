// The tablet shopping-list panel inside a browser level, over a real store: tags across the two
// sections, the last row of a section taking its section along, the row height's minimum, the
// shared text, a lock on a hand-made Shopping_list record, emptying, the info button, the mail
// event, and its picture against the reference.

#include "shopping/iPadDutyFreeShopListViewController.h"

#include "core/AppSetup.h"
#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/MailComposer.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/iPadDutyFreeProductView.h"
#include "shopping/iPadDutyFreeViewController.h"
#include "tests/support/MailHandlerPath.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using foundation::Dictionary;
using foundation::Value;
using Panel = iPadDutyFreeShopListViewController;

namespace {

// A product as the panel reads it; "code" matches "id" so the store files it under the same id.
Dictionary product(const std::string& id, const std::string& name, Dictionary extra = {})
{
    // Every value here is text, the price and quantity included, as one kind of input the panel
    // has to read; a test that wants a number passes it through extra.
    Dictionary fields{{"id", id},
                      {"code", id},
                      {"name", name},
                      {"brand", "Brand"},
                      {"maincatid", "310"},
                      {"subcat1id", "3101"},
                      {"subcat1name", "Face"},
                      {"quantity", "50"},
                      {"unit", "ml"},
                      {"price", "199"},
                      {"currency", "NOK"}};
    // Extras are applied last, so they replace a default of the same key or add a new one:
    // {"brand", ""} blanks the brand, {"price", 299} swaps the text "199" for a number, and
    // "name2" is simply added.
    for (auto& [key, value] : extra)
        fields[key] = value;
    return fields;
}

// Each test files products first and then calls open(), which reads them into a panel on the
// host's view. The store and the settings are shared singletons, so the fixture clears the one and
// restores the other around each test.
class iPadDutyFreeShopListTest : public testsupport::ScreenTest {
protected:
    iPadDutyFreeShopListTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
        // Kept as found, since the settings are shared by the whole process and TearDown has to
        // put them back.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.url("/dutyfree");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        // Emptied at the start as well as at the end: a product left by another test would change
        // the row counts and with them the tags.
        storage().deleteAllProducts();
        host->setStoreID("5110");
        host->setDataDictionary({{"kDutyFreeTitleKey", "Tollfri"}, {"kDutyFreeTableTypeKey", "1"}});
        showInNavigation(host);
    }
    // The settings go back last, once the base class has taken its screen down, so that nothing
    // still on screen sees them change.
    void TearDown() override
    {
        storage().deleteAllProducts(); // the store outlives the test
        ScreenTest::TearDown();
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    // Adds the products one at a time in the given order, and the tests count on the rows coming
    // out in that order. An empty list adds nothing, which is how a test leaves one of the two
    // sections out.
    void file(const char* storeId, const std::vector<Dictionary>& products)
    {
        for (const auto& p : products)
            storage().addElementToShopingList(storeId, 0, *foundation::JSONSerialization::dataWithJSONObject(p));
    }
    static StorageManager& storage() { return StorageManager::sharedStorageManager(); }
    // Ids carry no space and names do: numbered("d", 2) gives ids "d0" and "d1" with names "d 0"
    // and "d 1". Tests look for the names in labels and the ids in the store.
    static std::vector<Dictionary> numbered(const std::string& prefix, int count)
    {
        std::vector<Dictionary> list;
        for (int i = 0; i < count; ++i)
            list.push_back(product(prefix + std::to_string(i), prefix + " " + std::to_string(i)));
        return list;
    }

    // As a host shows it: on the host's view, with the host set, then updated.
    std::shared_ptr<Panel> open()
    {
        // The caller has to hold on to the returned pointer: the host's view is given the panel's
        // view, not the panel itself.
        auto panel = std::make_shared<Panel>();
        panel->parentController = host.get();
        host->view()->addSubview(panel->view());
        panel->update();
        // Time stands still until a test moves it, so the fade has to be run to its end here
        // before a test taps or measures anything.
        clock.advance(Panel::FadeDuration);
        driver.runUntilIdle();
        return panel;
    }
    // Scrolls first, because a table has cells only for the rows around its visible part. The
    // result is null when there is no cell or it is of another class, so tests assert it before
    // use.
    std::shared_ptr<DutyFreeProductCell> cell(Panel& panel, ui::IndexPath indexPath)
    {
        panel.shoppingListTable->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::None, false);
        return std::dynamic_pointer_cast<DutyFreeProductCell>(panel.shoppingListTable->cellForRowAtIndexPath(indexPath));
    }
    // Reads the log afresh on each call, one JSON object to a line. Parsing is told not to throw,
    // so an unreadable line still counts as an entry; a log file that does not exist yet gives an
    // empty list.
    static std::vector<nlohmann::json> events()
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(services::Analytics::logFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    Value previousUserDefined;
    std::shared_ptr<iPadDutyFreeViewController> host = std::make_shared<iPadDutyFreeViewController>();
};

} // namespace

// A tag packs section and row into one number: section times the row count of the larger store,
// plus row. With 3 departures and 5 arrivals the step is 5, which keeps tags of the two sections
// from colliding.
TEST_F(iPadDutyFreeShopListTest, TagsCountRowsOfTheLargerStoreAndATagPastTheRowsIsIgnored)
{
    file(Panel::DepartureStoreId, numbered("d", 3));
    file(Panel::ArrivalStoreId, numbered("a", 5));
    auto panel = open();
    ASSERT_EQ(panel->shoppingListTable->numberOfSections(), 2);
    EXPECT_EQ(panel->shoppingListTable->numberOfRowsInSection(0), 3);
    EXPECT_EQ(panel->shoppingListTable->numberOfRowsInSection(1), 5);

    // Section 1, row 2 gives 1 * 5 + 2 = 7. Had the step been the 3 departure rows, the tag would
    // be 5.
    auto arrival2 = cell(*panel, {1, 2});
    ASSERT_TRUE(arrival2);
    EXPECT_EQ(arrival2->note->tag(), 7);
    EXPECT_EQ(arrival2->infoButton->tag(), 7);
    EXPECT_TRUE(arrival2->note->isSelected());
    // Position 1 is a row with neighbours on both sides; 0 is the first row, 2 the last and 3 a
    // row alone in its section.
    EXPECT_EQ(arrival2->currentPosition(), 1);

    struct Case {
        long tag;
        std::optional<ui::IndexPath> decoded;
    };
    // Decoding divides by the same step of 5: 7 is section 1, row 2, while 10 is section 2, row 0.
    // Tag 3 lands in section 0, whose rows end at 2, so the row has to be checked against its own
    // section and not against the step.
    const std::vector<Case> cases = {
        {7, ui::IndexPath{1, 2}}, {0, ui::IndexPath{0, 0}}, {2, ui::IndexPath{0, 2}},
        {3, std::nullopt},  // departure row 3 does not exist
        {10, std::nullopt}, // no third section
        {-1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel->indexPathByTag(c.tag), c.decoded) << c.tag;

    // The handler finds its row through the sender's tag alone, so a button outside the table is
    // enough to reach it with a tag no cell carries. All 3 + 5 = 8 products must remain.
    ui::Button stray;
    stray.setTag(3);
    panel->noteClick(stray);
    EXPECT_EQ(storage().countProducts(), 8u) << "a tag past the rows removes nothing";

    // The last row is judged by its own section's length: row 2 ends the departures, while the
    // arrivals end at row 4.
    const std::vector<std::pair<ui::IndexPath, long>> positions = {{{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 2}, {{1, 4}, 2}};
    for (const auto& [indexPath, position] : positions)
        EXPECT_EQ(panel->getCellPositionType(indexPath), position);
}

// Taking out a section's last row must remove the section in the same table update, and the
// arrivals then become section 0. Tags, positions and the host's count all have to follow.
TEST_F(iPadDutyFreeShopListTest, RemovingTheLastDepartureRowTakesItsSectionAndTheArrivalMovesUp)
{
    file(Panel::DepartureStoreId, numbered("d", 1));
    file(Panel::ArrivalStoreId, numbered("a", 2));
    auto panel = open();
    auto departure = cell(*panel, {0, 0});
    ASSERT_TRUE(departure);
    EXPECT_EQ(departure->currentPosition(), 3) << "the only row";

    ASSERT_TRUE(driver.tap(*departure->note));
    EXPECT_EQ(storage().countProducts(), 2u);
    EXPECT_EQ(host->countLabel->text(), "(2)");
    // The table's counts change at once; only the old cell lingers until the animation has run,
    // which is why its superview is checked after the clock moves.
    ASSERT_EQ(panel->shoppingListTable->numberOfSections(), 1);
    clock.advance(ui::TableView::rowAnimationDuration);
    driver.runUntilIdle();
    EXPECT_EQ(departure->superview(), nullptr);
    // With the departures gone the step is 2, so the second arrival is section 0, row 1 and its
    // tag is 0 * 2 + 1 = 1.
    auto arrival1 = cell(*panel, {0, 1});
    ASSERT_TRUE(arrival1);
    EXPECT_EQ(arrival1->nameLabel->text(), "a 1");
    EXPECT_EQ(arrival1->note->tag(), 1) << "tags follow the new places";
    // A header at the very top shows that the removed section left no gap behind.
    EXPECT_EQ(panel->shoppingListTable->rectForHeaderInSection(0).y(), 0);

    // A swipe-delete of a row that leaves others: the row goes, the section stays.
    panel->commitEditingStyle(*panel->shoppingListTable, ui::TableViewCellEditingStyle::Delete, {0, 0});
    // The remaining "a 1" moves from row 1 to row 0, and its position from last (2) to only row
    // (3), so its cell has to be configured again and not just moved.
    EXPECT_EQ(panel->shoppingListTable->numberOfRowsInSection(0), 1);
    EXPECT_EQ(storage().countProducts(), 1u);
    EXPECT_EQ(cell(*panel, {0, 0})->nameLabel->text(), "a 1");
    EXPECT_EQ(cell(*panel, {0, 0})->currentPosition(), 3);
}

// The height is the larger of 100 and what the texts need. The short product has one short name
// and no brand, so the minimum decides; the long one has enough text in three fields to pass it.
TEST_F(iPadDutyFreeShopListTest, RowsAreAtLeast100PointsHighAndGrowWithTheirTexts)
{
    const std::string longName(300, 'x');
    file(Panel::DepartureStoreId,
         {product("short", "Rose", {{"brand", ""}}),
          product("long", "Rose of the Valley, gift set with three scents and a travel bag for the weekend",
                  {{"name2", "Eau de toilette, eau de parfum and body lotion in one box"},
                   {"brand", "Maison Fjellby Parfums"}})});
    auto panel = open();
    EXPECT_EQ(panel->heightForRowAtIndexPath(*panel->shoppingListTable, {0, 0}), 100);
    EXPECT_GT(panel->heightForRowAtIndexPath(*panel->shoppingListTable, {0, 1}), 100);
    // Asks the table as well as the delegate method, so that the height is seen to reach the
    // layout.
    EXPECT_EQ(panel->shoppingListTable->rectForRowAtIndexPath({0, 0}).height(), 100);
}

// The text is HTML built from the store's contents: a heading and a list for each section that has
// products, and nothing at all for an empty list.
TEST_F(iPadDutyFreeShopListTest, TheSharedTextHasAHeadingPerStoreAndEscapedNames)
{
    struct Case {
        std::vector<Dictionary> departure, arrival;
        std::string expected;
    };
    // Headings are looked up the way the panel's language gives them, so the expectations do not
    // depend on which language is current.
    const std::string departures = foundation::localizedString("map.menu.departures");
    const std::string arrivals = foundation::localizedString("map.menu.arrivals");
    // The first case gives the price as a number, which must print like text. In the second,
    // "nameeng" is used in place of "name", and its ampersand is escaped. A second break follows
    // the departures to set them apart from the arrivals; the arrivals end with one.
    const std::vector<Case> cases = {
        {{}, {product("a0", "Gin", {{"price", 299}})}, "QXA " + arrivals + "<br/><br/>\u2022 Gin (299 NOK)<br/>"},
        {{product("d0", "<b>Rose</b> & Co", {{"nameeng", "Rose & Co"}})},
         {product("a0", "Gin")},
         "QXA " + departures + "<br/><br/>\u2022 Rose &amp; Co (199 NOK)<br/><br/>QXA " + arrivals
             + "<br/><br/>\u2022 Gin (199 NOK)<br/>"},
        {{}, {}, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty store, or its text would also list the products of the
        // case before.
        storage().deleteAllProducts();
        file(Panel::DepartureStoreId, c.departure);
        file(Panel::ArrivalStoreId, c.arrival);
        auto panel = open();
        EXPECT_EQ(panel->shareText(), c.expected);
        // All cases share one host, so each panel leaves its view before the next is laid on it.
        panel->view()->removeFromSuperview();
    }
    // Without "nameeng" the plain name is used, and its tags come out as visible text. The
    // departures keep their second closing break even with no arrivals after them.
    storage().deleteAllProducts();
    file(Panel::DepartureStoreId, {product("d0", "<b>Rose</b>")});
    auto panel = open();
    EXPECT_EQ(panel->shareText(), "QXA " + departures + "<br/><br/>\u2022 &lt;b&gt;Rose&lt;/b&gt; (199 NOK)<br/><br/>");
}

// Only d1 gets a record, so the two rows show both sides: a tap flips the lock where a record
// exists, and does nothing to the store where there is none.
TEST_F(iPadDutyFreeShopListTest, ATapTogglesTheLockOfAHandMadeShoppingListRecord)
{
    file(Panel::DepartureStoreId, numbered("d", 2));
    auto record = storage().managedObjectContext().insert("Shopping_list");
    // The panel finds the record by these four fields together, so they have to equal what
    // product() files: category 310, subcategory 3101 and the id as product_id.
    record->setValue("store_id", Panel::DepartureStoreId);
    record->setValue("main_category", "310");
    record->setValue("sub_category", "3101");
    record->setValue("product_id", "d1");
    record->setValue("lock", "no");
    storage().saveContext();
    auto panel = open();
    ASSERT_TRUE(cell(*panel, {0, 1}));
    EXPECT_TRUE(cell(*panel, {0, 1})->lockView->isHidden());

    // The cell is fetched again for every step, since a tap may make the table build its rows anew
    // and a held cell could be stale.
    ASSERT_TRUE(driver.tap(*cell(*panel, {0, 1})));
    const Dictionary keys{{"store_id", Panel::DepartureStoreId}, {"main_category", "310"}, {"sub_category", "3101"},
                          {"product_id", "d1"}};
    EXPECT_EQ(storage().getLockForProduct(keys), "yes");
    EXPECT_FALSE(cell(*panel, {0, 1})->lockView->isHidden());
    EXPECT_TRUE(cell(*panel, {0, 0})->lockView->isHidden()) << "no record, no lock";

    ASSERT_TRUE(driver.tap(*cell(*panel, {0, 1})));
    EXPECT_EQ(storage().getLockForProduct(keys), "no");
    EXPECT_TRUE(cell(*panel, {0, 1})->lockView->isHidden());
    // Tapping a row without a record must not create one: the lookup still gives no value, which
    // is different from "no".
    ASSERT_TRUE(driver.tap(*cell(*panel, {0, 0})));
    EXPECT_FALSE(storage().getLockForProduct({{"product_id", "d0"}}));
    // The record was inserted by hand and not filed as a product, so the test removes it itself
    // from the store that later tests share.
    storage().managedObjectContext().deleteObject(record);
    storage().saveContext();
}

// Four products are stored but three are shown. Emptying clears the store as a whole, so the count
// goes from 4 to 0 and takes the unseen one along.
TEST_F(iPadDutyFreeShopListTest, EmptyingClearsTheStoreTheSectionsAndTheHostsCount)
{
    file(Panel::DepartureStoreId, numbered("d", 2));
    file(Panel::ArrivalStoreId, numbered("a", 1));
    file("5110", {product("x", "Elsewhere")});
    auto panel = open();
    EXPECT_EQ(panel->shoppingListTable->numberOfSections(), 2) << "items under store codes are not shown";
    EXPECT_FALSE(panel->emptyButtonView->isHidden());

    ASSERT_TRUE(driver.tap(*panel->emptyButton));
    EXPECT_EQ(storage().countProducts(), 0u);
    EXPECT_EQ(panel->shoppingListTable->numberOfSections(), 0);
    EXPECT_TRUE(panel->emptyButtonView->isHidden());
    EXPECT_EQ(host->countLabel->text(), "(0)");
}

// The larger store has 3 rows, so section 1, row 1 carries tag 1 * 3 + 1 = 4. Looking for "a 1" in
// the overlay also proves the section was decoded, as "d 1" sits in the same row of the other one.
TEST_F(iPadDutyFreeShopListTest, InfoShowsTheRowsProductInTheHostsOverlay)
{
    file(Panel::DepartureStoreId, numbered("d", 2));
    file(Panel::ArrivalStoreId, numbered("a", 3));
    auto panel = open();
    auto arrival = cell(*panel, {1, 1});
    ASSERT_TRUE(arrival);
    ASSERT_TRUE(driver.tap(*arrival->infoButton));
    driver.runUntilIdle();
    // A plain pointer is enough, because the host's view owns the overlay for as long as it stays
    // among the subviews.
    iPadDutyFreeProductView* overlay = nullptr;
    for (const auto& view : host->view()->subviews())
        if (auto* found = dynamic_cast<iPadDutyFreeProductView*>(view.get()))
            overlay = found;
    ASSERT_TRUE(overlay);
    // The page loads asynchronously, and its text can be read only after loading has ended.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !overlay->descriptionWebView->isLoading(); }));
    EXPECT_NE(overlay->descriptionWebView->pageText().find("a 1"), std::string::npos);
}

TEST_F(iPadDutyFreeShopListTest, MailSharingLogsItsEventOnlyWhenTheDeviceSendsMail)
{
    file(Panel::ArrivalStoreId, numbered("a", 1));
    // One turn without mail and one with it. The handler lives for the length of a turn and
    // decides what the device can do, so it is made before the panel is opened.
    for (bool mail : {false, true}) {
        SCOPED_TRACE(mail);
        testsupport::MailHandlerPath handler(mail);
        auto panel = open();
        // The log only grows, so each turn compares with the count taken just before sharing.
        const std::size_t before = events().size();
        panel->shareClicked();
        driver.runUntilIdle();
        ASSERT_TRUE(driver.tapText(foundation::localizedString("dutyfree.share.email")));
        driver.runUntilIdle();
        auto logged = events();
        if (mail) {
            ASSERT_EQ(logged.size(), before + 1);
            EXPECT_EQ(logged.back()["event"], "DUTY_FREE_NOTES_SHARED");
            EXPECT_EQ(logged.back()["parameters"]["MEDIA"], "EMAIL");
        } else {
            EXPECT_EQ(logged.size(), before);
            // Without mail the user gets an alert instead. It has to be dismissed here, or it
            // would still be up when the next turn starts tapping.
            ASSERT_TRUE(ui::AlertView::visibleAlert());
            ui::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
        }
        clock.advance(1);
        driver.runUntilIdle();
        panel->view()->removeFromSuperview();
    }
}

TEST_F(iPadDutyFreeShopListTest, ThePanelMatchesItsReferencePicture)
{
    // These three products cover a first row, a last row and a row alone in its section, as well
    // as one with a second name line.
    file(Panel::DepartureStoreId, {product("d0", "Rose No. 1"), product("d1", "Gin & Tonic Gift Set", {{"name2", "Two glasses"}})});
    file(Panel::ArrivalStoreId, {product("a0", "Dark No. 3")});
    auto panel = open();
    clock.advance(1);
    driver.runUntilIdle();
    // The panel alone, whatever the host shows.
    EXPECT_TRUE(testsupport::matchesReference(*panel->viewForPopover,
                                              testsupport::referencePicture("shopping", "dutyfree_shoplist_panel")));
}
