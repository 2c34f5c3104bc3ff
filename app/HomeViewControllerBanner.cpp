// The home's campaign banner strip: the pages over the header, their pictures, the 3 s turn and
// what a tap on a banner opens. The rest of the home is in HomeViewController.cpp and
// HomeViewControllerBoxes.cpp.

#include "app/HomeViewController.h"

#include "app/info/WebViewController.h"
#include "core/ImageViewLoadingIndicator.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/web/WebView.h"
#include "shopping/CampaignManager.h"

#include <algorithm>

namespace {

std::shared_ptr<HomeViewController> lockHome(const std::weak_ptr<ui::ViewController>& weak)
{
    return std::static_pointer_cast<HomeViewController>(weak.lock());
}

bool isCached(const CampaignRef& campaign)
{
    return ui::ImageDownloadService::shared().cachedImageExists(campaign->phoneImage());
}


} // namespace

void HomeViewController::configBannerPageController()
{
    mPageController = std::make_shared<ui::PageViewController>(ui::PageViewControllerTransitionStyle::Scroll,
                                                               ui::PageViewControllerNavigationOrientation::Horizontal);
    mPageController->setDataSource(this);
    mPageController->setDelegate(this);
    auto strip = mPageController->view();
    if (imageHeader)
        strip->setFrame(imageHeader->frame());
    if (auto first = bannerControllerAtIndex(0))
        mPageController->setViewControllers({first}, ui::PageViewControllerNavigationDirection::Forward, false);
    strip->setUserInteractionEnabled(false);
    // Nothing to show until a banner picture is cached.
    strip->setHidden(true);
    addChildViewController(mPageController);
    // Right above the header picture, so the header's buttons stay on top of the banners.
    if (imageHeader)
        view()->insertSubviewAbove(strip, imageHeader.get());
    else
        view()->addSubview(strip);
    mPageController->didMoveToParentViewController(this);
}

void HomeViewController::viewWillLayoutSubviews()
{
    BaseViewController::viewWillLayoutSubviews();
    if (mPageController && imageHeader)
        mPageController->view()->setFrame(imageHeader->frame());
}

void HomeViewController::loadCampaign()
{
    resetCampaignAnimation();
    checkCampaignCanDisplay();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    CampaignManager::sharedCampaignManager().loadWithCompletionHandler([weak](std::vector<CampaignRef> list) {
        auto self = lockHome(weak);
        if (!self || !self->mPageController)
            return;
        foundation::RunLoop::main().post([weak] {
            if (auto home = lockHome(weak))
                home->mPageController->view()->setUserInteractionEnabled(true);
        });
        foundation::logLine("Reload Campaign.");
        const bool any = !list.empty();
        self->mCampaigns = std::move(list);
        self->downloadAllCampaignImages();
        self->scrollBannerPageControllerToIndex(0);
        self->checkCampaignCanDisplay();
        if (any)
            self->pageWasUpdated(0);
    });
}

void HomeViewController::downloadAllCampaignImages()
{
    if (!mCampaigns)
        return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    for (const auto& campaign : *mCampaigns)
        ui::ImageDownloadService::shared().downloadImage(campaign->phoneImage(), [weak](auto&&...) {
            if (auto self = lockHome(weak)) {
                self->checkCampaignCanDisplay();
                self->checkCampaignCanMove();
            }
        });
}

std::shared_ptr<CampaignBannerViewController> HomeViewController::bannerControllerAtIndex(std::size_t index)
{
    if (!mCampaigns || index >= mCampaigns->size())
        return nullptr;
    auto page = std::make_shared<CampaignBannerViewController>("CampaignBannerViewController");
    page->setIndex(long(index));
    page->view()->layoutIfNeeded();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    page->setCallback([weak](CampaignBannerViewController* tapped) {
        if (auto self = lockHome(weak))
            self->processSelectBannerAtIndex(std::size_t(tapped->index()));
    });
    if (auto picture = page->imageView())
        setIndicatorImageWithURL(*picture, (*mCampaigns)[index]->phoneImage(), [weak](auto&&...) {
            if (auto self = lockHome(weak)) {
                self->checkCampaignCanDisplay();
                self->checkCampaignCanMove();
            }
        });
    return page;
}

void HomeViewController::scrollBannerPageControllerToIndex(std::size_t index, bool animated)
{
    auto page = bannerControllerAtIndex(index);
    if (!page || !mPageController)
        return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mPageController->setViewControllers(
        {page}, ui::PageViewControllerNavigationDirection::Forward, animated, [weak, page, animated](bool finished) {
            if (!finished || !animated)
                return;
            // Set once more without a slide, so the strip's neighbours are asked for afresh.
            foundation::RunLoop::main().post([weak, page] {
                if (auto self = lockHome(weak); self && self->mPageController)
                    self->mPageController->setViewControllers({page}, ui::PageViewControllerNavigationDirection::Forward,
                                                              false);
            });
        });
}

void HomeViewController::processSelectBannerAtIndex(std::size_t index)
{
    if (!mCampaigns || index >= mCampaigns->size())
        return;
    const CampaignRef& campaign = (*mCampaigns)[index];
    // Campaign links come from outside: only web addresses are opened, never file:, tel: or app links.
    if (!web::WebView::isWebAddress(campaign->url())) {
        foundation::logLine("Campaign link is not a web address; nothing opened.");
        return;
    }
    if (campaign->isExternalOpenType()) {
        ui::Application::shared().openURL(campaign->url());
        return;
    }
    if (mPresentedViewContoller)
        return;
    auto page = std::make_shared<WebViewController>("WebView");
    page->setRequestedTitle(campaign->name());
    page->setRequestedUrl(campaign->url());
    services::Analytics::logEvent(campaign->statsName());
    presentModalViewController(page, true);
}

void HomeViewController::checkCampaignCanDisplay()
{
    if (!mPageController)
        return;
    auto strip = mPageController->view();
    if (!foundation::Reachability::isInternetReachable()) {
        if (imageHeader)
            imageHeader->setHidden(false);
        strip->setHidden(true);
        return;
    }
    const bool any = mCampaigns && std::any_of(mCampaigns->begin(), mCampaigns->end(), isCached);
    if (imageHeader)
        imageHeader->setHidden(any);
    strip->setHidden(!any);
}

void HomeViewController::checkCampaignCanMove()
{
    stopCampaignTimer();
    if (!mCampaigns || mCampaigns->size() < 2)
        return;
    if (!std::all_of(mCampaigns->begin(), mCampaigns->end(), isCached))
        return;
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    mCampaignTimer = foundation::RunLoop::main().scheduleTimer(BannerInterval, BannerInterval, [weak](foundation::Timer&) {
        if (auto self = lockHome(weak))
            self->animateNextCampaign();
    });
}

void HomeViewController::stopCampaignTimer()
{
    if (mCampaignTimer)
        mCampaignTimer->invalidate();
    mCampaignTimer.reset();
}

void HomeViewController::animateNextCampaign()
{
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    foundation::RunLoop::main().post([weak] {
        auto self = lockHome(weak);
        if (!self || !self->mCampaigns || self->mCampaigns->empty())
            return;
        const std::size_t count = self->mCampaigns->size();
        const std::size_t next = self->mCurrentCampaign + 1 < count ? self->mCurrentCampaign + 1 : 0;
        self->mCurrentCampaign = next;
        self->scrollBannerPageControllerToIndex(next, true);
    });
}

void HomeViewController::resetCampaignAnimation()
{
    if (!mCampaigns)
        return;
    stopCampaignTimer();
    mCurrentCampaign = 0;
}

void HomeViewController::pageWasUpdated(std::size_t index)
{
    mCurrentCampaign = index;
    checkCampaignCanMove();
}

std::shared_ptr<ui::ViewController> HomeViewController::viewControllerBeforeViewController(ui::PageViewController&,
                                                                                           ui::ViewController& viewController)
{
    auto* page = dynamic_cast<CampaignBannerViewController*>(&viewController);
    if (!page || !mCampaigns || mCampaigns->size() < 2)
        return nullptr;
    const std::size_t index = std::size_t(page->index());
    return bannerControllerAtIndex(index == 0 ? mCampaigns->size() - 1 : index - 1);
}

std::shared_ptr<ui::ViewController> HomeViewController::viewControllerAfterViewController(ui::PageViewController&,
                                                                                          ui::ViewController& viewController)
{
    hideBubble();
    auto* page = dynamic_cast<CampaignBannerViewController*>(&viewController);
    if (!page || !mCampaigns || mCampaigns->size() < 2)
        return nullptr;
    const std::size_t index = std::size_t(page->index()) + 1;
    return bannerControllerAtIndex(index >= mCampaigns->size() ? 0 : index);
}

void HomeViewController::didFinishAnimating(ui::PageViewController& pageViewController, bool,
                                            const std::vector<std::shared_ptr<ui::ViewController>>&, bool completed)
{
    if (!completed || pageViewController.viewControllers().empty())
        return;
    if (auto* page = dynamic_cast<CampaignBannerViewController*>(pageViewController.viewControllers().front().get()))
        mCurrentCampaign = std::size_t(page->index());
}
