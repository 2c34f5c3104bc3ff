#include "shopping/DutyFreeCategoriesViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/DutyFreeSubCategoriesViewController.h"

DutyFreeCategoriesViewController::DutyFreeCategoriesViewController(std::string nibName, std::string storeId)
    : BaseViewController(std::move(nibName))
    , m_storeID(std::move(storeId))
{
    registerDutyFreeCategoriesViewControllerNib();
    registerDutyFreeCategoryCellNib();
}

DutyFreeCategoriesViewController::~DutyFreeCategoriesViewController()
{
    if (m_request) {
        m_request->cancel();
        m_request->setMDelegate(nullptr);
    }
    if (mTable) {
        mTable->setDataSource(nullptr);
        mTable->setDelegate(nullptr);
    }
}

void DutyFreeCategoriesViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (titleLabel()) {
        titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
        titleLabel()->setText(m_titleName);
    }
    if (subTitleLabel)
        subTitleLabel->setText(m_subTitleName);
    mTable->setBackgroundColor(ui::Color::clearColor());
    mTable->setBackgroundView(nullptr);
    m_request = DutyFreeRequest::initWithDelegate(this);
    m_request->getMainCategoriesForStoreId(m_storeID);
    mLoading->startAnimating();
    noResultLabel->setText(foundation::localizedString("shops.nodata"));
    DutyFreeBaseViewController::styleListTitle(noteLabel.get(), countProducts.get());
}

void DutyFreeCategoriesViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    countProducts->setText(DutyFreeBaseViewController::countText());
    m_keyboardFit.start(mTable);
}

void DutyFreeCategoriesViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    m_keyboardFit.stop();
}

void DutyFreeCategoriesViewController::backClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void DutyFreeCategoriesViewController::openListClick()
{
    DutyFreeNavigation::openList(*this, m_storeType);
}

void DutyFreeCategoriesViewController::searchAction()
{
    DutyFreeNavigation::openSearch(*this, m_storeID, m_storeType);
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
        cell->productsCountLabel->setHidden(true);
    }
    cell->categoryNameLabel->setText(m_categoriesArray[std::size_t(indexPath.row)]["name"].stringValue());
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

double DutyFreeCategoriesViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return 55;
}

void DutyFreeCategoriesViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& category = m_categoriesArray[std::size_t(indexPath.row)];
    auto subCategories = std::make_shared<DutyFreeSubCategoriesViewController>(
        m_storeID, DutyFreeRecords::code(category).value_or(""));
    subCategories->setTitleName(category["name"].stringValue());
    subCategories->setStoreType(m_storeType);
    if (auto* navigation = navigationController())
        navigation->pushViewController(subCategories, true);
}

void DutyFreeCategoriesViewController::responseDutyFreeDidReceived(DutyFreeRequest*, const foundation::Value& data)
{
    mLoading->stopAnimating();
    m_categoriesArray = DutyFreeRecords::categories(data);
    DutyFreeStoresViewController::sortArrayByName(m_categoriesArray);
    noResultLabel->setHidden(!m_categoriesArray.empty());
    mTable->reloadData();
}

void DutyFreeCategoriesViewController::dutyFreeStoreNoData(DutyFreeRequest*)
{
    mLoading->stopAnimating();
    noResultLabel->setHidden(true);
}

void DutyFreeCategoriesViewController::wrongDutyFreeResponse(DutyFreeRequest*, const std::optional<foundation::Error>&)
{
    mLoading->stopAnimating();
    noResultLabel->setHidden(true);
}
