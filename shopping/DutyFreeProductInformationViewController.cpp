/*
 * Shows one product, from the push to the filled page. pushForProduct makes the screen with a
 * store id and a product code, viewDidLoad sends a single request for the details, and the reply
 * fills the outlets and uncovers the detail area. m_product is empty until a reply holds a
 * product, and the shopping-list toggle does nothing while it is. Prices and picture follow the
 * rules of DutyFreeProductCell, so this page and the list rows show them alike.
 */
#include "shopping/DutyFreeProductInformationViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/StoreType.h"

DutyFreeProductInformationViewController::DutyFreeProductInformationViewController(std::string nibName,
                                                                                   std::string storeId,
                                                                                   std::string productId)
    : BaseViewController(std::move(nibName))
    , m_storeId(std::move(storeId))
    , m_productId(std::move(productId))
{
    // Registered here so that the builder is known by the time the view is loaded.
    registerDutyFreeProductInformationViewControllerNib();
}

void DutyFreeProductInformationViewController::pushForProduct(ui::ViewController& from, const std::string& storeId,
                                                              const foundation::Value& product, long storeType)
{
    // A product without a code is pushed with an empty product id.
    auto detail = std::make_shared<DutyFreeProductInformationViewController>(
        "DutyFreeProductInformationViewController", storeId, DutyFreeRecords::code(product).value_or(""));
    // Has to be set before the reply comes, as the store title is worked out from it then.
    detail->setStoreType(storeType);
    // Without a navigation controller nothing is pushed, and the new screen is released on return.
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(detail, true);
}

void DutyFreeProductInformationViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    if (titleLabel())
        titleLabel()->setText(foundation::localizedString("dutyfree.product.details"));
    // The request reports to this object, so the delegation is stored before the request is sent;
    // as a member it ends together with the screen, and no answer can reach a freed one.
    m_request = DutyFreeRequest::initWithDelegate(this);
    m_requestDelegation = DutyFreeBaseViewController::cancelling(m_request);
    m_request->getProductForStoreId(m_storeId, m_productId);
    mLoading->startAnimating();
    // The area stays hidden until a product has filled its labels.
    shopDetailView->setHidden(true);
}

void DutyFreeProductInformationViewController::addToFavorite()
{
    if (!m_product)
        return;
    // The button flips first and its new state then decides between adding and removing.
    favButton->setSelected(!favButton->isSelected());
    auto& storage = StorageManager::sharedStorageManager();
    if (favButton->isSelected()) {
        // The whole record is stored as JSON, while removal needs just the store id and the
        // product code.
        if (auto json = foundation::JSONSerialization::dataWithJSONObject(*m_product))
            storage.addElementToShopingList(m_storeId, int(m_storeType), *json);
    } else {
        storage.deleteProductFromShopingList(m_storeId, DutyFreeRecords::code(*m_product).value_or(""));
    }
}

void DutyFreeProductInformationViewController::closeClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void DutyFreeProductInformationViewController::responseDutyFreeDidReceived(DutyFreeRequest*,
                                                                           const foundation::Value& data)
{
    mLoading->stopAnimating();
    // A reply without a product leaves the detail area hidden and the toggle without effect.
    m_product = DutyFreeRecords::product(data);
    if (!m_product)
        return;
    const auto& product = *m_product;
    DutyFreeProductCell::applyPicture(product.valueForKeyPath("images.xlarge").stringValue(), *detailImage);
    shopNameLabel->setText(favoriteStoreTitle(m_storeType).value_or(""));
    nameLabel->setText(product["name"].stringValue());
    DutyFreeProductCell::applyPrices(product, {price1View.get(), price1TitleLabel.get(), price1Label.get(),
                                               price2View.get(), price2TitleLabel.get(), price2Label.get()});
    shopDetailView->setHidden(false);
    // With a picture for the selected state, setSelected alone is enough to switch the look.
    favButton->setImage(ui::Image::imageNamed("favorite_added"), ui::ControlStateSelected);
    // The lookup uses the same store id and code that addToFavorite removes by, so the button
    // starts in the state the stored list has.
    favButton->setSelected(StorageManager::sharedStorageManager().productInTheNote(foundation::Dictionary{
        {"store_id", m_storeId}, {"product_id", DutyFreeRecords::code(product).value_or("")}}));
}

// No data is not shown as a message: the indicator stops and the detail area stays hidden.
void DutyFreeProductInformationViewController::dutyFreeStoreNoData(DutyFreeRequest*)
{
    mLoading->stopAnimating();
}

void DutyFreeProductInformationViewController::wrongDutyFreeResponse(DutyFreeRequest*,
                                                                     const std::optional<foundation::Error>&)
{
    mLoading->stopAnimating();
}
