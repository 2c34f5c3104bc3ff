/*
 * Shows a growing list of products, with m_productsArray as the one source for the table's rows,
 * the toggles and the detail screen. askPage sends a request, a reply appends its rows, and
 * m_paging reads each reply and hands out the next page number when the list is scrolled to its
 * end. Failed and empty answers meet in requestFailed, which keeps the rows already shown. Row
 * numbers index the array directly, so the array and the table have to change together.
 */
#include "shopping/DutyFreeProductsViewController.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/ProductRows.h"
#include "shopping/ShoppingListToggle.h"

DutyFreeProductsViewController::DutyFreeProductsViewController(std::string nibName, std::string storeId,
                                                               std::string categoryId, std::string brandName,
                                                               bool alcohol)
    : DutyFreeBaseViewController(std::move(nibName))
    , m_storeID(std::move(storeId))
    , m_categoryId(std::move(categoryId))
    , m_brand(std::move(brandName))
    , m_isAlcohol(alcohol)
{
    registerDutyFreeProductsViewControllerNib();
}

void DutyFreeProductsViewController::viewDidLoad()
{
    DutyFreeBaseViewController::viewDidLoad();
    m_productsArray.clear();
    prepareProductTable(*mTable);
    if (titleLabel())
        titleLabel()->setText(m_titleName);
    // The first page is asked directly; m_paging hands out the numbers of the later ones.
    askPage(0);
    mLoading->startAnimating();
    styleListTitle(noteLabel.get(), countProducts.get());
    noResultLabel->setText(foundation::localizedString("shops.nodata"));
}

void DutyFreeProductsViewController::viewWillAppear(bool animated)
{
    DutyFreeBaseViewController::viewWillAppear(animated);
    // The shopping list may have changed on another screen, such as the product's detail, so the
    // count is read anew each time.
    countProducts->setText(countText());
    // The flag is set when the screen goes away, so the first appearance skips the reload and a
    // return redraws the rows with their current toggle state.
    if (m_reloadWhenComeBack) {
        m_reloadWhenComeBack = false;
        mTable->reloadData();
    }
}

void DutyFreeProductsViewController::viewDidDisappear(bool animated)
{
    DutyFreeBaseViewController::viewDidDisappear(animated);
    m_reloadWhenComeBack = true;
}

// Pages count from 0. Store, category and brand are the same for each request, so the pages
// continue one list.
void DutyFreeProductsViewController::askPage(long page)
{
    m_request = DutyFreeRequest::initWithDelegate(this);
    m_requestDelegation = cancelling(m_request); // the page asked before is cancelled
    m_request->getProductsForStoreId(m_storeID, m_categoryId, m_brand, PageSize, page);
}

void DutyFreeProductsViewController::noteClick(ui::Button& sender)
{
    // A negative tag turns into a very large number here, so the one comparison below rejects it
    // too.
    const auto row = std::size_t(sender.tag());
    if (row >= m_productsArray.size())
        return;
    ShoppingListToggle::toggle(sender, m_productsArray[row], m_storeID, m_storeType, m_isAlcohol);
    // The toggle changed the list, so the count is read again.
    countProducts->setText(countText());
}

void DutyFreeProductsViewController::openListClick()
{
    DutyFreeNavigation::openList(*this, m_storeType);
}

void DutyFreeProductsViewController::backClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// An empty list has no section, and so no footer either.
int DutyFreeProductsViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return m_productsArray.empty() ? 0 : 1;
}

int DutyFreeProductsViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_productsArray.size());
}

std::shared_ptr<ui::TableViewCell> DutyFreeProductsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        ui::IndexPath indexPath)
{
    auto cell = dequeueProductCell(tableView);
    ProductRows::configureCell(*cell, m_productsArray[std::size_t(indexPath.row)], indexPath.row, m_storeID,
                               m_storeType, m_isAlcohol);
    return cell;
}

// Leaves the height to the cell, which grows with its wrapped name.
double DutyFreeProductsViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ui::TableView::automaticDimension;
}

double DutyFreeProductsViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return 0;
}

std::shared_ptr<ui::View> DutyFreeProductsViewController::viewForHeaderInSection(ui::TableView&, int)
{
    return std::make_shared<ui::View>();
}

// Asks the same condition as viewForFooterInSection; the two must agree, or there would be space
// without a view or a view without space.
double DutyFreeProductsViewController::heightForFooterInSection(ui::TableView&, int)
{
    return moreItemsAvailable() ? FooterHeight : 0;
}

std::shared_ptr<ui::View> DutyFreeProductsViewController::viewForFooterInSection(ui::TableView&, int)
{
    return moreItemsAvailable() ? footer : nullptr;
}

void DutyFreeProductsViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    DutyFreeProductInformationViewController::pushForProduct(*this, m_storeID, m_productsArray[std::size_t(indexPath.row)],
                                                             m_storeType);
}

void DutyFreeProductsViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (!ProductRows::scrolledToEnd(scrollView))
        return;
    // Scrolling reports many positions near the end; a request goes out just when m_paging hands
    // over a page number.
    const auto next = m_paging.askNextPage();
    if (!next)
        return;
    mLoadingCells->startAnimating();
    askPage(*next);
}

void DutyFreeProductsViewController::responseDutyFreeDidReceived(DutyFreeRequest*, const foundation::Value& data)
{
    auto page = DutyFreeRecords::resultPage(data);
    // Has to come before the rows are moved out of `page`, and before the table is updated, as the
    // footer depends on the paging state.
    m_paging.readPage(page);

    // Each record carries the category it was listed under, and so takes it along to the toggle
    // and the detail screen.
    for (auto& product : page.results)
        product.mutableDictionary()["maincatid"] = m_categoryId;
    // Read before the rows are appended: the table goes from no section to one with the first
    // rows, but only gains rows later on.
    const bool wasEmpty = m_productsArray.empty();
    // append runs first, as an argument, so the array already holds the new rows when the table
    // asks for them.
    ProductRows::showAppended(*mTable, ProductRows::append(m_productsArray, std::move(page.results)), wasEmpty);
    // A page is over once it answered: with rows, or empty, which also ended the paging.
    m_paging.pageEnded();
    // The answer may belong to the first page or a further one, so both indicators are stopped.
    mLoading->stopAnimating();
    mLoadingCells->stopAnimating();
    // The message shows only while there are no rows at all, so an empty further page does not
    // bring it up.
    noResultLabel->setHidden(!m_productsArray.empty());
}

// Ends the page without touching the array; after a failed first page the no-result message
// appears.
void DutyFreeProductsViewController::requestFailed()
{
    mLoading->stopAnimating();
    // A failed further page may be asked again by a later scroll.
    mLoadingCells->stopAnimating();
    m_paging.pageEnded();
    noResultLabel->setHidden(!m_productsArray.empty());
}

// An answer without data is handled just like an error.
void DutyFreeProductsViewController::dutyFreeStoreNoData(DutyFreeRequest*)
{
    requestFailed();
}

void DutyFreeProductsViewController::wrongDutyFreeResponse(DutyFreeRequest*, const std::optional<foundation::Error>&)
{
    requestFailed();
}
