#pragma once
// The categories of one duty-free store, fetched once when the view loads and shown sorted by name;
// a category opens its subcategories. Main thread only; make it with std::make_shared. Freeing the
// screen cancels its request.

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "shopping/DutyFreeBrowseViewController.h"

#include <memory>
#include <string>

class DutyFreeCategoriesViewController : public DutyFreeBrowseViewController {
public:
    DutyFreeCategoriesViewController(std::string nibName, std::string storeId);

    void setSubTitleName(std::string name) { m_subTitleName = std::move(name); }
    const foundation::Array& categoriesArray() const { return m_categoriesArray; }

    void viewDidLoad() override;

    void openListClick() override;

    // Outlet.
    std::shared_ptr<ui::Label> subTitleLabel;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    std::string m_subTitleName;
    foundation::Array m_categoriesArray;
};

void registerDutyFreeCategoriesViewControllerNib();
