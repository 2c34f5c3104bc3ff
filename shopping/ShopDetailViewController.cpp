#include "shopping/ShopDetailViewController.h"

#include "core/StorageManager.h"
#include "core/Product_Shop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/ShopDetailContent.h"

#include <algorithm>

namespace {

void setHeight(ui::View& view, double height)
{
    ui::Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

void setOrigin(ui::View& view, double x, double y)
{
    ui::Rect frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

// Characters, not bytes: a number may be written with non-ASCII blanks.
std::size_t characterCount(const std::string& text)
{
    return std::size_t(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

ShopDetailViewController::ShopDetailViewController(std::string nibName, int shopId)
    : BaseViewController(std::move(nibName))
{
    registerShopDetailViewNib();
    registerDetailsViewCellNib();
    m_shop = StorageManager::sharedStorageManager().getShopById(foundation::Value(shopId));
}

ShopDetailViewController::~ShopDetailViewController()
{
    // No picture may report to a page that is gone.
    if (m_manager)
        m_manager->reset();
    if (mDescr)
        mDescr->setDelegate(nullptr);
    if (mTable) {
        mTable->setDataSource(nullptr);
        mTable->setDelegate(nullptr);
    }
}

void ShopDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (mTitle)
        mTitle->setText(m_shop ? m_shop->name() : std::string());
    m_openhours = m_shop ? ShopDetailContent::sortedHours(*m_shop) : std::vector<Openhour_ShopRef>{};
    if (mTable && mContent) {
        ui::Rect frame = mTable->frame();
        frame.origin.y =
            ShopDetailContent::hoursTableY(mContent->frame(), int(m_openhours.size()), HoursBand, HoursRowHeight);
        mTable->setFrame(frame);
        mTable->reloadData();
    }
    m_manager = std::make_shared<ImageLoaderManager>();
    m_manager->setMDelegate(this);
    loadPictures();
    loadDescription();
    showPhone();
}

void ShopDetailViewController::loadPictures()
{
    const std::string logo = m_shop ? m_shop->logo() : std::string();
    if (mLogo && !logo.empty()) {
        m_manager->addImage(mLogo);
        mLogo->setImageUrl(ShopDetailContent::pictureURL(logo), Image::WithBound{false});
    } else if (mLogo) {
        setHeight(*mLogo, 0);
    }
    const std::string map = m_shop ? m_shop->location_image() : std::string();
    if (mMap && !map.empty()) {
        m_manager->addImage(mMap);
        mMap->setImageUrl(ShopDetailContent::pictureURL(map), Image::WithBound{true});
    } else if (mMap) {
        setHeight(*mMap, 0);
    }
    if (!mPhotos)
        return;
    auto products = m_shop ? m_shop->product() : std::vector<Product_ShopRef>{};
    if (products.empty()) {
        setHeight(*mPhotos, 0);
        mPhotos->setHidden(true);
        return;
    }
    const double w = ui::Screen::main().bounds().width();
    const double h = w / PictureAspect;
    for (std::size_t i = 0; i < products.size(); ++i) {
        auto picture = mPhotos->addSubview(std::make_shared<Image>(ui::Rect{0, h * double(i), w, h}));
        m_manager->addImage(picture);
        picture->setImageUrl(ShopDetailContent::pictureURL(products[i]->image()), Image::WithBound{true});
    }
    mPhotos->setContentSize({view()->frame().width(), h * double(products.size())});
}

void ShopDetailViewController::loadDescription()
{
    if (!mDescr)
        return;
    const std::string description = m_shop ? m_shop->descr() : std::string();
    if (description.empty())
        setHeight(*mDescr, 0);
    else
        mDescr->loadHTMLString(ShopDetailContent::descriptionHTML(description), {});
}

void ShopDetailViewController::showPhone()
{
    if (!mPhone)
        return;
    const std::string phone = m_shop ? m_shop->phone() : std::string();
    if (characterCount(phone) > 2)
        mPhone->setTitle(ShopDetailContent::phoneTitle(phone), ui::ControlStateNormal);
    else
        mPhone->setHidden(true);
}

void ShopDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    services::Analytics::Parameters parameters;
    if (m_shop && m_shop->id())
        parameters[m_isShop ? "SHOP_ID" : "RESTAURANT_ID"] = std::to_string(*m_shop->id());
    services::Analytics::logEvent(m_isShop ? "SHOP_DETAILS_SCREEN_OPENED" : "RESTAURANT_DETAILS_SCREEN_OPENED",
                                  parameters);
}

void ShopDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_manager)
        m_manager->cancel();
}

void ShopDetailViewController::viewDidUnload()
{
    mTitle.reset();
    mContent.reset();
    mPhotos.reset();
    mTable.reset();
    mLogo.reset();
    mMap.reset();
    mDescr.reset();
}

void ShopDetailViewController::closeClick()
{
    dismissViewController(true);
}

void ShopDetailViewController::phoneClick()
{
    if (!mPhone)
        return;
    const std::string url = ShopDetailContent::dialURL(mPhone->titleForState(ui::ControlStateNormal).value_or(""));
    if (!url.empty())
        ui::Application::shared().openURL(url);
}

void ShopDetailViewController::showImage()
{
    if (!mLogo || !mPhotos || !mDescr || !mMap || !mContent)
        return;
    const double width = view()->frame().width();
    if (mLogo->imageView())
        mLogo->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    setOrigin(*mLogo, (width - mLogo->frame().width()) / 2, mLogo->frame().y());

    double tallest = 0;
    for (const auto& subview : mPhotos->subviews()) {
        auto* picture = dynamic_cast<Image*>(subview.get());
        if (!picture)
            continue;
        ui::Rect frame = picture->frame();
        picture->setFrame({frame.x(), frame.y(), width, frame.height()});
        if (const auto& inner = picture->imageView())
            inner->setFrame({inner->frame().x(), inner->frame().y(), width, inner->frame().height()});
        tallest = std::max(tallest, frame.height());
    }
    mPhotos->setFrame({mPhotos->frame().x(), mLogo->frame().maxY(), mPhotos->frame().width(), tallest});
    setOrigin(*mDescr, mDescr->frame().x(), mPhotos->frame().maxY() + Gap);
    setOrigin(*mMap, (width - mMap->frame().width()) / 2, mDescr->frame().maxY());
    if (mMap->imageView())
        mMap->imageView()->setContentMode(ui::ContentMode::Center);
    mContent->setContentSize({mContent->frame().width(), mLogo->frame().height() + Gap + mPhotos->frame().height()
                                                             + Gap + mDescr->frame().height() + Gap
                                                             + mMap->frame().height()});
}

bool ShopDetailViewController::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
                                                          web::NavigationType navigationType)
{
    // The view is sized to the description: nothing may replace it.
    if (navigationType == web::NavigationType::LinkClicked) {
        if (web::WebView::isWebAddress(request.url()))
            ui::Application::shared().openURL(request.url());
        return false;
    }
    return request.url().empty();
}

void ShopDetailViewController::webViewDidFinishLoad(web::WebView& webView)
{
    webView.scrollView().setBounces(false);
    setHeight(webView, webView.sizeThatFits({0, 0}).height);
    showImage();
}

int ShopDetailViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_openhours.size());
}

std::shared_ptr<ui::TableViewCell> ShopDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell) {
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst("DetailsViewCell", this));
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    }
    const auto& hour = m_openhours.at(std::size_t(indexPath.row));
    if (auto* day = dynamic_cast<ui::Label*>(cell->viewWithTag(1)))
        day->setText(hour->day());
    if (auto* time = dynamic_cast<ui::Label*>(cell->viewWithTag(2)))
        time->setText(hour->time());
    return cell;
}

double ShopDetailViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return HoursRowHeight;
}

void ShopDetailViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}
