/*
 * Descends the tablet's duty-free catalogue level by level, picturing each, and comes back out
 * through the allowances. openCatalogue stores the shops screen in m_shops, and topLevel reads the
 * level in front from the navigation stack presented there, so the other steps depend on
 * openCatalogue having succeeded. openRow does each step down and hands back the new level once
 * its requests have ended. The product steps run in a fixed order, second page, overlay, mark, and
 * stop at the first failure, but the allowances are tried even then.
 */
#include "headless/TabletDutyFreeWalk.h"

#include "app/iPadContainerViewController.h"
#include "app/iPadMenuCell.h"
#include "app/iPadMenuViewController.h"
#include "core/StorageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/iPadDutyFreeProductView.h"
#include "shopping/iPadDutyFreeViewController.h"
#include "shopping/iPadShoppingViewController.h"

namespace {

// The side menu's row of the shops.
constexpr int ShopsRow = 3;

// Gives the first matching index, or -1. The result can go straight to openRow, which turns
// negative rows away.
int indexOf(const foundation::Array& rows, const std::function<bool(const foundation::Value&)>& wanted)
{
    for (std::size_t at = 0; at < rows.size(); ++at)
        if (wanted(rows[at]))
            return int(at);
    return -1;
}

} // namespace

TabletDutyFreeWalk::TabletDutyFreeWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder,
                                       std::ostream& out, std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

// Looked up afresh at each call, since every row opened puts another controller on the stack. Null
// means that no shops screen is held, that nothing or something other than a navigation stack is
// presented, or that the top controller is of another type.
iPadDutyFreeViewController* TabletDutyFreeWalk::topLevel() const
{
    auto* stack = m_shops ? dynamic_cast<ui::NavigationController*>(m_shops->presentedViewController()) : nullptr;
    return stack ? dynamic_cast<iPadDutyFreeViewController*>(stack->topViewController()) : nullptr;
}

bool TabletDutyFreeWalk::openCatalogue(iPadContainerViewController& container)
{
    ui::TestDriver driver(m_window);
    if (!container.menuShown())
        container.showMenu();
    settle();
    auto* cell = container.menuViewController()->cellForRow(ShopsRow);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    m_shops = container.shoppingViewController();
    // The screen must also be the one in front, because the catalogue is presented from it and
    // later searched for through it.
    if (!m_shops || container.currentViewController() != m_shops)
        return false;
    m_shops->openDutyFree();
    settle();
    auto* stores = topLevel();
    return stores && stores->tableType() == 1 && shot("1-stores");
}

iPadDutyFreeViewController* TabletDutyFreeWalk::openRow(int section, int row, const std::string& what)
{
    auto* level = topLevel();
    if (!level || row < 0)
        return nullptr;
    auto& table = *level->dutyFreeTable;
    // A row further down has to be scrolled in and laid out before it has a cell to tap.
    table.scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::None, false);
    m_window->layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath({section, row});
    ui::TestDriver driver(m_window);
    if (!cell || !driver.tap(*cell))
        return nullptr;
    settle();
    auto* next = topLevel();
    // The level from before the tap is compared with the one after it. If the tap opened nothing,
    // the old level would still be on top with no request running and would pass for a loaded new
    // one.
    if (!next || next == level || !waitFor(what, [next] { return next->requestCount() == 0; }))
        return nullptr;
    return next;
}

bool TabletDutyFreeWalk::secondPage(iPadDutyFreeViewController& products)
{
    auto& table = *products.dutyFreeTable;
    table.layoutIfNeeded();
    // Scrolls to the very end, which is what asks for more products. With content 3000 high in a
    // table 900 high the offset is 2100; content shorter than the table gives 0 and not a negative
    // offset.
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    // A request count of zero also holds before the next request has started, so the page index
    // must have moved on to 1 as well.
    if (!waitFor("second page", [&] { return products.requestCount() == 0 && products.currentPage() == 1; }))
        return false;
    m_window->layoutIfNeeded();
    waitForPictures();
    // The two pages together must hold exactly 50 products; any other count fails the step and no
    // picture is written.
    return products.dataArray().size() == 50
        && shot("5-products-page-2", "(" + std::to_string(products.dataArray().size()) + " products)");
}

bool TabletDutyFreeWalk::overlay(iPadDutyFreeViewController& products)
{
    auto& table = *products.dutyFreeTable;
    // The second page left the table at its end. Back at the top, row 1 is in view, and it is the
    // same product whose name goes into the caption below.
    table.setContentOffset({0, 0});
    m_window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(table.cellForRowAtIndexPath({0, 1}));
    ui::TestDriver driver(m_window);
    if (!cell || !driver.tap(*cell->infoButton))
        return false;
    iPadDutyFreeProductView* panel = nullptr;
    // The panel is searched for again at each check, because it may not be there right after the
    // tap. When the wait succeeds, the pointer is set and its picture has come; a product whose
    // picture fails to arrive runs into the timeout.
    if (!waitFor("product overlay", [&] {
            panel = driver.find<iPadDutyFreeProductView>();
            return panel && panel->detailImageView->image();
        }))
        return false;
    waitForPictures();
    bool ok = shot("6-overlay", "(" + products.dataArray()[1]["name"].stringValue() + ")");
    panel->closeClicked();
    settle();
    // A fresh search shows whether the panel has gone, so the old pointer isn't touched after the
    // close.
    return ok && !driver.find<iPadDutyFreeProductView>();
}

bool TabletDutyFreeWalk::mark(iPadDutyFreeViewController& products)
{
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(products.dutyFreeTable->cellForRowAtIndexPath({0, 0}));
    ui::TestDriver driver(m_window);
    const auto before = StorageManager::sharedStorageManager().countProducts();
    // A product that is already marked is refused, as the tap would take its mark away and the
    // count would fall. From 4 stored products the tap must lead to 5.
    if (!cell || cell->note->isSelected() || !driver.tap(*cell->note))
        return false;
    settle();
    const auto after = StorageManager::sharedStorageManager().countProducts();
    bool ok = after == before + 1 && shot("7-marked", "(" + products.countLabel->text() + ")");
    driver.tap(*cell->note); // the list as it was
    return ok;
}

bool TabletDutyFreeWalk::allowances()
{
    auto* stack = dynamic_cast<ui::NavigationController*>(m_shops->presentedViewController());
    if (!stack)
        return false;
    // The walk may be several levels deep here, or fewer after a failure. Going back to the root
    // gives the store list, whose allowances button is tapped next.
    stack->popToRootViewController(false);
    settle();
    auto* stores = topLevel();
    ui::TestDriver driver(m_window);
    if (!stores || !driver.tap(*stores->quotasButton))
        return false;
    // Both halves are needed: the catalogue has to be gone and the allowances view behind it has
    // to be showing.
    if (!waitFor("allowances", [this] { return !m_shops->presentedViewController() && !m_shops->mQuotasView->isHidden(); }))
        return false;
    return shot("8-allowances");
}

bool TabletDutyFreeWalk::run(iPadContainerViewController& container)
{
    begin();
    if (!openCatalogue(container))
        return false;
    bool ok = true;
    // The departure store is the first row of section 1; the levels below are opened from section
    // 0.
    auto* categories = openRow(1, 0, "departure store's categories");
    ok = categories && shot("2-categories", "(" + std::to_string(categories->dataArray().size()) + " categories)");
    int row = categories ? indexOf(categories->dataArray(),
                                   [](const foundation::Value& c) { return DutyFreeRecords::code(c) == CategoryCode; })
                         : -1;
    // A failed picture stops the descent here as a missing level does. The null then passes down
    // the chain: no row, no products, and the product steps are skipped.
    auto* subcategories = ok ? openRow(0, row, "category's subcategories") : nullptr;
    ok = subcategories
        && shot("3-subcategories", "(" + std::to_string(subcategories->dataArray().size()) + " subcategories)");
    row = subcategories ? indexOf(subcategories->dataArray(),
                                  [](const foundation::Value& s) { return s["name"].stringValue() == SubCategoryName; })
                        : -1;
    auto* products = ok ? openRow(0, row, "subcategory's products") : nullptr;
    if (products)
        waitForPictures();
    ok = products && shot("4-products", "(" + std::to_string(products->dataArray().size()) + " products)");
    ok = ok && secondPage(*products);
    ok = ok && overlay(*products);
    ok = ok && mark(*products);
    // Called before the earlier result is looked at, so the allowances are pictured even when the
    // descent broke off.
    ok = allowances() && ok;
    // Normally the catalogue has closed itself by now. If the allowances step failed it may still
    // be up, and it would cover the menu for the next walk.
    if (m_shops && m_shops->presentedViewController())
        m_shops->dismissViewController(false);
    settle();
    return ok;
}
