/*
 * Fetches a store's main categories once and shows them as rows. Loading the view sends the
 * request and starts the spinner; each of the three possible answers stops it. A successful answer
 * fills the array, sorts it and reloads the table. Rows and taps both index that array directly,
 * so its order and the table's must change together.
 */
#include "shopping/DutyFreeCategoriesViewController.h"

#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/DutyFreeSubCategoriesViewController.h"

DutyFreeCategoriesViewController::DutyFreeCategoriesViewController(std::string nibName, std::string storeId)
    : DutyFreeBrowseViewController(std::move(nibName), std::move(storeId))
{
    // Both interface files are registered before the view is loaded, as loading looks them up by
    // name.
    registerDutyFreeCategoriesViewControllerNib();
    registerDutyFreeCategoryCellNib();
}

void DutyFreeCategoriesViewController::viewDidLoad()
{
    DutyFreeBrowseViewController::viewDidLoad();
    if (titleLabel())
        titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    if (subTitleLabel)
        subTitleLabel->setText(m_subTitleName);
    mTable->setBackgroundView(nullptr);
    // Sent from here and not on appearance, so coming back from a subcategory does not fetch
    // again.
    newRequest().getMainCategoriesForStoreId(m_storeID);
    mLoading->startAnimating();
}

void DutyFreeCategoriesViewController::openListClick()
{
    // The type is passed even when it is 0, so the list's maker receives a set optional from this
    // screen.
    DutyFreeNavigation::openList(*this, storeType());
}

int DutyFreeCategoriesViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_categoriesArray.size());
}

std::shared_ptr<ui::TableViewCell> DutyFreeCategoriesViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                          ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<DutyFreeCategoryCell>(DutyFreeCategoryCell::ReuseIdentifier);
    if (!cell) {
        cell = DutyFreeCategoryCell::loadFromNib(this);
        // Categories show no product count. Nothing in this class shows the label again, so a
        // reused cell needs no second hiding.
        cell->productsCountLabel->setHidden(true);
    }
    cell->categoryNameLabel->setText(m_categoriesArray[std::size_t(indexPath.row)]["name"].stringValue());
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

double DutyFreeCategoriesViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    // Equals the cell's least name height plus its margins, 34 + 21 = 55, which leaves room for a
    // one-line name.
    return 55;
}

void DutyFreeCategoriesViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& category = m_categoriesArray[std::size_t(indexPath.row)];
    auto subCategories = std::make_shared<DutyFreeSubCategoriesViewController>(
        m_storeID, DutyFreeRecords::code(category).value_or(""));
    subCategories->setTitleName(category["name"].stringValue());
    subCategories->setStoreType(storeType());
    if (auto* navigation = navigationController())
        navigation->pushViewController(subCategories, true);
}

void DutyFreeCategoriesViewController::responseDutyFreeDidReceived(DutyFreeRequest*, const foundation::Value& data)
{
    mLoading->stopAnimating();
    m_categoriesArray = DutyFreeRecords::categories(data);
    // Sorted before the reload: if the order changed afterwards without another reload, a tap
    // could open a category other than the one its row shows.
    DutyFreeStoresViewController::sortArrayByName(m_categoriesArray);
    // Three categories hide the no-result line; an empty array shows it.
    noResultLabel->setHidden(!m_categoriesArray.empty());
    mTable->reloadData();
}

void DutyFreeCategoriesViewController::dutyFreeStoreNoData(DutyFreeRequest*)
{
    mLoading->stopAnimating();
    noResultLabel->setHidden(true);
}

// A failure leaves the array and the table untouched, and the error is not shown.
void DutyFreeCategoriesViewController::wrongDutyFreeResponse(DutyFreeRequest*, const std::optional<foundation::Error>&)
{
    mLoading->stopAnimating();
    noResultLabel->setHidden(true);
}
