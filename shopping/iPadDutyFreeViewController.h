#pragma once
// The tablet duty-free catalogue: one screen class for every level of the drill-down (1 stores,
// 2 a store's categories, 3 a category's subcategories, 4 a subcategory's products, 25 a page while
// scrolling); each level is a new instance pushed on the navigation controller the tablet shop
// screen presents. Main thread only; make it with std::make_shared. Starting a level or freeing the
// screen cancels the level's requests, so no reply reaches a level it was not asked for.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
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
#include <vector>

class iPadDutyFreeViewController : public DutyFreeBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public DutyFreeRequestDelegate {
public:
    static constexpr long PageSize = 25;
    static constexpr double BannerHeight = 302;
    static constexpr double SearchWidth = 50;
    // The room between the title, the search field and the close button, and how far a long title
    // may shrink to fit.
    static constexpr double TitleGap = 10;
    static constexpr double TitleMinimumScale = 0.7;

    // `nibName` "iPadDutyFreeViewController"; `isAlcohol` is handed on to a products level.
    explicit iPadDutyFreeViewController(std::string nibName = "iPadDutyFreeViewController", bool isAlcohol = false);

    // Starts a level: "kDutyFreeTableTypeKey" ("1" to "4") chooses what is asked and shown. Set
    // storeType and storeID first.
    void setDataDictionary(foundation::Dictionary dataDictionary);
    const foundation::Dictionary& dataDictionary() const { return m_dataDictionary; }
    // The level's table type (0 before a level is set or for an unknown type).
    long tableType() const;

    bool isAlcohol() const { return m_isAlcohol; }
    long storeType() const { return m_storeType; }
    void setStoreType(long storeType) { m_storeType = storeType; }
    const std::string& storeID() const { return m_storeID; }
    void setStoreID(std::string storeID) { m_storeID = std::move(storeID); }

    // The built-in stores: arrival (section 0) and departure (section 1).
    const std::vector<foundation::Array>& storesArray() const { return m_storesArray; }
    // The rows of a categories, subcategories or products level.
    const foundation::Array& dataArray() const { return m_dataArray; }
    long currentPage() const { return m_paging.currentPage(); }
    bool moreItemsAvailable() const { return m_paging.moreItemsAvailable(); }
    bool startPagination() const { return m_paging.startPagination(); }
    // Requests of this level still running.
    std::size_t requestCount() const { return m_requests.size(); }
    // Layout numbers: the banner's height and the search field's and button's width.
    double bannerHeight() const { return m_bannerHeight; }
    double searchWidth() const { return m_searchWidth; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Button actions.
    void backClick();
    void closeClick();
    void openListClick();
    void searchAction();
    void showQuotas();
    void infoClick(ui::Button& sender) override;
    void noteClick(ui::Button& sender) override;

    // "(%ld)" with the shopping list's count.
    void updateCounter();
    // Puts the product overlay on top of this screen with `product`.
    void showProduct(const foundation::Dictionary& product);
    void showBanner(bool show);
    void showSearchBar(bool show, bool animated);
    void reloadTable() {}

    // Outlets.
    std::shared_ptr<ui::TableView> dutyFreeTable;
    std::shared_ptr<ui::Label> countLabel, listCaption, noResultLabel;
    std::shared_ptr<ui::Button> backButton, closeButton, listButton, searchButton, quotasButton;
    std::shared_ptr<ui::ImageView> searchBackground, bannerView;
    std::shared_ptr<ui::View> loadingFooterView;
    std::shared_ptr<ui::ActivityIndicatorView> loadingIndicator, pageLoadingIndicator;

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
    DutyFreeRequest& newRequest();
    void cancelRequests();
    // Takes `request` out of the level's list; false when it was not this level's.
    bool takeRequest(DutyFreeRequest* request);
    void requestEnded(bool pageReply);
    void requestFailed(DutyFreeRequest* request);
    void appendProducts(const foundation::Value& data, bool pageReply);
    void showEmpty();
    void layoutLevel();
    void pushLevel(foundation::Dictionary dictionary, bool isAlcohol);

    bool m_isAlcohol;
    long m_storeType = 0;
    std::string m_storeID;
    foundation::Dictionary m_dataDictionary;
    std::vector<foundation::Array> m_storesArray;
    foundation::Array m_dataArray;
    std::vector<DutyFreeRequestRef> m_requests;
    DutyFreeRequest* m_pageRequest = nullptr;
    ProductPaging m_paging;
    bool m_reloadWhenComeBack = false;
    double m_bannerHeight = 0;
    double m_searchWidth = 0;
    // Every request of the current list, reported or not: cancelled as the list changes or the screen goes.
    std::vector<foundation::ScopedDelegation> m_requestDelegations;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

void registeriPadDutyFreeViewControllerNib();
