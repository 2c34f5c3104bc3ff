/*
 * Fills, arranges and closes the panel of one shop. loadFromNib registers both builders, since the
 * hours cells are loaded later by makeHoursCell, and then calls awakeFromNib to link the delegates
 * and start the fade in. setShopId reads the shop from the store and starts the filling; a missing
 * shop passes empty strings on. showImage stacks the content blocks from their current heights, so
 * it has to run again whenever one of them changes.
 */
#include "shopping/iPadShopDetailView.h"

#include "core/StorageManager.h"
#include "core/ViewSizes.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"
#include "shopping/ShopDetailContent.h"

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
    , ShopDetailBody(HoursRowHeight, HoursBand, CellIdentifier)
{
}

void iPadShopDetailView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    if (mDescr)
        descriptionDelegation = foundation::ScopedDelegation(mDescr, this, &web::WebView::setDelegate);
    if (mTable)
        tableDelegation = foundation::ScopedDelegation(mTable, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    setAlpha(0);
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
}

void iPadShopDetailView::setShopId(int shopId)
{
    m_shop = StorageManager::sharedStorageManager().getShopById(foundation::Value(shopId));
    showNameAndHours();
    restartPictureLoads();
    loadPictures();
    loadDescription();
    if (mPhone)
        mPhone->setText(ShopDetailContent::phoneTitle(m_shop ? m_shop->phone() : std::string()));
}

void iPadShopDetailView::loadPictures()
{
    loadSinglePicture(mLogo, m_shop ? m_shop->logo() : std::string(), true);
    loadSinglePicture(mMap, m_shop ? m_shop->location_image() : std::string(), true);
    if (!mPhotos || !mContent)
        return;
    // Walks a copy of the list, because removing a view changes the original. Only Image children
    // go; other subviews stay.
    for (const auto& old : std::vector(mPhotos->subviews()))
        if (dynamic_cast<Image*>(old.get()))
            old->removeFromSuperview();
    const double w = mContent->frame().width();
    // At a width of 636 one picture is about 432.7 high, so two make the strip about 865.3 high.
    // With none the strip is 0 high and hidden.
    const double h = w / PictureAspect;
    const std::size_t count = addProductPictures(w, h);
    mPhotos->setFrame({mPhotos->frame().x(), 0, mPhotos->frame().width(), h * double(count)});
    mPhotos->setHidden(count == 0);
}

void iPadShopDetailView::closeClick()
{
    // Further presses during the fade end here, so the pictures are let go and the removal is
    // queued once.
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
    // Each block's top comes from the bottom of the one above, so nothing is moved unless all of
    // them exist.
    if (!mLogo || !mPhotos || !mDescr || !mMap || !mContent)
        return;
    const double width = mContent->frame().width();
    if (mLogo->imageView())
        mLogo->imageView()->setContentMode(ui::ContentMode::Center);
    setOrigin(*mLogo, {(CentringWidth - mLogo->frame().width()) / 2, mLogo->frame().y()});
    stretchPictures(width, ui::ContentMode::ScaleAspectFill);
    // The order from here on matters. With a 100-point logo at the top, no pictures and a
    // description 1 high, the strip goes to 100, the description to 110 and the map to 121.
    setOrigin(*mPhotos, {mPhotos->frame().x(), mLogo->frame().maxY()});
    setOrigin(*mDescr, {mDescr->frame().x(), mPhotos->frame().maxY() + Gap});
    setOrigin(*mMap, {(CentringWidth - mMap->frame().width()) / 2, mDescr->frame().maxY() + Gap});
    if (mMap->imageView())
        mMap->imageView()->setContentMode(ui::ContentMode::Center);
    // Three gaps are counted although the pictures touch the logo. In the example above, with a
    // 240-point map, the height is 376 and the map ends at 361, which leaves 15 points below it.
    mContent->setContentSize({width, mLogo->frame().height() + Gap + mPhotos->frame().height() + Gap
                                         + mDescr->frame().height() + Gap + mMap->frame().height() + BottomMargin});
}

std::shared_ptr<ui::TableViewCell> iPadShopDetailView::makeHoursCell()
{
    return std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellIdentifier, this));
}
