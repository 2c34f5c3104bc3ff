#pragma once
// The first screen of the phone's duty-free catalogue: the four built-in stores in an arrival and
// a departure section; a store opens its categories. Its store list is fixed (texts of the moment
// it was made). Main thread only; make it with std::make_shared.

#include "core/BaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class DutyFreeStoresViewController : public BaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    explicit DutyFreeStoresViewController(std::string nibName = "DutyFreeStoresViewController");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Sorts by "name" with the plain (case-sensitive) comparison; a list element sorts as the
    // localized alcohol category name, an element without a text name as "".
    static void sortArrayByName(foundation::Array& array);
    // The four built-in stores by section (0 arrival, 1 departure), with the type texts of now.
    static std::vector<foundation::Array> builtInStores();

    void closeClick();
    void openListClick();
    void showQuotas();

    const std::vector<foundation::Array>& storesArray() const { return m_storesArray; }

    // Outlets.
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;
    std::shared_ptr<ui::Button> mQuotasButton;
    std::shared_ptr<ui::Label> noteLabel, countProducts;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

private:
    std::vector<foundation::Array> m_storesArray;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

void registerDutyFreeStoresViewControllerNib();
