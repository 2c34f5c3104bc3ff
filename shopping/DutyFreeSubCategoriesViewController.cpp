/*
 * Fetches the subcategories of one category and lists them by name. Loading the view sends the
 * request, and the reply comes back through one of the three response methods, of which the one
 * with data extends the array and reloads the table. The reload asks for the row count, which
 * sorts the array in place, and the heights, cells and taps then index that sorted array. A tap
 * passes the store, the category, the subcategory's name and the alcohol flag on to a products
 * screen.
 */
#include "shopping/DutyFreeSubCategoriesViewController.h"

#include "core/TextAdditions.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductsViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeStoresViewController.h"

// The flag is worked out from the member, since the parameter has been moved from by then. This
// relies on m_categoryId being declared before m_alcohol, as members are initialised in
// declaration order.
DutyFreeSubCategoriesViewController::DutyFreeSubCategoriesViewController(std::string storeId, std::string categoryId)
    : DutyFreeBrowseViewController("DutyFreeSubCategoriesViewController", std::move(storeId))
    , m_categoryId(std::move(categoryId))
    , m_alcohol(isAlcoholCategory(m_categoryId))
{
    registerDutyFreeSubCategoriesViewControllerNib();
    registerDutyFreeCategoryCellNib();
}

bool DutyFreeSubCategoriesViewController::isAlcoholCategory(const std::string& categoryId)
{
    return categoryId == "252" || categoryId == "235";
}

// The name is measured word-wrapped within 260 by 500, and the cell class turns that height into a
// row height. An empty name is not measured and takes a fixed height.
double DutyFreeSubCategoriesViewController::rowHeightForName(const std::string& name)
{
    if (name.empty())
        return DutyFreeCategoryCell::NoNameHeight;
    auto size = safeSizeWithFont(name, ui::Font::fontWithName("Helvetica-Bold", 17), {260, 500},
                                 ui::LineBreakMode::WordWrap);
    return DutyFreeCategoryCell::rowHeightForNameHeight(size.height);
}

void DutyFreeSubCategoriesViewController::viewDidLoad()
{
    DutyFreeBrowseViewController::viewDidLoad();
    // Without a category code there is nothing to ask for, so the no-result line shows at once and
    // no request is sent.
    if (!m_categoryId.empty()) {
        // Replies are appended to the array, so it has to start empty or earlier rows would appear
        // twice.
        m_subCategoriesArray.clear();
        newRequest().getSubCategoriesForStoreId(m_storeID, m_categoryId);
        mLoading->startAnimating();
        noResultLabel->setHidden(true);
    } else {
        mLoading->stopAnimating();
        noResultLabel->setHidden(false);
    }
}

void DutyFreeSubCategoriesViewController::openListClick()
{
    DutyFreeNavigation::openList(*this, std::nullopt);
}

int DutyFreeSubCategoriesViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Sorting here works because the table asks for the count before it asks for rows, so each
    // later index refers to the sorted order. The sort is stable, so repeated calls do not shuffle
    // equal names.
    DutyFreeStoresViewController::sortArrayByName(m_subCategoriesArray);
    return int(m_subCategoriesArray.size());
}

std::shared_ptr<ui::TableViewCell> DutyFreeSubCategoriesViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                             ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<DutyFreeCategoryCell>(DutyFreeCategoryCell::ReuseIdentifier);
    // The line limit is set only on a new cell, as a reused one keeps it; 50 lines let long names
    // wrap.
    if (!cell) {
        cell = DutyFreeCategoryCell::loadFromNib(this);
        cell->categoryNameLabel->setNumberOfLines(50);
    }
    const auto& item = m_subCategoriesArray[std::size_t(indexPath.row)];
    // Both texts are set on every pass, because a reused cell still shows those of its former row.
    cell->categoryNameLabel->setText(item["name"].stringValue());
    cell->productsCountLabel->setText(std::to_string(item["count"].integerValue()));
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

double DutyFreeSubCategoriesViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return rowHeightForName(m_subCategoriesArray[std::size_t(indexPath.row)]["name"].stringValue());
}

void DutyFreeSubCategoriesViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const std::string name = m_subCategoriesArray[std::size_t(indexPath.row)]["name"].stringValue();
    // The subcategory is identified by its name together with the code of its parent category.
    auto products = std::make_shared<DutyFreeProductsViewController>("DutyFreeProductsViewController", m_storeID,
                                                                     m_categoryId, name, m_alcohol);
    products->setTitleName(name);
    products->setStoreType(storeType());
    if (auto* navigation = navigationController())
        navigation->pushViewController(products, true);
}

void DutyFreeSubCategoriesViewController::responseDutyFreeDidReceived(DutyFreeRequest*, const foundation::Value& data)
{
    mLoading->stopAnimating();
    auto items = DutyFreeRecords::subCategories(data);
    // The new items go in unsorted at the end; the reload below leads to the row count, which puts
    // them in order.
    m_subCategoriesArray.insert(m_subCategoriesArray.end(), items.begin(), items.end());
    // Judged by the whole array, so a reply without items shows the no-result line and one with
    // items hides it.
    noResultLabel->setHidden(!m_subCategoriesArray.empty());
    mTable->reloadData();
}

void DutyFreeSubCategoriesViewController::dutyFreeStoreNoData(DutyFreeRequest*)
{
    mLoading->stopAnimating();
}

void DutyFreeSubCategoriesViewController::wrongDutyFreeResponse(DutyFreeRequest*,
                                                                const std::optional<foundation::Error>&)
{
    mLoading->stopAnimating();
}
