/*
 * Lays a pager of campaign banners over the host's header picture and shows one or the other,
 * depending on the network and on which banner pictures are cached. configBannerPageController has
 * to come before loadCampaign, because list replies are dropped while there is no pager. Each
 * picture that arrives runs the display and movement checks again, and the timer starts once all
 * pictures are there. A tick slides to the next banner, which sets the timer anew. Callbacks hold
 * the strip weakly through weak_from_this, so it must be owned by a shared_ptr for them to do
 * anything.
 */
#include "shopping/CampaignBannerStrip.h"

#include "core/ImageViewLoadingIndicator.h"
#include "info/WebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/web/WebView.h"
#include "shopping/CampaignManager.h"

#include <algorithm>

// The host is used directly and must outlive the strip; the header is locked at each use and may
// go earlier.
CampaignBannerStrip::CampaignBannerStrip(ui::ViewController& host, std::shared_ptr<ui::ImageView> header,
                                         CampaignPicture picture, Hooks hooks)
    : mHost(host)
    , mHeader(header)
    , mPicture(picture)
    , mHooks(std::move(hooks))
{
}

CampaignBannerStrip::~CampaignBannerStrip()
{
    stopTimer();
}

// The reference points into the campaign and is good only as long as the campaign lives.
const std::string& CampaignBannerStrip::pictureURL(const Campaign& campaign, CampaignPicture picture)
{
    return picture == CampaignPicture::Tablet ? campaign.tableImage() : campaign.phoneImage();
}

bool CampaignBannerStrip::canOpenLink(const std::string& url)
{
    return web::WebView::isWebAddress(url);
}

bool CampaignBannerStrip::isCached(const CampaignRef& campaign) const
{
    return ui::ImageDownloadService::shared().cachedImageExists(pictureURL(*campaign, mPicture));
}

// The same follow-up serves the downloads and the pages' own image loading. A picture that arrives
// after the strip has gone does nothing.
std::function<void()> CampaignBannerStrip::recheckWhenLoaded()
{
    return [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->checkCampaignCanDisplay();
            self->checkCampaignCanMove();
        }
    };
}

void CampaignBannerStrip::configBannerPageController(ui::View& container)
{
    mPageController = std::make_shared<ui::PageViewController>(ui::PageViewControllerTransitionStyle::Scroll,
                                                               ui::PageViewControllerNavigationOrientation::Horizontal);
    mPageDelegation = foundation::ScopedDelegation(mPageController, this, &ui::PageViewController::setDataSource,
                                                   &ui::PageViewController::setDelegate);
    auto strip = mPageController->view();
    auto header = mHeader.lock();
    if (header)
        strip->setFrame(header->frame());
    // Before a list has arrived there is no first page, and the pager stays empty until
    // loadCampaign's reply sets one.
    if (auto first = bannerControllerAtIndex(0))
        mPageController->setViewControllers({first}, ui::PageViewControllerNavigationDirection::Forward, false);
    // Touches stay off until loadCampaign has had its reply.
    strip->setUserInteractionEnabled(false);
    // Nothing to show until a banner picture is cached.
    strip->setHidden(true);
    // The order of view controller containment: the child is added first, then its view, and
    // didMoveToParentViewController closes the sequence.
    mHost.addChildViewController(mPageController);
    // Right above the header picture, so the controls beside it stay on top of the banners.
    if (header && header->superview() == &container)
        container.insertSubviewAbove(strip, header.get());
    else
        container.addSubview(strip);
    mPageController->didMoveToParentViewController(&mHost);
}

// The frame is copied, not bound, so this has to be called again whenever the header is laid out
// anew.
void CampaignBannerStrip::followHeaderFrame()
{
    if (auto header = mHeader.lock(); header && mPageController)
        mPageController->view()->setFrame(header->frame());
}

void CampaignBannerStrip::askForCampaigns(std::function<void(CampaignBannerStrip&, std::vector<CampaignRef>)> reply)
{
    CampaignManager::sharedCampaignManager().loadWithCompletionHandler(
        [weak = weak_from_this(), reply = std::move(reply)](std::vector<CampaignRef> list) {
            // The reply runs only while both the strip and its pager exist, so the replies below
            // may use mPageController without a check.
            if (auto self = weak.lock(); self && self->mPageController) {
                foundation::logLine("Reload Campaign.");
                reply(*self, std::move(list));
            }
        });
}

// The old list stays usable until the reply comes; only its turning is stopped and its position
// set back to the first banner.
void CampaignBannerStrip::loadCampaign()
{
    resetCampaignAnimation();
    checkCampaignCanDisplay();
    askForCampaigns([](CampaignBannerStrip& self, std::vector<CampaignRef> list) {
        // Posted, so touches come on only after this reply has put its first page in place.
        foundation::RunLoop::main().post([weak = self.weak_from_this()] {
            if (auto strip = weak.lock())
                strip->mPageController->view()->setUserInteractionEnabled(true);
        });
        // Noted before the list is moved away.
        const bool any = !list.empty();
        self.mCampaigns = std::move(list);
        self.downloadAllCampaignImages();
        self.scrollBannerPageControllerToIndex(0);
        // Also covers an empty list, for which the scroll above sets no page: no picture is
        // cached, so the strip is hidden and the header returns.
        self.checkCampaignCanDisplay();
        if (any)
            self.pageWasUpdated(0);
    });
}

// Swaps the list without downloading pictures or changing the page, so the position may lie past
// the end of a shorter list; the index checks elsewhere allow for that.
void CampaignBannerStrip::reloadCampaignList()
{
    askForCampaigns([](CampaignBannerStrip& self, std::vector<CampaignRef> list) {
        self.mCampaigns = std::move(list);
        self.checkCampaignCanDisplay();
    });
}

void CampaignBannerStrip::downloadAllCampaignImages()
{
    if (!mCampaigns)
        return;
    // The results are ignored because the checks ask the cache itself. The last picture to arrive
    // is the one that lets the turning start.
    for (const auto& campaign : *mCampaigns)
        ui::ImageDownloadService::shared().downloadImage(pictureURL(*campaign, mPicture),
                                                         [recheck = recheckWhenLoaded()](auto&&...) { recheck(); });
}

std::shared_ptr<CampaignBannerViewController> CampaignBannerStrip::bannerControllerAtIndex(std::size_t index)
{
    // Callers may pass any index: without a list or past its end there is simply no page.
    if (!mCampaigns || index >= mCampaigns->size())
        return nullptr;
    auto page = std::make_shared<CampaignBannerViewController>("CampaignBannerViewController");
    page->setIndex(long(index));
    // The page's view is loaded and laid out before its image view is asked for.
    page->view()->layoutIfNeeded();
    page->setCallback([weak = weak_from_this()](CampaignBannerViewController* tapped) {
        // The page carries only an index, which is looked up in the list held at the time of the
        // tap.
        if (auto self = weak.lock())
            self->processSelectBannerAtIndex(std::size_t(tapped->index()));
    });
    if (auto picture = page->imageView())
        setIndicatorImageWithURL(*picture, pictureURL(*(*mCampaigns)[index], mPicture),
                                 [recheck = recheckWhenLoaded()](auto&&...) { recheck(); });
    return page;
}

// The checks run even when the index has no page. The second one sets the timer anew, so a banner
// stays for a full interval after each scroll. mCurrentCampaign is left to the callers.
void CampaignBannerStrip::scrollBannerPageControllerToIndex(std::size_t index, bool animated)
{
    checkCampaignCanDisplay();
    checkCampaignCanMove();
    auto page = bannerControllerAtIndex(index);
    if (!page || !mPageController)
        return;
    mPageController->setViewControllers(
        {page}, ui::PageViewControllerNavigationDirection::Forward, animated,
        [weak = weak_from_this(), page, animated](bool finished) {
            if (!finished || !animated)
                return;
            // Set once more without a slide, so the pager asks for the neighbours afresh.
            foundation::RunLoop::main().post([weak, page] {
                if (auto self = weak.lock(); self && self->mPageController)
                    self->mPageController->setViewControllers({page}, ui::PageViewControllerNavigationDirection::Forward,
                                                              false);
            });
        });
}

void CampaignBannerStrip::processSelectBannerAtIndex(std::size_t index)
{
    // The list may have become shorter since the tapped page was made.
    if (!mCampaigns || index >= mCampaigns->size())
        return;
    // A counted copy keeps the campaign alive even if the list is replaced while its link is being
    // opened.
    const CampaignRef campaign = (*mCampaigns)[index];
    // Campaign links come from outside.
    if (!canOpenLink(campaign->url())) {
        foundation::logLine("Campaign link is not a web address; nothing opened.");
        return;
    }
    if (campaign->isExternalOpenType()) {
        ui::Application::shared().openURL(campaign->url());
        return;
    }
    // Without a hook the page may be presented. The hook and the statistics event concern only
    // links opened inside the app.
    if (mHooks.canPresentPage && !mHooks.canPresentPage())
        return;
    auto page = std::make_shared<WebViewController>("WebView");
    page->setRequestedTitle(campaign->name());
    page->setRequestedUrl(campaign->url());
    services::Analytics::logEvent(campaign->statsName());
    mHost.presentViewController(page, true);
}

void CampaignBannerStrip::showHeaderPicture()
{
    if (auto header = mHeader.lock())
        header->setHidden(false);
    if (mPageController)
        mPageController->view()->setHidden(true);
}

void CampaignBannerStrip::checkCampaignCanDisplay()
{
    if (!mPageController)
        return;
    // Offline the header picture is shown even when banners are cached.
    if (!foundation::Reachability::isInternetReachable()) {
        showHeaderPicture();
        return;
    }
    // One cached picture is enough to show the strip, while turning needs them all: with one of
    // three cached, the strip stands still.
    const bool any = mCampaigns && std::ranges::any_of(*mCampaigns, [this](const auto& c) { return isCached(c); });
    if (auto header = mHeader.lock())
        header->setHidden(any);
    mPageController->view()->setHidden(!any);
}

void CampaignBannerStrip::checkCampaignCanMove()
{
    // Stopped before any condition is looked at, so there is at most one timer, and a condition
    // that no longer holds ends the turning.
    stopTimer();
    // A picture or a list arriving while another screen covers the host must not start the turn:
    // it turns only while the host is shown.
    if (!isHostShown() || !mCampaigns || mCampaigns->size() < 2)
        return;
    if (!std::ranges::all_of(*mCampaigns, [this](const auto& c) { return isCached(c); }))
        return;
    mTimer = foundation::RunLoop::main().scheduleTimer(BannerInterval, BannerInterval,
                                                       [weak = weak_from_this()](foundation::Timer&) {
                                                           if (auto self = weak.lock())
                                                               self->animateNextCampaign();
                                                       });
}

// Appearing counts as shown, so a check made while the host is coming on can already start the
// turning.
bool CampaignBannerStrip::isHostShown() const
{
    auto state = mHost.appearanceState();
    return state == ui::ViewController::AppearanceState::Appearing
        || state == ui::ViewController::AppearanceState::Appeared;
}

// Invalidated as well as released, since the run loop may hold the timer too. Calling it without a
// timer does nothing.
void CampaignBannerStrip::stopTimer()
{
    if (mTimer)
        mTimer->invalidate();
    mTimer.reset();
}

void CampaignBannerStrip::animateNextCampaign()
{
    // Posted, because the scroll stops and replaces the timer, which should not happen inside that
    // timer's own callback.
    foundation::RunLoop::main().post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->mCampaigns || self->mCampaigns->empty())
            return;
        const std::size_t count = self->mCampaigns->size();
        // Goes round at the end: with three banners 1 leads to 2 and 2 to 0. A position of 4 left
        // from a longer list also gives 0.
        const std::size_t next = self->mCurrentCampaign + 1 < count ? self->mCurrentCampaign + 1 : 0;
        self->mCurrentCampaign = next;
        self->scrollBannerPageControllerToIndex(next, true);
    });
}

void CampaignBannerStrip::resetCampaignAnimation()
{
    // Without a list no timer can be running, so there is nothing to reset.
    if (!mCampaigns)
        return;
    stopTimer();
    mCurrentCampaign = 0;
}

// For a page set without a swipe: records the position and starts the timer if the conditions
// hold.
void CampaignBannerStrip::pageWasUpdated(std::size_t index)
{
    mCurrentCampaign = index;
    checkCampaignCanMove();
}

std::shared_ptr<ui::ViewController> CampaignBannerStrip::viewControllerBeforeViewController(
    ui::PageViewController&, ui::ViewController& viewController)
{
    // A single banner has no neighbours, so it cannot be swiped. Otherwise the first page leads
    // back to the last: with three banners, 0 gives 2.
    auto* page = dynamic_cast<CampaignBannerViewController*>(&viewController);
    if (!page || !mCampaigns || mCampaigns->size() < 2)
        return nullptr;
    const std::size_t index = std::size_t(page->index());
    return bannerControllerAtIndex(index == 0 ? mCampaigns->size() - 1 : index - 1);
}

std::shared_ptr<ui::ViewController> CampaignBannerStrip::viewControllerAfterViewController(
    ui::PageViewController&, ui::ViewController& viewController)
{
    // Called before the checks, so the host hears of each request for a next page, even when none
    // exists.
    if (mHooks.willShowNextPage)
        mHooks.willShowNextPage();
    auto* page = dynamic_cast<CampaignBannerViewController*>(&viewController);
    if (!page || !mCampaigns || mCampaigns->size() < 2)
        return nullptr;
    // A page left from a longer list has no neighbours.
    const std::size_t index = std::size_t(page->index()) + 1;
    // With three banners page 2 gives 3, which equals the size and becomes 0; a leftover page 5
    // gives 6, which is out of range and yields no page.
    return bannerControllerAtIndex(index == mCampaigns->size() ? 0 : index);
}

void CampaignBannerStrip::didFinishAnimating(ui::PageViewController& pageViewController, bool,
                                             const std::vector<std::shared_ptr<ui::ViewController>>&, bool completed)
{
    // A swipe that was let go halfway leaves the position as it was.
    if (!completed || pageViewController.viewControllers().empty())
        return;
    // Only the position follows the swipe; the timer runs on, and its next tick continues from
    // this page.
    if (auto* page = dynamic_cast<CampaignBannerViewController*>(pageViewController.viewControllers().front().get()))
        mCurrentCampaign = std::size_t(page->index());
}
