#pragma once
// The categories of one duty-free store, fetched once when the view loads and shown sorted by name;
// a category opens its subcategories. Main thread only; make it with std::make_shared. Freeing the
// screen cancels its request.

#include "core/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/DutyFreeRequest.h"
#include "shopping/TableKeyboardFit.h"

#include <memory>
#include <string>

class DutyFreeCategoriesViewController : public BaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public DutyFreeRequestDelegate {
public:
    DutyFreeCategoriesViewController(std::string nibName, std::string storeId);
    ~DutyFreeCategoriesViewController() override;

    void setTitleName(std::string name) { m_titleName = std::move(name); }
    void setSubTitleName(std::string name) { m_subTitleName = std::move(name); }
    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    const std::string& storeID() const { return m_storeID; }
    const foundation::Array& categoriesArray() const { return m_categoriesArray; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backClick();
    void openListClick();
    void searchAction();

    // Outlets.
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Label> countProducts, noteLabel, noResultLabel, subTitleLabel;
    std::shared_ptr<ui::ImageView> note;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    std::string m_storeID;
    std::string m_titleName, m_subTitleName;
    long m_storeType = 0;
    foundation::Array m_categoriesArray;
    DutyFreeRequestRef m_request;
    TableKeyboardFit m_keyboardFit;
};

void registerDutyFreeCategoriesViewControllerNib();
