#pragma once
// The subcategories of one category of a duty-free store with their product counts, fetched once
// when the view loads and listed by name; a subcategory opens its products. The alcohol categories
// ("252", "235") carry their flag on to the products. Main thread only; make it with
// std::make_shared. Freeing the screen cancels its request.

#include "platform/foundation/Value.h"
#include "shopping/DutyFreeBrowseViewController.h"

#include <memory>
#include <string>

class DutyFreeSubCategoriesViewController : public DutyFreeBrowseViewController {
public:
    DutyFreeSubCategoriesViewController(std::string storeId, std::string categoryId);

    // Whether a category code is one of the alcohol categories (compared as text).
    static bool isAlcoholCategory(const std::string& categoryId);
    // A row's height for a subcategory name: the name's wrapped height, at least 34, plus 21; 65
    // for no name.
    static double rowHeightForName(const std::string& name);

    bool isAlcohol() const { return m_alcohol; }
    void setAlcohol(bool alcohol) { m_alcohol = alcohol; }
    const foundation::Array& subCategoriesArray() const { return m_subCategoriesArray; }

    void viewDidLoad() override;

    void openListClick() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    std::string m_categoryId;
    bool m_alcohol = false;
    foundation::Array m_subCategoriesArray;
};

void registerDutyFreeSubCategoriesViewControllerNib();
