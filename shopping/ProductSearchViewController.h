#pragma once
// Finds products of one duty-free store while the traveller types: 0.6 s after the last change the
// text is searched, 25 results a page, further pages as the list is scrolled to its end; a result
// opens its detail and its note button toggles it on the shopping list.
// Main thread only; make it with std::make_shared. A new search cancels every earlier exchange
// (a running page too) and only the current request's replies count; freeing the screen cancels.

#include "core/NewCustomSearchBar.h"
#include "core/NewCustomSearchBarDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shopping/DutyFreeRequest.h"
#include "shopping/ProductPaging.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {
class Button;
}

class ProductSearchViewController : public ui::ViewController,
                                    public NewCustomSearchBarDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public DutyFreeRequestDelegate {
public:
    static constexpr long PageSize = 25;
    static constexpr double SearchDelay = 0.6;
    static constexpr double FooterHeight = 36;
    static constexpr double HeaderHeight = 0.1;
    static constexpr double MinimumRowHeight = 160;

    explicit ProductSearchViewController(std::string nibName = "ProductSearchViewController",
                                         std::string storeID = "");
    ~ProductSearchViewController() override;

    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    const std::string& storeID() const { return m_storeID; }
    const std::string& query() const { return m_query; }
    const foundation::Array& productsArray() const { return m_productsArray; }
    bool moreItemsAvailable() const { return m_paging.moreItemsAvailable(); }
    bool startPagination() const { return m_paging.startPagination(); }
    long currentPage() const { return m_paging.currentPage(); }

    // Schedules a search of `text` SearchDelay seconds from now, replacing one still pending.
    void startSearch(const std::string& text);
    // Searches the query: the first page, cancelling whatever the screen still waits for.
    void search();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    unsigned supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMaskPortrait; }

    // A result's buttons (sender: the button, its tag is the row), sent up by the product cell.
    void noteClick(ui::Button& sender);
    void infoClick(ui::Button& sender) {}
    bool respondToAction(std::string_view name, ui::Responder& sender) override;

    // Row height of a result: its name wrapped at 120 pt in the bold system font of 17 pt, plus
    // 160 pt.
    static double rowHeightForName(const std::string& name);

    // Outlets (the search bar's outlet has a name of its own: its delegate calls take the bar's).
    std::shared_ptr<NewCustomSearchBar> customSearchBarView;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Label> noResultLabel;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading, mLoadingCells;
    std::shared_ptr<ui::View> footer;

    // Search bar.
    void customSearchBar(NewCustomSearchBar* searchBar, const std::string& textDidChange) override;
    bool customSearchBarShouldClear(NewCustomSearchBar* searchBar) override;
    void customSearchBarDidCancel(NewCustomSearchBar* searchBar) override;
    using NewCustomSearchBarDelegate::customSearchBar;

    // Table.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Dragging the results puts the keyboard away.
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

    // Request.
    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    // A new request with the screen as delegate; the one before is cancelled and detached.
    DutyFreeRequest& freshRequest();
    bool isCurrent(const DutyFreeRequest* request) const { return request && request == m_request.get(); }
    void requestFailed();

    std::string m_storeID;
    long m_storeType = 0;
    std::string m_query;
    foundation::TimerRef m_timer;
    foundation::Array m_productsArray;
    ProductPaging m_paging;
    bool m_reloadWhenComeBack = false;
    DutyFreeRequestRef m_request;
    foundation::ScopedDelegation m_requestDelegation;
    foundation::ScopedDelegation mSearchBarDelegation;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// Lets the catalogue screens open this search (DutyFreeNavigation's search maker).
void registerProductSearch();
// The builder of the interface file "ProductSearchViewController".
void registerProductSearchViewControllerNib();
