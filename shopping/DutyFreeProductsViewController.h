/*
 * Declares one object that feeds the table, reacts to it and receives the request's answers, so
 * the rows, the paging state and the running request sit side by side. Answers write to
 * m_productsArray and m_paging, and the table callbacks read from them. Title and store type come
 * through setters, not the constructor, and belong before the view loads. The order of the last
 * members matters, because they are destroyed in reverse.
 */
#pragma once
// The products of one subcategory of a duty-free store, page by page (25 a page) as the list is
// scrolled to its end; each row toggles the product on the shopping list and opens its detail.
// The list only grows while the screen lives. Main thread only; make it with std::make_shared.
// Freeing the screen cancels its request.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeRequest.h"
#include "shopping/ProductPaging.h"

#include <memory>
#include <string>

class DutyFreeProductsViewController : public DutyFreeBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public DutyFreeRequestDelegate {
public:
    static constexpr long PageSize = 25;
    // Used only while more items are available; otherwise the footer has height 0.
    static constexpr double FooterHeight = 36;

    // Store, category and brand stay fixed, as each page request repeats them.
    DutyFreeProductsViewController(std::string nibName, std::string storeId, std::string categoryId,
                                   std::string brandName, bool alcohol);

    // viewDidLoad copies the title into the label once, so a later call does not change what is
    // shown.
    void setTitleName(std::string name) { m_titleName = std::move(name); }
    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    bool isAlcohol() const { return m_isAlcohol; }
    // A live reference: it shows the rows of later pages too, so copy it to keep a fixed list.
    const foundation::Array& productsArray() const { return m_productsArray; }
    // Also decides whether the table has a footer.
    bool moreItemsAvailable() const { return m_paging.moreItemsAvailable(); }
    bool startPagination() const { return m_paging.startPagination(); }
    long currentPage() const { return m_paging.currentPage(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Finds the product by the button's tag, and ignores a tag past the end of the list.
    void noteClick(ui::Button& sender) override;
    // The info button has no effect on this screen; selecting the row opens the detail.
    void infoClick(ui::Button& sender) override {}
    void openListClick();
    void backClick();

    // Outlets.
    std::shared_ptr<ui::TableView> mTable;
    // noResultLabel is shown once an answer has come and the list is still empty.
    std::shared_ptr<ui::Label> countProducts, noteLabel, noResultLabel;
    // Kept as a member because the table is handed this same view each time it asks for the
    // footer.
    std::shared_ptr<ui::View> footer;
    std::shared_ptr<ui::ImageView> note;
    // mLoading runs for the first page and mLoadingCells for the further ones.
    std::shared_ptr<ui::ActivityIndicatorView> mLoading, mLoadingCells;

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

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    // Replaces the request in progress, so at most one page is awaited at a time.
    void askPage(long page);
    // The common end of the no-data and error answers.
    void requestFailed();

    std::string m_storeID, m_categoryId, m_brand, m_titleName;
    long m_storeType = 0;
    bool m_isAlcohol = false;
    // A row's number is its index here; nothing may be inserted or removed without updating the
    // table.
    foundation::Array m_productsArray;
    ProductPaging m_paging;
    // Set on disappearing and cleared by the next appearance, which reloads the rows.
    bool m_reloadWhenComeBack = false;
    DutyFreeRequestRef m_request;
    // Declared after the request and so destroyed before it, which ends the delegation while the
    // request still exists.
    foundation::ScopedDelegation m_requestDelegation;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// Called by the constructor, so code that makes the screen need not call it.
void registerDutyFreeProductsViewControllerNib();
