#include "shopping/ShopDetailViewController.h"

#include "core/StorageManager.h"

ShopDetailViewController::ShopDetailViewController(std::string nibName, int shopId)
    : BaseViewController(std::move(nibName))
{
    m_shop = StorageManager::sharedStorageManager().getShopById(foundation::Value(std::to_string(shopId)));
}

ShopDetailViewController::~ShopDetailViewController() = default;

void ShopDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
}

void ShopDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
}

void ShopDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
}

void ShopDetailViewController::viewDidUnload() {}
void ShopDetailViewController::closeClick() {}
void ShopDetailViewController::phoneClick() {}
void ShopDetailViewController::showImage() {}

bool ShopDetailViewController::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                          web::NavigationType)
{
    return request.url().empty();
}

void ShopDetailViewController::webViewDidFinishLoad(web::WebView&) {}

int ShopDetailViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_openhours.size());
}

std::shared_ptr<ui::TableViewCell> ShopDetailViewController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return std::make_shared<ui::TableViewCell>();
}

double ShopDetailViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return HoursRowHeight;
}

void ShopDetailViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void ShopDetailViewController::loadPictures() {}
void ShopDetailViewController::loadDescription() {}
void ShopDetailViewController::showPhone() {}

void registerShopDetailViewNib() {}
void registerDetailsViewCellNib() {}
