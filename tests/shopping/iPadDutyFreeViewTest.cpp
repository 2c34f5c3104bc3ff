// The tablet duty-free catalogue over the stand-in's catalogue and a real store: the stores level,
// the dictionaries and titles of the next levels, the search width, titles that fit the bar beside
// the search field, cells laid out across the tablet's rows, paging (one, three pages, one page
// request at a time), failed, empty and misshapen replies, replies that come after a level changed,
// marking with the count, the detail's mark seen on return, and the hand-offs to the search, the
// shopping list, the allowances and the close.

#include "iPadDutyFreeViewTestSupport.h"

#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/ProductSearchViewController.h"
#include "shopping/ShopDutyFreeCell.h"
#include "shopping/iPadDutyFreeProductView.h"

using namespace ipaddutyfreetest;
using standin::DutyFreeService;

namespace {

// A subview's frame in its cell's coordinates.
ui::Rect inCell(const ui::TableViewCell& cell, const ui::View& view)
{
    // Converts from the view's own bounds and not its frame, because a frame is relative to the
    // direct superview and some of these views may sit inside another view of the cell.
    return view.convertRect(view.bounds(), &cell);
}

// Whether a one-line label shows all of its text in the font it draws it in.
bool showsWholeText(const ui::Label& label)
{
    // Measured with a width far beyond any label, so the text stays on one line and its full width
    // can be compared with the frame. The displayed font is used because a label may shrink its
    // text to fit.
    const auto size = safeSizeWithFont(label.text(), label.displayedFont(), {100000, label.frame().height()},
                                       ui::LineBreakMode::WordWrap);
    return size.width <= label.frame().width();
}

// Ties the language to a scope. The destructor runs when an ASSERT leaves the test early too, so a
// failed case does not carry its language into the next test.
struct LanguageForTest {
    explicit LanguageForTest(const char* language) { foundation::setCurrentLanguageForTesting(language); }
    ~LanguageForTest() { foundation::setCurrentLanguageForTesting(""); }
};

} // namespace

// The root level is filled from the app itself: one arrival store and three departure stores, with
// no request sent.
TEST_F(iPadDutyFreeViewTest, TheStoresLevelShowsTheBuiltInStoresUnderTheBanner)
{
    EXPECT_EQ(stores->tableType(), 1);
    EXPECT_EQ(entry(*stores, "kDutyFreeTitleKey"), "Duty Free");
    EXPECT_EQ(stores->titleLabel()->text(), "DUTY FREE") << "the title label writes in capitals";
    auto& table = *stores->dutyFreeTable;
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    // The heading is the first subview of the header view. "(none)" stands for a missing view or a
    // first subview that is no label, so a mismatch shows up as text in the failure message.
    auto header = [&](int section) {
        auto view = stores->viewForHeaderInSection(table, section);
        auto* label = view ? dynamic_cast<ui::Label*>(view->subviews().front().get()) : nullptr;
        return label ? label->text() : "(none)";
    };
    EXPECT_EQ(header(0), "ARRIVAL");
    EXPECT_EQ(header(1), "DEPARTURE");
    // Cells exist only after a layout pass, so this comes before asking for one.
    table.layoutIfNeeded();
    auto travel = std::dynamic_pointer_cast<ShopDutyFreeCell>(table.cellForRowAtIndexPath({1, 2}));
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->shopNameLabel->text(), "Travel Value");
    EXPECT_EQ(travel->shopType->text(), "Domestic");

    EXPECT_EQ(stores->bannerHeight(), 302);
    // The table begins exactly where the banner ends, with neither a gap nor an overlap.
    EXPECT_EQ(stores->dutyFreeTable->frame().minY(), stores->bannerView->frame().maxY());
    // The root has nothing to go back to and no store chosen to search in, so both buttons are
    // hidden and the search takes no width.
    EXPECT_TRUE(stores->backButton->isHidden());
    EXPECT_TRUE(stores->searchButton->isHidden());
    EXPECT_EQ(stores->searchWidth(), 0);
    EXPECT_FALSE(stores->quotasButton->isHidden());
    EXPECT_EQ(stores->quotasButton->titleForState(ui::ControlStateNormal), "CUSTOMS ALLOWANCES");
    EXPECT_FALSE(stores->loadingIndicator->isAnimating());
    EXPECT_TRUE(stores->noResultLabel->isHidden());
    EXPECT_EQ(stores->countLabel->text(), "(0)");
    EXPECT_EQ(stores->requestCount(), 0u);
}

// Walks down all four levels by tapping rows. Each level passes its choices on in a dictionary,
// and the next one builds its title, its request and its own dictionary from them, so a key lost
// on one level would show up in a later request.
TEST_F(iPadDutyFreeViewTest, EachLevelHandsItsStoreCategoryAndSubcategoryOnWithItsTitle)
{
    tapRow(*stores, {1, 2});
    auto* categories = top();
    ASSERT_NE(categories, stores.get());
    // The tapped store is remembered on the level that was tapped as well as handed to the next:
    // row 2 of the departures is type 3 with id 5112.
    EXPECT_EQ(stores->storeType(), 3);
    EXPECT_EQ(stores->storeID(), "5112");
    EXPECT_EQ(categories->tableType(), 2);
    // The title is put together from the store's name, its direction and its kind, which makes it
    // the longest title of the four levels.
    EXPECT_EQ(entry(*categories, "kDutyFreeTitleKey"), "Travel Value (Departure, Domestic)");
    EXPECT_EQ(entry(*categories, "kDutyFreeStoreIdKey"), "5112");
    EXPECT_EQ(categories->storeType(), 3);
    EXPECT_FALSE(categories->isAlcohol());
    EXPECT_EQ(names(categories->dataArray()), (std::vector<std::string>{"Chocolate", "Skin & Care"}));
    EXPECT_EQ(categories->bannerHeight(), 0);
    // The two middle levels offer the search, 50 points wide; the stores and the products levels
    // give it 0.
    EXPECT_EQ(categories->searchWidth(), 50);
    EXPECT_FALSE(categories->searchButton->isHidden());
    EXPECT_FALSE(categories->backButton->isHidden());
    EXPECT_TRUE(categories->quotasButton->isHidden());
    EXPECT_FALSE(categories->loadingIndicator->isAnimating());
    categories->dutyFreeTable->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DutyFreeCategoryCell>(categories->dutyFreeTable->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    // The count label belongs to subcategories only. Both levels use the same cell class, so the
    // categories have to hide it.
    EXPECT_TRUE(cell->productsCountLabel->isHidden());

    // "Skin & Care": the ampersand travels inside one query value at each level.
    tapRow(*categories, {0, 1});
    auto* subcategories = top();
    EXPECT_EQ(subcategories->tableType(), 3);
    EXPECT_EQ(entry(*subcategories, "kDutyFreeTitleKey"), "Skin & Care");
    EXPECT_EQ(entry(*subcategories, "kDutyFreeCategoryIdKey"), "310");
    EXPECT_EQ(entry(*subcategories, "kDutyFreeStoreIdKey"), "5112");
    EXPECT_EQ(subcategories->searchWidth(), 50);
    EXPECT_EQ(names(subcategories->dataArray()), (std::vector<std::string>{"Face & Body", "Hands"}));
    subcategories->dutyFreeTable->layoutIfNeeded();
    auto faceAndBody =
        std::dynamic_pointer_cast<DutyFreeCategoryCell>(subcategories->dutyFreeTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(faceAndBody);
    // All 30 products are counted here, though the level below first loads a page of 25 of them.
    EXPECT_EQ(faceAndBody->productsCountLabel->text(), "30");

    tapRow(*subcategories, {0, 0});
    auto* products = top();
    EXPECT_EQ(products->tableType(), 4);
    // The subcategory is identified by its name, while the category has a number; both go into the
    // products request as they are.
    EXPECT_EQ(entry(*products, "kDutyFreeSubcategoryIdKey"), "Face & Body");
    EXPECT_EQ(entry(*products, "kDutyFreeCategoryIdKey"), "310");
    EXPECT_EQ(products->storeID(), "5112");
    EXPECT_EQ(products->storeType(), 3);
    EXPECT_FALSE(products->isAlcohol());
    EXPECT_EQ(products->searchWidth(), 0);
    EXPECT_TRUE(products->searchButton->isHidden());
    EXPECT_EQ(products->dataArray().size(), 25u);
    // The server's log shows what arrived after decoding. An ampersand left unescaped would have
    // ended the value at "Face " and begun another parameter.
    auto asked = standin.server().requestLog().forPath(DutyFreeService::ProductsPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].param("subcategory"), "Face & Body");
    EXPECT_EQ(asked[0].param("category"), "310");
    EXPECT_EQ(asked[0].param("store"), "5112");
    EXPECT_EQ(asked[0].param("pagesize"), "25");
    auto subAsked = standin.server().requestLog().forPath(DutyFreeService::SubCategoriesPath);
    ASSERT_EQ(subAsked.size(), 1u);
    EXPECT_EQ(subAsked[0].param("category"), "310");

    products->backClick();
    // Going back is animated, so time has to pass before the top level is read. It must be the
    // same object as before, with its list intact.
    driver.advance(0.5);
    EXPECT_EQ(top(), subcategories);
}

// Goes through every built-in store in each language, since the length of the title depends on
// both.
TEST_F(iPadDutyFreeViewTest, EveryStoresTitleFitsTheBarBesideTheSearchFieldInBothLanguages)
{
    for (const char* language : {"en", "nb"}) {
        // Chosen before the level is made, so that its texts are looked up in this language from
        // the start.
        LanguageForTest chosen(language);
        auto level = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
        navigation->pushViewController(level, false);
        driver.runUntilIdle();
        // The one arrival store and the three departure stores, which are all the rows of the
        // stores level.
        for (ui::IndexPath store : {ui::IndexPath{0, 0}, ui::IndexPath{1, 0}, ui::IndexPath{1, 1}, ui::IndexPath{1, 2}}) {
            tapRow(*level, store);
            auto* categories = top();
            ASSERT_NE(categories, level.get());
            const ui::Label& title = *categories->titleLabel();
            SCOPED_TRACE(std::string(language) + ": " + title.text());
            EXPECT_FALSE(categories->searchBackground->isHidden());
            // Two conditions are needed together: the label must end before the search field
            // begins, and its text must not be cut inside the label.
            EXPECT_LE(title.frame().maxX(), categories->searchBackground->frame().minX());
            EXPECT_TRUE(showsWholeText(title)) << "drawn in " << title.displayedFont().pointSize() << " pt";
            // Back to the stores level, and the animation run out, before the next store is
            // tapped; the tap is aimed at a row of that level.
            categories->backClick();
            driver.advance(0.5);
        }
    }
}

// Cells must stretch to the table's real width. The checks allow a few points of margin instead of
// exact places, except where two views have to line up.
TEST_F(iPadDutyFreeViewTest, CellsSpanTheTabletsRowsAndRowsAreAsHighAsTheirText)
{
    // Whisky's subcategories: the count at the row's right end, the name across the rest.
    auto* subcategories = openLevel("3", "5110", "252");
    auto& table = *subcategories->dutyFreeTable;
    table.layoutIfNeeded();
    // Taken from the table rather than written as a number, so the checks follow whatever width
    // the tablet's layout gives it.
    const double width = table.bounds().width();
    ASSERT_EQ(table.visibleCells().size(), 3u);
    for (const auto& visible : table.visibleCells()) {
        auto cell = std::dynamic_pointer_cast<DutyFreeCategoryCell>(visible);
        ASSERT_TRUE(cell);
        SCOPED_TRACE(cell->categoryNameLabel->text());
        const ui::Rect name = inCell(*cell, *cell->categoryNameLabel);
        const ui::Rect count = inCell(*cell, *cell->productsCountLabel);
        // Within 15 points of the right edge; a cell left at a phone's width would fall far short
        // of it.
        EXPECT_GE(count.maxX(), width - 15);
        EXPECT_LE(name.maxX(), count.minX());
        EXPECT_GE(name.maxX(), count.minX() - 10) << "the name reaches the count";
        EXPECT_EQ(cell->frame().height(), 55) << "one line: 34 + 21";
    }
    // A name that wraps in the phone's row keeps to one line in the tablet's.
    auto cell = DutyFreeCategoryCell::loadFromNib();
    // Allowed up to 50 lines, so only the width offered decides whether the name wraps.
    cell->categoryNameLabel->setNumberOfLines(50);
    cell->categoryNameLabel->setText("Single Malt Whisky from the Highlands and Islands");
    // At a width of 320 the name needs a second line and the cell grows past 55; at the table's
    // width one line is enough and the height stays at 55.
    EXPECT_GT(cell->sizeThatFits({320, 0}).height, 55);
    EXPECT_EQ(cell->sizeThatFits({width, 0}).height, 55);

    // Single Malt's products: the toggle and the info button at the row's right end, the price
    // lines in a column beside them, the name and the store title across the rest.
    auto* products = openProducts("5110", "252", "Single Malt");
    auto product = productCell(*products, 1);
    ASSERT_TRUE(product);
    // The places of the two price lines mean something only when both are shown, so the test stops
    // here if this row has just one.
    ASSERT_FALSE(product->price2View->isHidden()) << "a product with both price lines";
    const ui::Rect note = inCell(*product, *product->note);
    const ui::Rect info = inCell(*product, *product->infoButton);
    const ui::Rect before = inCell(*product, *product->price1View);
    const ui::Rect now = inCell(*product, *product->price2View);
    EXPECT_GE(note.maxX(), width - 15);
    EXPECT_EQ(info.minX(), note.minX());
    EXPECT_LE(before.maxX(), note.minX());
    // Together with the line above, this keeps the price column between 0 and 10 points left of
    // the buttons: no overlap, and no wide hole.
    EXPECT_GE(before.maxX(), note.minX() - 10);
    EXPECT_EQ(now.minX(), before.minX());
    // The second price line starts where the first one ends, so the two make one column.
    EXPECT_EQ(now.minY(), before.maxY());
    // Both text labels must end 10 to 30 points before the prices, which shows that they widen
    // with the row but stop short of the column.
    for (const ui::Label* text : {product->nameLabel.get(), product->shopNameLabel.get()}) {
        EXPECT_LE(inCell(*product, *text).maxX(), before.minX() - 10);
        EXPECT_GE(inCell(*product, *text).maxX(), before.minX() - 30);
    }
    EXPECT_EQ(product->frame().height(), DutyFreeProductCell::MinimumHeight) << "one line of name";
}

// A page holds 25 products. The footer with its spinner is there only while more pages remain, and
// reaching the end of the list asks for the next one.
TEST_F(iPadDutyFreeViewTest, OnePageShowsNoFooterAndThreePagesAreAskedOneAtATime)
{
    // Spirits / Rum: 4 products, one page.
    auto* rum = openProducts("5110", "235", "Rum");
    EXPECT_EQ(rum->dataArray().size(), 4u);
    EXPECT_FALSE(rum->moreItemsAvailable());
    EXPECT_EQ(rum->heightForFooterInSection(*rum->dutyFreeTable, 0), 0);
    EXPECT_FALSE(rum->viewForFooterInSection(*rum->dutyFreeTable, 0));
    // With 4 of 4 products listed, scrolling to the end must send nothing: the log keeps just page
    // 0.
    scrollToEnd(*rum);
    settle(*rum);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0"}));
    navigation->popViewController(false);
    // The log is shared by the whole server, so Rum's request is cleared before Cognac's pages are
    // counted.
    standin.server().requestLog().clear();

    // Spirits / Cognac: 60 products, pages 0 to 2.
    auto* cognac = openProducts("5110", "235", "Cognac");
    // 60 products in pages of 25 arrive as 25, 25 and 10.
    EXPECT_EQ(cognac->dataArray().size(), 25u);
    EXPECT_TRUE(cognac->moreItemsAvailable());
    EXPECT_EQ(cognac->viewForFooterInSection(*cognac->dutyFreeTable, 0), cognac->loadingFooterView);
    EXPECT_GT(cognac->heightForFooterInSection(*cognac->dutyFreeTable, 0), 0);

    // The delay holds page 1 on its way long enough for the list to be scrolled again while it is
    // awaited.
    standin.server().faults().set(DutyFreeService::ProductsPath, {.delayMs = 300});
    scrollToEnd(*cognac);
    driver.runUntilIdle();
    EXPECT_TRUE(cognac->startPagination());
    EXPECT_TRUE(cognac->pageLoadingIndicator->isAnimating());
    // Two more scroll events during the wait. Each would ask for a page if the level did not check
    // startPagination, and the same page would then be listed twice.
    scrollToEnd(*cognac);
    cognac->scrollViewDidScroll(*cognac->dutyFreeTable);
    EXPECT_EQ(cognac->requestCount(), 1u) << "one page request at a time";
    settle(*cognac);
    // The delay has served its purpose, and the last page can come at full speed.
    standin.server().faults().clearAll();
    EXPECT_EQ(cognac->dataArray().size(), 50u);
    EXPECT_FALSE(cognac->pageLoadingIndicator->isAnimating());
    EXPECT_EQ(cognac->dutyFreeTable->numberOfRowsInSection(0), 50);

    scrollToEnd(*cognac);
    settle(*cognac);
    // The third page completes the list, so this further scroll must ask for nothing.
    scrollToEnd(*cognac);
    settle(*cognac);
    EXPECT_EQ(cognac->dataArray().size(), 60u);
    // Pages are counted from 0, so 2 is the third page.
    EXPECT_EQ(cognac->currentPage(), 2);
    EXPECT_FALSE(cognac->moreItemsAvailable());
    EXPECT_EQ(cognac->heightForFooterInSection(*cognac->dutyFreeTable, 0), 0);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(cognac->noResultLabel->isHidden());
}

// The outcome decides what a later scroll does. A page that never arrived in readable form is
// asked for again under the same number, while a readable reply that brings no usable page ends
// the paging for good.
TEST_F(iPadDutyFreeViewTest, AFailedOrUnreadablePageIsAskedAgainAndAnEmptyOneEndsPaging)
{
    struct Case {
        const char* name;
        // Run only after the first page has loaded, so that it strikes the second page alone.
        std::function<void()> fault;
        bool pagingGoesOn;
    };
    auto& service = standin.server().service<DutyFreeService>();
    const std::vector<Case> cases{
        {"server error", [&] { standin.server().faults().set(DutyFreeService::ProductsPath, {.serverError = true}); }, true},
        {"dropped", [&] { standin.server().faults().set(DutyFreeService::ProductsPath, {.offline = true}); }, true},
        {"not JSON", [&] { service.setReply(DutyFreeService::ProductsPath, DutyFreeService::Reply::Html); }, true},
        {"empty page", [&] { service.setReply(DutyFreeService::ProductsPath, DutyFreeService::Reply::EmptyArray); }, false},
        {"page numbers as text",
         [&] { service.setReply(DutyFreeService::ProductsPath, DutyFreeService::Reply::WrongTypes); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults of the case before are lifted first, since the first page has to load
        // properly in every case.
        standin.server().faults().clearAll();
        service.reset();
        auto* products = openProducts("5110", "252", "Single Malt");
        // From here the log holds only pages asked for after the first.
        standin.server().requestLog().clear();
        c.fault();
        scrollToEnd(*products);
        settle(*products);
        EXPECT_EQ(products->dataArray().size(), 25u);
        // The flag must fall after a failure as well; if it stayed up, no later scroll could ask
        // again.
        EXPECT_FALSE(products->startPagination());
        EXPECT_FALSE(products->pageLoadingIndicator->isAnimating());
        EXPECT_FALSE(products->loadingIndicator->isAnimating());
        EXPECT_TRUE(products->noResultLabel->isHidden()) << "the listed rows stay without the no-result line";
        EXPECT_EQ(products->moreItemsAvailable(), c.pagingGoesOn);

        standin.server().faults().clearAll();
        service.reset();
        // With the server well again, the scroll shows which way the case went: page 1 asked twice
        // and 50 rows, or asked once and the 25 rows kept.
        scrollToEnd(*products);
        settle(*products);
        EXPECT_EQ(pagesAsked(), c.pagingGoesOn ? (std::vector<std::string>{"1", "1"}) : std::vector<std::string>{"1"});
        EXPECT_EQ(products->dataArray().size(), c.pagingGoesOn ? 50u : 25u);
        navigation->popViewController(false);
        driver.runUntilIdle();
    }
}

// Whatever is wrong with the first reply, the level has to end in the same state: no rows, the
// no-result line, a still spinner and no paging.
TEST_F(iPadDutyFreeViewTest, FailedAndMisshapenLevelRepliesShowTheEmptyState)
{
    struct Case {
        const char* name;
        std::string type, category, path;
        // No value means a server error on the path; a value is the odd reply the service gives
        // there.
        std::optional<DutyFreeService::Reply> reply;
    };
    const std::vector<Case> cases{
        {"categories failed", "2", "", DutyFreeService::CategoriesPath, std::nullopt},
        {"categories as a dictionary", "2", "", DutyFreeService::CategoriesPath, DutyFreeService::Reply::EmptyArray},
        {"categories of wrong types", "2", "", DutyFreeService::CategoriesPath, DutyFreeService::Reply::WrongTypes},
        {"categories not JSON", "2", "", DutyFreeService::CategoriesPath, DutyFreeService::Reply::Html},
        {"categories deeply nested", "2", "", DutyFreeService::CategoriesPath, DutyFreeService::Reply::DeepNesting},
        {"subcategories failed", "3", "252", DutyFreeService::SubCategoriesPath, std::nullopt},
        {"facets of wrong types", "3", "252", DutyFreeService::SubCategoriesPath, DutyFreeService::Reply::WrongTypes},
        {"subcategories as a dictionary", "3", "252", DutyFreeService::SubCategoriesPath,
         DutyFreeService::Reply::EmptyArray},
        {"results of wrong types", "4", "252", DutyFreeService::ProductsPath, DutyFreeService::Reply::WrongTypes},
        {"products failed", "4", "252", DutyFreeService::ProductsPath, std::nullopt},
        {"products 404", "4", "252", DutyFreeService::ProductsPath, DutyFreeService::Reply::NotFound},
    };
    auto& service = standin.server().service<DutyFreeService>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin.server().faults().clearAll();
        service.reset();
        if (c.reply)
            service.setReply(c.path, *c.reply);
        else
            standin.server().faults().set(c.path, {.serverError = true});
        iPadDutyFreeViewController* level = nullptr;
        // A products level also needs a subcategory, so it is opened through its own helper.
        if (c.type == "4")
            level = openProducts("5110", c.category, "Single Malt");
        else
            level = openLevel(c.type, "5110", c.category);
        EXPECT_TRUE(level->dataArray().empty());
        // An empty products level has no section at all, while the two middle levels keep their
        // single section without rows.
        EXPECT_EQ(level->dutyFreeTable->numberOfSections(), c.type == "4" ? 0 : 1);
        EXPECT_FALSE(level->noResultLabel->isHidden());
        EXPECT_EQ(level->noResultLabel->text(), "No products found");
        EXPECT_FALSE(level->loadingIndicator->isAnimating());
        EXPECT_FALSE(level->moreItemsAvailable());
        navigation->popViewController(false);
        driver.runUntilIdle();
    }
}

// A level can be given a new dictionary while a request is out. The old request is then dropped,
// and a late reply must not fill the new list or touch the spinner.
TEST_F(iPadDutyFreeViewTest, RepliesAskedBeforeTheLevelChangedAreNotHeard)
{
    // The delay keeps each reply on its way while the dictionary is changed.
    standin.server().faults().set(DutyFreeService::CategoriesPath, {.delayMs = 300});
    auto level = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
    level->setDataDictionary({{"kDutyFreeTableTypeKey", "2"}, {"kDutyFreeStoreIdKey", "5110"}});
    navigation->pushViewController(level, false);
    driver.runUntilIdle();
    EXPECT_TRUE(level->loadingIndicator->isAnimating());

    // Another store while the first store's categories are on their way.
    level->setDataDictionary({{"kDutyFreeTableTypeKey", "2"}, {"kDutyFreeStoreIdKey", "5112"}});
    // One and not two: the request for the first store was let go when the second was made.
    EXPECT_EQ(level->requestCount(), 1u);
    settle(*level);
    // These are the categories of 5112; the reply for 5110 was asked first and must not show.
    EXPECT_EQ(names(level->dataArray()), (std::vector<std::string>{"Chocolate", "Skin & Care"}));

    // The stores level while categories are on their way: nothing arrives, nothing turns.
    level->setDataDictionary({{"kDutyFreeTableTypeKey", "2"}, {"kDutyFreeStoreIdKey", "5110"}});
    level->setDataDictionary({{"kDutyFreeTableTypeKey", "1"}});
    EXPECT_EQ(level->requestCount(), 0u);
    // Waits until the server has answered, so that a late reply has had its chance to arrive.
    // Without this the checks below would pass merely because nothing had come yet.
    ASSERT_TRUE(standin.waitForAnswers(DutyFreeService::CategoriesPath));
    driver.runUntilIdle();
    EXPECT_TRUE(level->dataArray().empty());
    EXPECT_FALSE(level->loadingIndicator->isAnimating());
    EXPECT_TRUE(level->noResultLabel->isHidden());
    // The two sections are those of the built-in stores, which need no reply.
    EXPECT_EQ(level->dutyFreeTable->numberOfSections(), 2);

    // A reply from a request the level never made is ignored.
    DutyFreeRequest stranger(nullptr);
    // The array is well formed and would be listed if it came from the level's own request, so it
    // is the sender alone that makes the level turn it away.
    level->responseDutyFreeDidReceived(&stranger, foundation::Array{foundation::Dictionary{{"code", "1"}, {"name", "X"}}});
    EXPECT_TRUE(level->dataArray().empty());
}

// One button both marks and unmarks. Its look, the stored list and the count are checked after
// each tap, since each of them could fall behind the others.
TEST_F(iPadDutyFreeViewTest, MarkingAndUnmarkingKeepsTheListAndTheCountInStep)
{
    auto& storage = StorageManager::sharedStorageManager();
    auto* products = openProducts("5110", "252", "Single Malt");
    auto cell = productCell(*products, 1);
    ASSERT_TRUE(cell);
    // There is a single section here, so the tag is simply the row; both buttons carry it for
    // their handlers to find the product.
    EXPECT_EQ(cell->note->tag(), 1);
    EXPECT_EQ(cell->infoButton->tag(), 1);
    EXPECT_EQ(cell->shopNameLabel->text(), "DUTY FREE, DEPARTURE");
    EXPECT_FALSE(cell->note->isSelected());

    ASSERT_TRUE(driver.tap(*cell->note));
    EXPECT_TRUE(cell->note->isSelected());
    EXPECT_EQ(storage.countProducts(), 1);
    EXPECT_EQ(products->countLabel->text(), "(1)");
    // Products marked in the catalogue are filed under the store's id.
    auto list = storage.getShoppingList("5110");
    ASSERT_TRUE(list && list->size() == 1);
    // The product is stored as JSON text, so it is read back to see that it is the one in the
    // tapped row and not a neighbour.
    auto json = foundation::JSONSerialization::JSONObjectWithData(list->front()->value("json").stringValue());
    ASSERT_TRUE(json);
    const std::string code = (*json)["code"].stringValue();
    EXPECT_EQ(code, products->dataArray()[1]["code"].stringValue());
    EXPECT_TRUE((*json)["isAlcohol"].isNull()) << "the tablet's levels are never marked alcohol";
    EXPECT_TRUE(storage.productInTheNote(foundation::Dictionary{{"store_id", "5110"}, {"product_id", code}}));

    ASSERT_TRUE(driver.tap(*cell->note));
    EXPECT_EQ(storage.countProducts(), 0);
    EXPECT_EQ(products->countLabel->text(), "(0)");
    EXPECT_FALSE(storage.productInTheNote(foundation::Dictionary{{"store_id", "5110"}, {"product_id", code}}));
}

// The detail changes the store without telling the list below it, so the level has to read marks
// and count again when it comes back on screen.
TEST_F(iPadDutyFreeViewTest, AProductMarkedInItsDetailShowsMarkedOnReturn)
{
    auto* products = openProducts("5110", "252", "Single Malt");
    products->didSelectRowAtIndexPath(*products->dutyFreeTable, {0, 0});
    auto* detail = dynamic_cast<DutyFreeProductInformationViewController*>(navigation->viewControllers().back().get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->storeType(), 1);
    // The detail fetches its product asynchronously. The step inside the condition moves the
    // test's time on at each look, and the wait gives up after 5 seconds.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] {
            driver.advance(0.1);
            return detail->product().has_value();
        },
        5));
    driver.advance(1);
    // Tapped only once the product is there, as marking has to file that product.
    ASSERT_TRUE(driver.tap(*detail->favButton));
    navigation->popViewController(false);
    driver.runUntilIdle();
    auto cell = productCell(*products, 0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->note->isSelected());
    EXPECT_EQ(products->countLabel->text(), "(1)");
}

// Follows each way out of the catalogue in turn on one browser, so every part has to bring it back
// to a known level before the next begins.
TEST_F(iPadDutyFreeViewTest, SearchListAllowancesAndCloseLeaveTheCatalogue)
{
    // The screens that the search and list buttons open are registered before either is tapped.
    registerProductSearch();
    registerShoppingListAndQuotas();
    auto* categories = openLevel("2", "5113");
    // Set by hand to a value of its own, so that finding 2 on the search screen proves it was
    // passed on.
    categories->setStoreType(2);
    ASSERT_TRUE(driver.tap(*categories->searchButton));
    driver.advance(0.5);
    auto* search = dynamic_cast<ProductSearchViewController*>(navigation->viewControllers().back().get());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->storeID(), "5113");
    EXPECT_EQ(search->storeType(), 2);
    navigation->popViewController(false);
    driver.runUntilIdle();

    ASSERT_TRUE(driver.tap(*categories->listButton));
    driver.advance(0.5);
    // The list is presented over the level inside a navigation controller of its own, not pushed
    // onto the browser's, so it is looked for as the presented screen.
    auto* listNavigation = dynamic_cast<ui::NavigationController*>(categories->presentedViewController());
    ASSERT_TRUE(listNavigation);
    EXPECT_TRUE(dynamic_cast<DutyFreeShoppingListViewController*>(listNavigation->viewControllers().front().get()));
    categories->dismissViewController(false);
    driver.runUntilIdle();

    // The allowances: the browser goes first, then the shop screen hears the call.
    bool heard = false, dismissedFirst = false;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        "showQuotasView", nullptr, [&](const foundation::Notification&) {
            heard = true;
            // The order can be seen only at the moment the call arrives; afterwards the browser
            // would be gone in either case.
            dismissedFirst = host->presentedViewController() == nullptr;
        });
    // The allowances button is shown on the stores level alone, so the browser first returns to
    // it.
    navigation->popToRootViewController(false);
    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(*stores->quotasButton));
    driver.advance(1);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(dismissedFirst);
    EXPECT_FALSE(host->presentedViewController());

    // The allowances took the browser off the screen, so it is presented again before the close
    // button is tried.
    host->presentViewController(navigation, false);
    driver.runUntilIdle();
    // Reset, or the call heard a moment ago would be taken for one made by closing.
    heard = false;
    ASSERT_TRUE(driver.tap(*stores->closeButton));
    driver.advance(1);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_FALSE(heard) << "closing is no call for the allowances";
}

// The info button opens an overlay on the level itself, unlike a tap on the row, which pushes the
// detail screen.
TEST_F(iPadDutyFreeViewTest, ACellsInfoButtonLaysTheProductOverlayOverTheLevel)
{
    auto* products = openProducts("5110", "252", "Single Malt");
    auto cell = productCell(*products, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(*cell->infoButton));
    auto* panel = driver.find<iPadDutyFreeProductView>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), products->view().get()) << "on top of this level's view";
    // The last subview is drawn on top, so nothing of the level can cover the overlay.
    EXPECT_EQ(products->view()->subviews().back().get(), panel);
    EXPECT_EQ(panel->titleLabel->text(), foundation::localizedString("dutyfree.product.details.heading"));
    driver.runUntilIdle();
    // The name from the third row of the data must be in the page, which ties the button's tag of
    // 2 to the right product.
    EXPECT_NE(panel->descriptionWebView->pageText().find(products->dataArray()[2]["name"].stringValue()),
              std::string::npos);
}
