#pragma once
// The campaign banner strip that stands in for a screen's header picture: a pager of campaign
// pages over the picture, shown while the network is there and at least one banner picture is
// cached, turning every 3 s while its host is shown with two or more campaigns whose pictures are
// all cached, and opening a campaign's web address outside the program or in the in-app page. The
// phone home and the tablet flight screen each own one; what differs between them comes in as hooks.
// Main thread only. Made with std::make_shared by its host, which owns it and outlives it; the
// loader's replies, picture downloads and timer hold it weakly.

#include "platform/foundation/ScopedDelegation.h"
#include "shopping/Campaign.h"
#include "shopping/CampaignBannerViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/PageViewControllerDataSource.h"
#include "platform/ui/PageViewControllerDelegate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Which of a campaign's banner pictures a device shows.
enum class CampaignPicture { Phone, Tablet };

class CampaignBannerStrip : public ui::PageViewControllerDataSource,
                           public ui::PageViewControllerDelegate,
                           public std::enable_shared_from_this<CampaignBannerStrip> {
public:
    static constexpr double BannerInterval = 3.0;

    struct Hooks {
        // Before the page after the shown one is given for a swipe.
        std::function<void()> willShowNextPage;
        // Whether an in-app page may be presented now; an external link opens in any case.
        std::function<bool()> canPresentPage;
    };

    // `host` presents the in-app pages and takes the pager as its child; `header` is the picture
    // the strip stands in for and whose frame it keeps.
    CampaignBannerStrip(ui::ViewController& host, std::shared_ptr<ui::ImageView> header, CampaignPicture picture,
                        Hooks hooks = {});
    ~CampaignBannerStrip() override;
    CampaignBannerStrip(const CampaignBannerStrip&) = delete;
    CampaignBannerStrip& operator=(const CampaignBannerStrip&) = delete;

    // The banner picture's address of a campaign on this device.
    static const std::string& pictureURL(const Campaign& campaign, CampaignPicture picture);
    // Only web addresses leave a banner: never file:, tel:, script or app links.
    static bool canOpenLink(const std::string& url);

    // Makes the pager and lays its view over the header picture in `container` (right above the
    // picture when it lies there, else on top): hidden, and deaf to touches until the first list.
    void configBannerPageController(ui::View& container);
    // Asks for the campaigns again; the reply rebuilds the pages from the first and restarts the
    // turn. A list that never arrives keeps the previous campaigns and pages.
    void loadCampaign();
    // Asks again, but the reply only replaces the list and rechecks the header: the pages stay and
    // the turn does not restart.
    void reloadCampaignList();
    void downloadAllCampaignImages();
    // A new page for campaign i, its picture loading; nullptr without campaigns or past the end.
    std::shared_ptr<CampaignBannerViewController> bannerControllerAtIndex(std::size_t index);
    // Rechecks header and turn (so every page change starts the 3 s again), then shows page i.
    void scrollBannerPageControllerToIndex(std::size_t index, bool animated = false);
    // Opens campaign i's web address: outside the program, or in the in-app page with its usage
    // event. An index past the list or an address that is no web address opens nothing.
    void processSelectBannerAtIndex(std::size_t index);
    // The strip when the network is there and at least one banner picture is cached, else the header.
    void checkCampaignCanDisplay();
    // The 3 s turn runs with two or more campaigns whose pictures are all cached, while the host
    // is shown.
    void checkCampaignCanMove();
    void animateNextCampaign();
    // With campaigns: the turn stops and the first page counts as shown.
    void resetCampaignAnimation();
    // Campaign i shows now: the turn starts its 3 s again from here.
    void pageWasUpdated(std::size_t index);
    // The header picture and no strip, whatever is cached.
    void showHeaderPicture();
    void stopTimer();
    // The strip's view takes the header picture's frame again.
    void followHeaderFrame();

    std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& pageViewController,
                                                                       ui::ViewController& viewController) override;
    std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& pageViewController,
                                                                      ui::ViewController& viewController) override;
    // A completed swipe: the page reached counts as shown (the turn is not restarted).
    void didFinishAnimating(ui::PageViewController& pageViewController, bool finished,
                            const std::vector<std::shared_ptr<ui::ViewController>>& previousViewControllers,
                            bool completed) override;

    const std::shared_ptr<ui::PageViewController>& pageController() const { return mPageController; }
    // nullopt before the first list arrives.
    const std::optional<std::vector<CampaignRef>>& campaigns() const { return mCampaigns; }
    std::size_t currentCampaign() const { return mCurrentCampaign; }
    bool isCampaignTimerRunning() const { return mTimer && mTimer->isValid(); }

private:
    bool isCached(const CampaignRef& campaign) const;
    bool isHostShown() const;
    // The campaign list from the loader, handed to `reply` while this strip lives.
    void askForCampaigns(std::function<void(CampaignBannerStrip&, std::vector<CampaignRef>)> reply);
    // A check of header and turn for a picture that has arrived.
    std::function<void()> recheckWhenLoaded();

    ui::ViewController& mHost;
    std::weak_ptr<ui::ImageView> mHeader;
    CampaignPicture mPicture;
    Hooks mHooks;
    std::shared_ptr<ui::PageViewController> mPageController;
    std::optional<std::vector<CampaignRef>> mCampaigns;
    std::size_t mCurrentCampaign = 0;
    foundation::TimerRef mTimer;
    foundation::ScopedDelegation mPageDelegation;
};
