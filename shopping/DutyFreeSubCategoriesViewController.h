#pragma once
// The subcategories of one category of a duty-free store with their product counts, fetched once
// when the view loads and listed by name; a subcategory opens its products. The alcohol categories
// ("252", "235") carry their flag on to the products. Main thread only; make it with
// std::make_shared. Freeing the screen cancels its request.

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

class DutyFreeSubCategoriesViewController : public BaseViewController,
                                            public ui::TableViewDataSource,
                                            public ui::TableViewDelegate,
                                            public DutyFreeRequestDelegate {
public:
    DutyFreeSubCategoriesViewController(std::string storeId, std::string categoryId);
    ~DutyFreeSubCategoriesViewController() override;

    // Whether a category code is one of the alcohol categories (compared as text).
    static bool isAlcoholCategory(const std::string& categoryId);
    // A row's height for a subcategory name: the name's wrapped height, at least 34, plus 21; 65
    // for no name.
    static double rowHeightForName(const std::string& name);

    void setTitleName(std::string name) { m_titleName = std::move(name); }
    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    bool isAlcohol() const { return m_alcohol; }
    void setAlcohol(bool alcohol) { m_alcohol = alcohol; }
    const foundation::Array& subCategoriesArray() const { return m_subCategoriesArray; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backClick();
    void openListClick();
    void searchAction();

    // Outlets.
    std::shared_ptr<ui::ImageView> note;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Label> countProducts, noteLabel, noResultLabel;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    std::string m_storeID, m_categoryId, m_titleName;
    long m_storeType = 0;
    bool m_alcohol = false;
    foundation::Array m_subCategoriesArray;
    DutyFreeRequestRef m_request;
    TableKeyboardFit m_keyboardFit;
};

void registerDutyFreeSubCategoriesViewControllerNib();
