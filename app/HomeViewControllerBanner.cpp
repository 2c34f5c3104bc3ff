// The home's campaign banner strip over the header picture; the strip keeps the rules (pages,
// pictures, the 3 s turn, what a tap opens). The home adds its own: a swipe to the next banner
// hides the bubble, and an in-app page waits while a child screen shows. The rest of the home is in
// HomeViewController.cpp and HomeViewControllerBoxes.cpp.

#include "app/HomeViewController.h"

void HomeViewController::configBannerPageController()
{
    CampaignBannerStrip::Hooks hooks;
    hooks.willShowNextPage = [this] { hideBubble(); };
    hooks.canPresentPage = [this] { return !mPresentedViewContoller; };
    mBannerStrip = std::make_shared<CampaignBannerStrip>(*this, imageHeader, CampaignPicture::Phone, std::move(hooks));
    mBannerStrip->configBannerPageController(*view());
}

void HomeViewController::viewWillLayoutSubviews()
{
    BaseViewController::viewWillLayoutSubviews();
    if (mBannerStrip)
        mBannerStrip->followHeaderFrame();
}

void HomeViewController::loadCampaign()
{
    if (mBannerStrip)
        mBannerStrip->loadCampaign();
}

void HomeViewController::downloadAllCampaignImages()
{
    if (mBannerStrip)
        mBannerStrip->downloadAllCampaignImages();
}

std::shared_ptr<CampaignBannerViewController> HomeViewController::bannerControllerAtIndex(std::size_t index)
{
    return mBannerStrip ? mBannerStrip->bannerControllerAtIndex(index) : nullptr;
}

void HomeViewController::scrollBannerPageControllerToIndex(std::size_t index, bool animated)
{
    if (mBannerStrip)
        mBannerStrip->scrollBannerPageControllerToIndex(index, animated);
}

void HomeViewController::processSelectBannerAtIndex(std::size_t index)
{
    if (mBannerStrip)
        mBannerStrip->processSelectBannerAtIndex(index);
}

void HomeViewController::checkCampaignCanDisplay()
{
    if (mBannerStrip)
        mBannerStrip->checkCampaignCanDisplay();
}

void HomeViewController::checkCampaignCanMove()
{
    if (mBannerStrip)
        mBannerStrip->checkCampaignCanMove();
}

void HomeViewController::stopCampaignTimer()
{
    if (mBannerStrip)
        mBannerStrip->stopTimer();
}

void HomeViewController::animateNextCampaign()
{
    if (mBannerStrip)
        mBannerStrip->animateNextCampaign();
}

void HomeViewController::resetCampaignAnimation()
{
    if (mBannerStrip)
        mBannerStrip->resetCampaignAnimation();
}

void HomeViewController::pageWasUpdated(std::size_t index)
{
    if (mBannerStrip)
        mBannerStrip->pageWasUpdated(index);
}

const std::shared_ptr<ui::PageViewController>& HomeViewController::pageController() const
{
    static const std::shared_ptr<ui::PageViewController> none;
    return mBannerStrip ? mBannerStrip->pageController() : none;
}

const std::optional<std::vector<CampaignRef>>& HomeViewController::campaigns() const
{
    static const std::optional<std::vector<CampaignRef>> none;
    return mBannerStrip ? mBannerStrip->campaigns() : none;
}

std::size_t HomeViewController::currentCampaign() const
{
    return mBannerStrip ? mBannerStrip->currentCampaign() : 0;
}

bool HomeViewController::isCampaignTimerRunning() const
{
    return mBannerStrip && mBannerStrip->isCampaignTimerRunning();
}
