#include "shopping/iPadShopDetailView.h"

#include "core/Product_Shop.h"
#include "core/StorageManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "shopping/ShopDetailContent.h"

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

} // namespace

std::shared_ptr<iPadShopDetailView> iPadShopDetailView::loadFromNib(ui::Responder* owner)
{
    registeriPadShopDetailViewNib();
    registeriPadShopDetailCellNib();
    auto view = std::dynamic_pointer_cast<iPadShopDetailView>(ui::Nib::loadFirst(NibName, owner));
    if (view)
        view->awakeFromNib();
    return view;
}

iPadShopDetailView::iPadShopDetailView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

iPadShopDetailView::~iPadShopDetailView()
{
    if (m_manager)
        m_manager->reset();
    if (mDescr)
        mDescr->setDelegate(nullptr);
    if (mTable) {
        mTable->setDataSource(nullptr);
        mTable->setDelegate(nullptr);
    }
}

void iPadShopDetailView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    if (mDescr)
        mDescr->setDelegate(this);
    if (mTable) {
        mTable->setDataSource(this);
        mTable->setDelegate(this);
    }
    setAlpha(0);
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
}

void iPadShopDetailView::setShopId(int shopId)
{
    m_shop = StorageManager::sharedStorageManager().getShopById(foundation::Value(shopId));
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
    if (m_manager)
        m_manager->reset();
    m_manager = std::make_shared<ImageLoaderManager>();
    m_manager->setMDelegate(this);
    loadPictures();
    loadDescription();
    if (mPhone)
        mPhone->setText(ShopDetailContent::phoneTitle(m_shop ? m_shop->phone() : std::string()));
}

void iPadShopDetailView::loadPictures()
{
    struct Single {
        const std::shared_ptr<Image>& view;
        std::string path;
    };
    for (const Single& single : {Single{mLogo, m_shop ? m_shop->logo() : std::string()},
                                 Single{mMap, m_shop ? m_shop->location_image() : std::string()}}) {
        if (!single.view)
            continue;
        if (single.path.empty()) {
            setHeight(*single.view, 0);
            continue;
        }
        m_manager->addImage(single.view);
        single.view->setImageUrl(ShopDetailContent::pictureURL(single.path), Image::WithBound{true});
    }
    if (!mPhotos || !mContent)
        return;
    for (const auto& old : std::vector(mPhotos->subviews()))
        if (dynamic_cast<Image*>(old.get()))
            old->removeFromSuperview();
    auto products = m_shop ? m_shop->product() : std::vector<Product_ShopRef>{};
    const double w = mContent->frame().width();
    const double h = w / PictureAspect;
    for (std::size_t i = 0; i < products.size(); ++i) {
        auto picture = mPhotos->addSubview(std::make_shared<Image>(ui::Rect{0, h * double(i), w, h}));
        m_manager->addImage(picture);
        picture->setImageUrl(ShopDetailContent::pictureURL(products[i]->image()), Image::WithBound{true});
    }
    mPhotos->setFrame({mPhotos->frame().x(), 0, mPhotos->frame().width(), h * double(products.size())});
    mPhotos->setHidden(products.empty());
}

void iPadShopDetailView::loadDescription()
{
    if (!mDescr)
        return;
    const std::string description = m_shop ? m_shop->descr() : std::string();
    if (description.empty())
        setHeight(*mDescr, 0);
    else
        mDescr->loadHTMLString(ShopDetailContent::descriptionHTML(description), {});
}

void iPadShopDetailView::closeClick()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_manager)
        m_manager->reset();
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { setAlpha(0); },
                           [self = sharedView()](bool) {
                               if (self)
                                   self->removeFromSuperview();
                           });
}

void iPadShopDetailView::showImage()
{
    if (!mLogo || !mPhotos || !mDescr || !mMap || !mContent)
        return;
    const double width = mContent->frame().width();
    if (mLogo->imageView())
        mLogo->imageView()->setContentMode(ui::ContentMode::Center);
    setOrigin(*mLogo, (CentringWidth - mLogo->frame().width()) / 2, mLogo->frame().y());
    for (const auto& subview : mPhotos->subviews()) {
        auto* picture = dynamic_cast<Image*>(subview.get());
        if (!picture)
            continue;
        ui::Rect frame = picture->frame();
        picture->setFrame({frame.x(), frame.y(), width, frame.height()});
        if (const auto& inner = picture->imageView()) {
            inner->setFrame({inner->frame().x(), inner->frame().y(), width, inner->frame().height()});
            inner->setContentMode(ui::ContentMode::ScaleAspectFill);
        }
    }
    setOrigin(*mPhotos, mPhotos->frame().x(), mLogo->frame().maxY());
    setOrigin(*mDescr, mDescr->frame().x(), mPhotos->frame().maxY() + Gap);
    setOrigin(*mMap, (CentringWidth - mMap->frame().width()) / 2, mDescr->frame().maxY() + Gap);
    if (mMap->imageView())
        mMap->imageView()->setContentMode(ui::ContentMode::Center);
    mContent->setContentSize({width, mLogo->frame().height() + Gap + mPhotos->frame().height() + Gap
                                         + mDescr->frame().height() + Gap + mMap->frame().height() + BottomMargin});
}

bool iPadShopDetailView::shouldStartLoadWithRequest(web::WebView&, const foundation::URLRequest& request,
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

void iPadShopDetailView::webViewDidFinishLoad(web::WebView& webView)
{
    webView.scrollView().setBounces(false);
    setHeight(webView, webView.sizeThatFits({0, 0}).height);
    showImage();
}

int iPadShopDetailView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_openhours.size());
}

std::shared_ptr<ui::TableViewCell> iPadShopDetailView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell)
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellIdentifier, this));
    const auto& hour = m_openhours.at(std::size_t(indexPath.row));
    if (auto* day = dynamic_cast<ui::Label*>(cell->viewWithTag(1)))
        day->setText(hour->day());
    if (auto* time = dynamic_cast<ui::Label*>(cell->viewWithTag(2)))
        time->setText(hour->time());
    return cell;
}

double iPadShopDetailView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return HoursRowHeight;
}

void iPadShopDetailView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}
