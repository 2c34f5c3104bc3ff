/*
 * Shows one shop or restaurant, looked up by id when the screen is made. viewDidLoad() fills the
 * texts, makes a new picture manager and only then starts the loads that need it. Layout is a
 * separate step: showImage() stacks logo, photos, description and map from their sizes at that
 * moment, so it can be repeated as sizes change. Without a record the fields are treated as empty,
 * so their views collapse or hide.
 */
#include "shopping/ShopDetailViewController.h"

#include "core/StorageManager.h"
#include "core/ViewSizes.h"
#include "platform/foundation/Utf8.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/ShopDetailContent.h"

#include <algorithm>

ShopDetailViewController::ShopDetailViewController(std::string nibName, int shopId)
    : BaseViewController(std::move(nibName))
    , ShopDetailBody(HoursRowHeight, HoursBand, CellIdentifier)
{
    registerShopDetailViewNib();
    registerDetailsViewCellNib();
    m_shop = StorageManager::sharedStorageManager().getShopById(foundation::Value(shopId));
}

void ShopDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    showNameAndHours();
    restartPictureLoads();
    loadPictures();
    loadDescription();
    showPhone();
}

void ShopDetailViewController::loadPictures()
{
    loadSinglePicture(mLogo, m_shop ? m_shop->logo() : std::string(), false);
    loadSinglePicture(mMap, m_shop ? m_shop->location_image() : std::string(), true);
    if (!mPhotos)
        return;
    const double w = ui::Screen::main().bounds().width();
    // The height follows from the screen width: at 320 points and an aspect of 2 it would be 160.
    const double h = w / PictureAspect;
    const std::size_t count = addProductPictures(w, h);
    if (count == 0) {
        setHeight(*mPhotos, 0);
        mPhotos->setHidden(true);
        return;
    }
    // The scroll area covers all pictures, while showImage() makes the frame only as tall as one:
    // three of 160 scroll through 480.
    mPhotos->setContentSize({view()->frame().width(), h * double(count)});
}

void ShopDetailViewController::showPhone()
{
    if (!mPhone)
        return;
    const std::string phone = m_shop ? m_shop->phone() : std::string();
    // Counts characters, not bytes, so a placeholder such as "-" hides the button even when
    // written with a multi-byte dash.
    if (foundation::utf8CharacterCount(phone) > 2)
        mPhone->setTitle(ShopDetailContent::phoneTitle(phone), ui::ControlStateNormal);
    else
        mPhone->setHidden(true);
}

void ShopDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    services::Analytics::Parameters parameters;
    // A record without an id still logs the event, only with no parameter.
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

// Releases this page's hold on the views. showImage() checks its outlets first, so a call after
// this does nothing.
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
    // Dials from the button's title, so only the number before the first "/" is used. A missing
    // title becomes an empty text and opens nothing.
    const std::string url = ShopDetailContent::dialURL(mPhone->titleForState(ui::ControlStateNormal).value_or(""));
    if (!url.empty())
        ui::Application::shared().openURL(url);
}

void ShopDetailViewController::showImage()
{
    // Each view is placed by the one above it, so the layout runs only with all five at hand.
    if (!mLogo || !mPhotos || !mDescr || !mMap || !mContent)
        return;
    const double width = view()->frame().width();
    if (mLogo->imageView())
        mLogo->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Centres the logo by its current width: 120 in 320 gives x = 100.
    setOrigin(*mLogo, {(width - mLogo->frame().width()) / 2, mLogo->frame().y()});

    // From here the order matters: the photos take their y from the logo, the description from the
    // photos and the map from the description, each reading a frame that must already be final.
    const double tallest = stretchPictures(width);
    mPhotos->setFrame({mPhotos->frame().x(), mLogo->frame().maxY(), mPhotos->frame().width(), tallest});
    setOrigin(*mDescr, {mDescr->frame().x(), mPhotos->frame().maxY() + Gap});
    setOrigin(*mMap, {(width - mMap->frame().width()) / 2, mDescr->frame().maxY()});
    if (mMap->imageView())
        mMap->imageView()->setContentMode(ui::ContentMode::Center);
    // With heights of 80, 160, 300 and 100 and a gap of 10, the content is 670 tall.
    mContent->setContentSize({mContent->frame().width(), mLogo->frame().height() + Gap + mPhotos->frame().height()
                                                             + Gap + mDescr->frame().height() + Gap
                                                             + mMap->frame().height()});
}

std::shared_ptr<ui::TableViewCell> ShopDetailViewController::makeHoursCell()
{
    // Relies on the registration done in the constructor and on the interface file's first object
    // being a table cell, as the cast result is used directly.
    auto cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst("DetailsViewCell", this));
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    return cell;
}
