/*
 * Runs a delayed, paged search. Text from the search bar goes through startSearch to a timer,
 * which calls search to ask for page 0; scrolling to the end asks for the pages after it. Each of
 * these goes out on a fresh request, and the reply and failure callbacks drop whatever does not
 * come from the current one. The paging flag tells a further page, whose rows are appended, from a
 * first page, whose rows replace the list. The table callbacks index the product array directly,
 * so the reply handlers tell the table whenever they change it.
 */
#include "shopping/ProductSearchViewController.h"

#include "core/TextAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/ProductRows.h"
#include "shopping/ShoppingListToggle.h"

#include <algorithm>

ProductSearchViewController::ProductSearchViewController(std::string nibName, std::string storeID)
    : ui::ViewController(std::move(nibName))
    , m_storeID(std::move(storeID))
{
    registerDutyFreeProductCellNib();
    registerProductSearchViewControllerNib();
}

ProductSearchViewController::~ProductSearchViewController()
{
    // The timer's callback captures this as a bare pointer, so a pending search must not fire once
    // the screen is gone.
    if (m_timer)
        m_timer->invalidate();
}

void ProductSearchViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    m_productsArray.clear();
    DutyFreeBaseViewController::prepareProductTable(*mTable);
    noResultLabel->setText(foundation::localizedString("shops.nodata"));

    m_request = DutyFreeRequest::initWithDelegate(this);
    m_requestDelegation = DutyFreeBaseViewController::cancelling(m_request);

    mSearchBarDelegation = foundation::ScopedDelegation(customSearchBarView, this, &NewCustomSearchBar::setDelegate);
    customSearchBarView->setText("");
    customSearchBarView->setPlaceholder(foundation::localizedString("dutyfree.searchbar"));
    if (auto& field = customSearchBarView->textField())
        field->becomeFirstResponder();
}

void ProductSearchViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Set on disappearing, so the first appearance skips the reload. On coming back, refilling the
    // cells asks the shopping list again, which picks up products added or removed on another
    // screen.
    if (m_reloadWhenComeBack) {
        m_reloadWhenComeBack = false;
        mTable->reloadData();
    }
}

void ProductSearchViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    m_reloadWhenComeBack = true;
}

void ProductSearchViewController::startSearch(const std::string& text)
{
    m_query = text;
    if (m_timer)
        m_timer->invalidate();
    // Each change starts the wait anew: letters typed at 0.0 s and 0.4 s lead to one search, at
    // 1.0 s.
    m_timer = foundation::RunLoop::main().scheduleTimer(SearchDelay, 0, [this](foundation::Timer&) { search(); });
}

// Used for first and further pages alike. Replacing m_request is also what makes isCurrent reject
// a late reply of the request before, since it compares pointers.
DutyFreeRequest& ProductSearchViewController::freshRequest()
{
    m_request = DutyFreeRequest::initWithDelegate(this);
    m_requestDelegation = DutyFreeBaseViewController::cancelling(m_request); // the one before is cancelled
    return *m_request;
}

void ProductSearchViewController::search()
{
    // The timer has fired, so its reference is dropped; a non-null m_timer then means a search is
    // still pending.
    m_timer.reset();
    if (m_query.empty())
        return;
    mLoading->startAnimating();
    noResultLabel->setHidden(true);
    // The earlier search and any page of it are of no use any more: their replies never count.
    m_paging.reset();
    // A further page still on its way is cancelled by the fresh request below and will not come
    // back to stop its own spinner.
    mLoadingCells->stopAnimating();
    // Pages count from 0. Until this one answers, the reset paging reports no more items, so a
    // scroll cannot ask for page 1 of the new text too early.
    freshRequest().getSearchResults(m_storeID, m_query, PageSize, 0);
    services::Analytics::logEvent("DUTY_FREE_SEARCH", {{"SEARCH_TERM", m_query}});
}

void ProductSearchViewController::customSearchBar(NewCustomSearchBar*, const std::string& text)
{
    foundation::logLine("search " + text);
    if (text.empty()) {
        // A search already scheduled still runs, into the hidden list.
        mTable->setHidden(true);
        return;
    }
    startSearch(text);
    mTable->setHidden(false);
}

bool ProductSearchViewController::customSearchBarShouldClear(NewCustomSearchBar*)
{
    mTable->setHidden(true);
    noResultLabel->setHidden(true);
    return true;
}

void ProductSearchViewController::customSearchBarDidCancel(NewCustomSearchBar*)
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// Turns the action names sent by a cell's buttons into method calls. A sender that is no button,
// or an unknown name, is left to the base class.
bool ProductSearchViewController::respondToAction(std::string_view name, ui::Responder& sender)
{
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (!button)
        return ui::ViewController::respondToAction(name, sender);
    if (name == "noteClick:")
        noteClick(*button);
    else if (name == "infoClick:")
        infoClick(*button);
    else
        return ui::ViewController::respondToAction(name, sender);
    return true;
}

void ProductSearchViewController::noteClick(ui::Button& sender)
{
    // A negative tag turns into a huge index here, so both ends are checked before the array is
    // read. A tag of 30 in a list of 25 is ignored.
    const auto row = std::size_t(sender.tag());
    if (sender.tag() < 0 || row >= m_productsArray.size())
        return;
    ShoppingListToggle::toggle(sender, m_productsArray[row], m_storeID, m_storeType, false);
}

double ProductSearchViewController::rowHeightForName(const std::string& name)
{
    const auto size = safeSizeWithFont(name, ui::Font::boldSystemFontOfSize(17), {120, 9999},
                                       ui::LineBreakMode::WordWrap);
    // A name that wraps to a height of 42 gives a row of 202.
    return std::max(MinimumRowHeight, size.height + MinimumRowHeight);
}

int ProductSearchViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // An empty list has no section at all, which is why the first rows need a full reload: there
    // is no section 0 yet to insert them into.
    return m_productsArray.empty() ? 0 : 1;
}

int ProductSearchViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_productsArray.size());
}

std::shared_ptr<ui::TableViewCell> ProductSearchViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<DutyFreeProductCell>(DutyFreeProductCell::ReuseIdentifier);
    if (!cell)
        cell = DutyFreeProductCell::loadFromNib();
    ProductRows::configureCell(*cell, m_productsArray[std::size_t(indexPath.row)], indexPath.row, m_storeID,
                               m_storeType, false);
    return cell;
}

double ProductSearchViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return rowHeightForName(m_productsArray[std::size_t(indexPath.row)]["name"].stringValue());
}

double ProductSearchViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return HeaderHeight;
}

std::shared_ptr<ui::View> ProductSearchViewController::viewForHeaderInSection(ui::TableView&, int)
{
    return std::make_shared<ui::View>(ui::Rect{0, 0, 0, HeaderHeight});
}

double ProductSearchViewController::heightForFooterInSection(ui::TableView&, int)
{
    // Height and view of the footer hang on the same flag, so the space and the loading spinner's
    // footer come and go together.
    return moreItemsAvailable() ? FooterHeight : 0;
}

std::shared_ptr<ui::View> ProductSearchViewController::viewForFooterInSection(ui::TableView&, int)
{
    return moreItemsAvailable() ? footer : nullptr;
}

void ProductSearchViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    DutyFreeProductInformationViewController::pushForProduct(*this, m_storeID, m_productsArray[std::size_t(indexPath.row)],
                                                             m_storeType);
}

void ProductSearchViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (!ProductRows::scrolledToEnd(scrollView))
        return;
    if (m_query.empty())
        return;
    // Asking also marks the page as on its way, so it comes after the other checks: a mark without
    // a request behind it would block later scrolls. While page 1 is awaited, further scroll
    // events get nullopt; once it has answered, the next one due is page 2.
    const auto next = m_paging.askNextPage();
    if (!next)
        return;
    mLoadingCells->startAnimating();
    freshRequest().getSearchResults(m_storeID, m_query, PageSize, *next);
}

void ProductSearchViewController::scrollViewWillBeginDragging(ui::ScrollView&)
{
    if (customSearchBarView && customSearchBarView->textField())
        customSearchBarView->textField()->resignFirstResponder();
}

void ProductSearchViewController::responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data)
{
    if (!isCurrent(request))
        return;
    auto page = DutyFreeRecords::resultPage(data);
    // Read before pageEnded clears it below. With 25 rows shown, a further page of 25 is inserted
    // as rows 25 to 49, while a new search's page replaces the list.
    const bool further = m_paging.startPagination();
    m_paging.readPage(page);
    if (!further)
        m_productsArray.clear();

    // A new search's list starts empty, so the table reloads as for a first page.
    const bool wasEmpty = m_productsArray.empty();
    // The append runs while the arguments are evaluated, so the array already holds the new rows
    // when the table is told. The emptiness had to be noted beforehand.
    ProductRows::showAppended(*mTable, ProductRows::append(m_productsArray, std::move(page.results)), wasEmpty);
    // The page has answered: with rows, or empty, which ended the paging.
    m_paging.pageEnded();
    mLoading->stopAnimating();
    mLoadingCells->stopAnimating();
    noResultLabel->setHidden(!m_productsArray.empty());
}

// Shared end of both failure callbacks. They call it only after isCurrent, which also ensures that
// m_request is not null.
void ProductSearchViewController::requestFailed()
{
    // The request has ended: it reports nothing more (a body that was no JSON follows its failure
    // with an empty reply, which must not count as a new search's).
    m_request->setMDelegate(nullptr);
    if (m_paging.startPagination()) {
        // The rows shown stay; a later scroll asks the page again.
        m_paging.pageEnded();
    } else {
        // A failed search shows no results rather than those of an earlier text.
        m_productsArray.clear();
        // Leaves no more items known, so scrolling the emptied list asks for nothing until another
        // search has answered.
        m_paging.reset();
        mTable->reloadData();
    }
    mLoading->stopAnimating();
    mLoadingCells->stopAnimating();
    noResultLabel->setHidden(!m_productsArray.empty());
}

void ProductSearchViewController::dutyFreeStoreNoData(DutyFreeRequest* request)
{
    if (isCurrent(request))
        requestFailed();
}

void ProductSearchViewController::wrongDutyFreeResponse(DutyFreeRequest* request,
                                                        const std::optional<foundation::Error>&)
{
    if (isCurrent(request))
        requestFailed();
}

void registerProductSearch()
{
    // The constructor takes only the store's id, so the type is set before the screen is handed
    // out; row titles and the detail screen depend on it. The cast gives the lambda the base class
    // pointer as its return type.
    DutyFreeNavigation::setSearchMaker([](const std::string& storeId, long storeType) {
        auto search = std::make_shared<ProductSearchViewController>("ProductSearchViewController", storeId);
        search->setStoreType(storeType);
        return std::static_pointer_cast<ui::ViewController>(search);
    });
}
