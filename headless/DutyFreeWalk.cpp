/*
 * Walks the duty-free catalogue by tapping rows and calling the screens' own actions, checking
 * after each step which screen is on top. The stores screen is kept in m_stores, while the other
 * screens are found again through the presented navigation controller. Steps depend on their
 * order: each expects the screen the one before left on top, so run stops at the first failure and
 * goes straight to closing. Waits that time out are remembered by HeadlessWalk and fail the next
 * picture.
 */
#include "headless/DutyFreeWalk.h"

#include "core/QXANavigationController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shopping/DutyFreeCategoriesViewController.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeProductsViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/DutyFreeSubCategoriesViewController.h"
#include "shopping/ProductSearchViewController.h"
#include "shopping/QuotasViewController.h"

namespace {

// The position of the first element of `array` that `wanted` accepts; -1 when none.
int indexOf(const foundation::Array& array, const std::function<bool(const foundation::Value&)>& wanted)
{
    // The -1 for no match is passed on to openRow, which refuses negative rows, so a missing
    // category fails its step without a tap.
    for (std::size_t at = 0; at < array.size(); ++at)
        if (wanted(array[at]))
            return int(at);
    return -1;
}

} // namespace

DutyFreeWalk::DutyFreeWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<ui::ViewController> presenter,
                           std::filesystem::path folder, std::ostream& out, std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
    , m_presenter(std::move(presenter))
{
}

ui::NavigationController* DutyFreeWalk::navigation() const
{
    // Null when nothing is presented, or when what is presented is not a navigation controller;
    // topScreen passes that null on.
    return dynamic_cast<ui::NavigationController*>(m_presenter->presentedViewController());
}

ui::ViewController* DutyFreeWalk::topScreen() const
{
    auto* stack = navigation();
    return stack ? stack->topViewController() : nullptr;
}

bool DutyFreeWalk::tapRow(ui::TableView& table, ui::IndexPath indexPath)
{
    // Scrolled without animation and laid out at once, so the row's cell can be looked up and
    // tapped without running the loop in between.
    table.scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::None, false);
    m_window->layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(indexPath);
    ui::TestDriver driver(m_window);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    return true;
}

bool DutyFreeWalk::openStores()
{
    // Kept as a member because the allowances and closing steps call it while other screens lie
    // above it on the stack.
    m_stores = std::make_shared<DutyFreeStoresViewController>("DutyFreeStoresViewController");
    m_presenter->presentViewController(std::make_shared<QXANavigationController>(m_stores), true);
    settle();
    return topScreen() == m_stores.get() && shot("1-stores");
}

// The template's body is in this source file, so it can be instantiated only from here; a call
// from another source file would not link.
template<typename Screen>
Screen* DutyFreeWalk::openRow(ui::TableView& table, int section, int row, const std::string& what)
{
    if (row < 0 || !tapRow(table, {section, row}))
        return nullptr;
    // tapRow has settled by now, so the new screen should be on top. A tap that opened nothing, or
    // another kind of screen, gives null here.
    auto* screen = dynamic_cast<Screen*>(topScreen());
    // The wait holds a plain pointer to the screen, which relies on the screen staying on the
    // navigation stack until loading ends.
    if (!screen || !waitFor(what, [screen] { return !screen->mLoading->isAnimating(); }))
        return nullptr;
    return screen;
}

bool DutyFreeWalk::categories()
{
    // The departure duty-free store.
    auto* screen = openRow<DutyFreeCategoriesViewController>(*m_stores->mTable, 1, 0, "store's categories");
    // The tapped row is fixed, so the store's code is compared as well: a changed order of stores
    // fails here and not in a later step.
    return screen && screen->storeID() == StoreCode && !screen->categoriesArray().empty()
        && shot("2-categories", "(" + std::to_string(screen->categoriesArray().size()) + " categories)");
}

bool DutyFreeWalk::subCategories()
{
    auto* categories = dynamic_cast<DutyFreeCategoriesViewController*>(topScreen());
    if (!categories)
        return false;
    // Looked up by code and not by position, so the step still finds its category when the list is
    // reordered.
    int row = indexOf(categories->categoriesArray(),
                      [](const foundation::Value& category) { return DutyFreeRecords::code(category) == CategoryCode; });
    auto* screen = openRow<DutyFreeSubCategoriesViewController>(*categories->mTable, 0, row, "category's subcategories");
    return screen && !screen->subCategoriesArray().empty()
        && shot("3-subcategories", "(" + std::to_string(screen->subCategoriesArray().size()) + " subcategories)");
}

bool DutyFreeWalk::products()
{
    auto* subCategories = dynamic_cast<DutyFreeSubCategoriesViewController*>(topScreen());
    if (!subCategories)
        return false;
    int row = indexOf(subCategories->subCategoriesArray(),
                      [](const foundation::Value& item) { return item["name"].stringValue() == SubCategoryName; });
    auto* screen = openRow<DutyFreeProductsViewController>(*subCategories->mTable, 0, row, "subcategory's products");
    if (!screen)
        return false;
    // The result is not needed here: a timeout is remembered and makes the next picture return
    // false.
    waitForPictures();
    // The first products show one price and an earlier price with the one of now.
    bool single = false, both = false;
    for (auto& cell : screen->mTable->visibleCells()) {
        // A hidden second price view counts as the single form, a shown one as both. Only cells in
        // view are looked at, as the picture has to show the two forms together.
        if (auto product = std::dynamic_pointer_cast<DutyFreeProductCell>(cell))
            (product->price2View->isHidden() ? single : both) = true;
    }
    if (!single || !both)
        m_out << "The products in view do not show both price forms.\n";
    return single && both
        && shot("4-products", "(" + std::to_string(screen->productsArray().size()) + " products)");
}

bool DutyFreeWalk::detail()
{
    auto* products = dynamic_cast<DutyFreeProductsViewController*>(topScreen());
    if (!products)
        return false;
    // The second product has an earlier price.
    auto* screen = openRow<DutyFreeProductInformationViewController>(*products->mTable, 0, 1, "product's details");
    if (!screen)
        return false;
    waitForPictures();
    bool ok = screen->product() && shot("5-detail", "(" + (*screen->product())["name"].stringValue() + ")");
    // Closed whether or not the picture succeeded, and the products screen must be on top again
    // because the shopping list step starts from it.
    screen->closeClick();
    settle();
    return ok && topScreen() == products;
}

bool DutyFreeWalk::shoppingList()
{
    auto* products = dynamic_cast<DutyFreeProductsViewController*>(topScreen());
    if (!products)
        return false;
    ui::TestDriver driver(m_window);
    int marked = 0;
    for (auto& cell : products->mTable->visibleCells()) {
        auto product = std::dynamic_pointer_cast<DutyFreeProductCell>(cell);
        // Stops at two, and skips products whose note is already selected, since tapping those
        // would not mark a new one. The count rises only when the tap went through.
        if (marked < 2 && product && !product->note->isSelected() && driver.tap(*product->note))
            ++marked;
    }
    products->openListClick();
    settle();
    // The list comes in a navigation controller of its own, presented over the catalogue's, so it
    // takes two steps down to reach it.
    auto* stack = navigation() ? dynamic_cast<ui::NavigationController*>(navigation()->presentedViewController()) : nullptr;
    auto* list = stack ? dynamic_cast<DutyFreeShoppingListViewController*>(stack->topViewController()) : nullptr;
    if (!list) {
        m_out << "The shopping list did not open.\n";
        return false;
    }
    // Counted before the list is emptied below.
    const auto rows = list->productsArray().size();
    // At least two rows, not exactly two: with one item already listed and two marked, three rows
    // still pass.
    bool ok = marked == 2 && rows >= 2 && shot("6-list", "(" + std::to_string(rows) + " items)");
    // The previous result stands last, so the list is emptied even when its picture failed.
    ok = driver.tap(*list->emptyButton) && list->productsArray().empty() && ok;
    list->closeClick();
    settle();
    return ok && !navigation()->presentedViewController();
}

bool DutyFreeWalk::allowances()
{
    // Called on the stores screen although the products screen is on top; the allowances are then
    // looked for as presented by the navigation controller.
    m_stores->showQuotas();
    settle();
    auto* quotas = navigation() ? dynamic_cast<QuotasViewController*>(navigation()->presentedViewController()) : nullptr;
    if (!quotas) {
        m_out << "The allowances did not open.\n";
        return false;
    }
    const auto rows = QuotasViewController::quotasItems().size();
    bool ok = rows > 0 && shot("7-allowances", "(" + std::to_string(rows) + " allowances)");
    quotas->closeClick();
    settle();
    return ok && !navigation()->presentedViewController();
}

bool DutyFreeWalk::search()
{
    // Takes the products screen off the stack, which leaves the subcategories screen, where the
    // search starts, on top.
    navigation()->popViewController(true);
    settle();
    auto* subCategories = dynamic_cast<DutyFreeSubCategoriesViewController*>(topScreen());
    if (!subCategories)
        return false;
    subCategories->searchAction();
    settle();
    auto* screen = dynamic_cast<ProductSearchViewController*>(topScreen());
    ui::TestDriver driver(m_window);
    // No field is tapped first: typing works only if the search screen has already given its field
    // the focus.
    if (!screen || !driver.type(SearchWord)) {
        m_out << "The search did not open with its field ready.\n";
        return false;
    }
    // Both conditions are needed: the indicator is also still before a search has begun, so its
    // rest alone would not prove that results came.
    auto answered = [screen] { return !screen->productsArray().empty() && !screen->mLoading->isAnimating(); };
    if (!waitFor("search results", answered))
        return false;
    waitForPictures();
    // Taken as text before the pop, after which the search screen may no longer exist.
    const auto results = std::to_string(screen->productsArray().size());
    bool ok = shot("8-search", "(" + results + " results for \"" + SearchWord + "\")");
    navigation()->popViewController(false);
    settle();
    return ok && topScreen() == subCategories;
}

bool DutyFreeWalk::close()
{
    m_stores->closeClick();
    settle();
    return !m_presenter->presentedViewController();
}

int DutyFreeWalk::run()
{
    begin();
    // As the app does at start; a second registration changes nothing.
    registerProductSearch();
    registerShoppingListAndQuotas();
    // Without the stores screen there is nothing to walk, so the run ends here.
    if (!openStores())
        return 1;
    // Each step runs only if the ones before it passed.
    bool ok = categories();
    ok = ok && subCategories();
    ok = ok && products();
    ok = ok && detail();
    ok = ok && shoppingList();
    ok = ok && allowances();
    ok = ok && search();
    // close stands first, so the catalogue is taken down even after a failed step, and a failure
    // to close fails the run.
    ok = close() && ok;
    return ok ? 0 : 1;
}
