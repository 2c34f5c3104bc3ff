#pragma once
// The phone's root screen: a header with the airport's logo, a paged grid of twelve tiles that
// open the feature screens, and live boxes below (the first tracked flight with its refresh loop,
// the weather, the security-queue waiting time, the message badge and alerts, a one-time bubble).
// A tile slides its screen up over the home as the one child shown; the child leaves by its close
// action or by a drag of its top strip. Main thread only; made once with std::make_shared and kept
// for the life of the program.
//
// While a child or a modal screen shows, the home counts as disappeared: its tracked-flight refresh
// (one refresh 120 s after each report) pauses and resumes when the home appears again, and so does
// the 3 s turn of the campaign banners that stand in for the logo while their pictures are cached.
// The webcam panel slides up over the box area, under the strip of small boxes whose webcam button
// closes it again; the dimmed rest takes no touch. Its picture loop runs only while it is open and
// no other screen covers the home.

#include "app/HomeMenuItem.h"
#include "app/HomeMenuItemDelegate.h"
#include "app/StatusRequest.h"
#include "app/StatusRequestDelegate.h"
#include "core/BaseViewController.h"
#include "core/ImageViewWithUrlImage.h"
#include "core/MenuItemContainer.h"
#include "flights/MyFlightsCell.h"
#include "flights/MyFlightsManager.h"
#include "flights/MyFlightsManagerDelegate.h"
#include "flights/MyFlightsRequestDelegate.h"
#include "info/WaitingTimeRequestDelegate.h"
#include "info/WeatherItem.h"
#include "info/WebcamRequest.h"
#include "info/WebcamRequestDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shopping/Campaign.h"
#include "shopping/CampaignBannerStrip.h"
#include "shopping/CampaignBannerViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HomeViewController : public BaseViewController,
                           public MenuItemContainer,
                           public HomeMenuItemDelegate,
                           public ui::ScrollViewDelegate,
                           public MyFlightsManagerDelegate,
                           public MyFlightsRequestDelegate,
                           public WaitingTimeRequestDelegate,
                           public StatusRequestDelegate,
                           public WebcamRequestDelegate {
public:
    // User default: true once the bubble has been dismissed; never reset.
    static constexpr const char* HomeBubbleInfoHiddenKey = "kHomeBubbleInfoHiddenKey";
    static constexpr double RefreshInterval = 120;
    static constexpr double ShowRefreshDelay = 2.0;
    static constexpr double SlideDuration = 0.3;
    static constexpr double BubbleFadeDuration = 0.7;
    static constexpr int TileCount = 12;
    static constexpr double BannerInterval = CampaignBannerStrip::BannerInterval;
    static constexpr double WebcamPanelHeight = 270;
    static constexpr double WebcamSlideDuration = 0.4;
    static constexpr double WebcamReleaseDuration = 0.3;
    static constexpr double WebcamOverlayAlpha = 0.4;
    // Tags in the home's view: the webcam panel and its parts, and the dimming overlay.
    static constexpr int WebcamPanelTag = 240;
    static constexpr int WebcamImageTag = 220;
    static constexpr int WebcamTimeTag = 260;
    static constexpr int WebcamNoImageTag = 270;
    static constexpr int WebcamIndicatorTag = 501;
    static constexpr int WebcamOverlayTag = 250;

    // Its view comes from the interface file "HomeView". Observes the home airport's weather, the
    // awake notice and the stored airport names.
    HomeViewController();
    ~HomeViewController() override;

    // --- Appearance ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The banner strip keeps the header's frame.
    void viewWillLayoutSubviews() override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;
    // Empties the memory part of the picture download-and-cache service.
    void didReceiveMemoryWarning() override;
    // Each time the program becomes active: the messages (one request at a time), the weather and
    // the campaigns.
    void applicationDidBecomeActive();
    // On the awake notice: a refresh at once in place of the scheduled one.
    void awakeFromSleep();
    void changedNetworkConnectionStatus();

    // --- Tile menu ---
    void createIconWithCaption(const std::string& caption, const std::string& icon, int tag);
    // Lays the tiles out in pages of four columns (three rows on tall screens, else two), centred
    // in the area between the header and the box area.
    void updateMenu();
    void menuItemClicked(HomeMenuItem* item) override;
    void setNewPromotionsCount(long count);
    void setNewMessagesCount(long count);
    long newPromotionsCount() const { return mNewPromotionsCount; }
    long newMessagesCount() const { return mNewMessagesCount; }
    int currentPage() const { return mCurrentPage; }
    void pageChanged(ui::PageControl& pageControl);
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // The tile with the tag among viewMenu's subviews, or nullptr.
    HomeMenuItem* menuItemWithTag(int tag) const;

    // --- Child screens ---
    // Slides the child up over the home (0.3 s); the callers make sure no child shows yet.
    void presentController(std::shared_ptr<ui::ViewController> child);
    void dismissController() override;
    void handleGesture(ui::PanGestureRecognizer& recognizer) override;
    // Puts the child at (0, max(y, 0)).
    void dragView(double y);
    const std::shared_ptr<ui::ViewController>& presentedViewContoller() const { return mPresentedViewContoller; }
    double startPoint() const { return mStartPoint; }
    int direction() const { return mDirection; }

    // --- The home's own actions (ignored while a child shows, except futureFlightsClick) ---
    void infoClick();
    void listClick();
    void addFlightClick();
    void showPushSettingClick();
    void myFlightDetailButtonAction();
    void futureFlightsClick();
    void showTaxiPage();

    // --- Tracked-flight box ---
    // Starts a refresh of the tracked flights when the network is reachable and any are stored.
    void refreshClick() override;
    void myFlightsManager(MyFlightsManager& manager, MyFlightsRequest* withMyFlightRequest, bool responce) override;
    void myFlightsRequest(MyFlightsRequest& request, bool responce) override;
    void loginFailedForMyFlightsRequest(MyFlightsRequest& request) override;
    // One report of the refresh in progress; `request` may be nullptr.
    void myFlightsRequest(MyFlightsRequest* request, bool responce);
    void showRefresh();
    void setMyFightTitleUpdate(long count);
    // The stored airport names arrived: the row is filled again with them.
    void airportsWereUpdated();
    const std::unique_ptr<MyFlightsManager>& myManager() const { return mMyManager; }
    // The refreshes scheduled now (one while the loop runs).
    std::size_t scheduledRefreshCount() const;

    // --- Weather and waiting-time boxes ---
    void _airportWeatherUpdated(const foundation::Notification& notification);
    const WeatherItemRef& weatherItem() const { return mWeatherItem; }
    void operation(WaitingTimeRequest* request, const std::string& didFailWithError) override;
    void operation(WaitingTimeRequest* request, const std::optional<std::string>& successfullyFinishedWithResult) override;
    void showWaitTimeAlert(const std::optional<std::string>& text);
    void setWaitTimeAlertToUnknown();
    void setWaitingTimeUpdate(const std::optional<std::string>& text);

    // --- Messages ---
    // Merges the fetched messages into the store (a reply that could not be used keeps them),
    // then the badge and the alerts.
    void statusRequest(StatusRequest* request, std::optional<std::vector<foundation::Dictionary>> list) override;
    // Logged; the stored messages stay.
    void loginFailedStatusRequest(StatusRequest* request) override;
    // The message request in flight, or nullptr.
    const StatusRequestRef& pendingStatusRequest() const { return mStatusRequest; }
    // Badge of tile 9 = every actual message; one alert per unread one, then all marked watched.
    void updateMessageBageAndNotifyAboutUnread();

    // --- Information bubble ---
    void setupToucheHandleBubble();
    void hideBubble();
    void handlePan(ui::GestureRecognizer& recognizer);
    void clearTouchedHandleBubble() {}
    bool isBubbleAnimating() const { return mIsBubbleAnimating; }
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    // --- Campaign banner strip (HomeViewControllerBanner.cpp; the rules are the strip's) ---
    // The strip over the header: hidden, and deaf to touches until the first list arrives.
    void configBannerPageController();
    // Asks for the campaigns again; a list that never arrives keeps the previous one.
    void loadCampaign();
    void downloadAllCampaignImages();
    // A new page for campaign i, its picture loading; nullptr without campaigns or past the end.
    std::shared_ptr<CampaignBannerViewController> bannerControllerAtIndex(std::size_t index);
    void scrollBannerPageControllerToIndex(std::size_t index, bool animated = false);
    // Opens campaign i's address: outside the program, or in the in-app web page when no child shows.
    void processSelectBannerAtIndex(std::size_t index);
    // The strip when the network is there and at least one banner picture is cached, else the logo.
    void checkCampaignCanDisplay();
    // The 3 s turn runs with two or more campaigns whose pictures are all cached.
    void checkCampaignCanMove();
    void animateNextCampaign();
    void resetCampaignAnimation();
    // Campaign i shows now: the turn starts its 3 s again from here.
    void pageWasUpdated(std::size_t index);
    // The strip: the pager (its data source and delegate), the campaigns and the turn.
    const std::shared_ptr<CampaignBannerStrip>& bannerStrip() const { return mBannerStrip; }
    const std::shared_ptr<ui::PageViewController>& pageController() const;
    // nullopt before the first list arrives.
    const std::optional<std::vector<CampaignRef>>& campaigns() const;
    std::size_t currentCampaign() const;
    bool isCampaignTimerRunning() const;

    // --- Webcam panel (HomeViewControllerWebcam.cpp) ---
    // The webcam button: opens or closes the panel, starting or stopping the picture loop.
    void webcamClick();
    // A drag down of more than 20 points or a flick closes the panel; less snaps it back.
    void panWebcamViewHandler(ui::PanGestureRecognizer& recognizer);
    // With the panel open and the home shown: the loop again when the network is there, else the
    // failure display.
    void updateWebCamIfPossible();
    void webcamRequest(WebcamRequest* request, const foundation::Bytes& updateImageData,
                       const std::string& forTimeString) override;
    void webcamFailed(WebcamRequest* request) override;
    // The time line: "home.webcam" in white and the time (or "-") in mint.
    void _setWebCamLastUpdate(const std::optional<std::string>& text);
    bool isWebcamOpen() const { return bIsWebcam; }
    bool webCamError() const { return mWebCamError; }
    const WebcamRequestRef& currentWebcamRequest() const { return mWebcamRequest; }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::ImageView> imageHeader;
    std::shared_ptr<ui::ScrollView> scrollMenu;
    std::shared_ptr<ui::View> viewMenu;
    std::shared_ptr<ui::PageControl> pageControl;
    std::shared_ptr<ui::View> myFlightView;
    std::shared_ptr<ui::Label> myFlightTitleLabel;
    std::shared_ptr<MyFlightsCell> myFlightCell; // made on first need
    std::shared_ptr<ui::Button> myFlightDetailButton;
    std::shared_ptr<ui::View> addMyFlightView;
    std::shared_ptr<ui::Button> addFlightButton;
    std::shared_ptr<ui::Button> myflightRefreshButton;
    std::shared_ptr<ui::ImageView> leftMyFlightsDevidor;
    std::shared_ptr<ui::ActivityIndicatorView> mWaitRefresh;
    std::shared_ptr<ImageViewWithUrlImage> weatherIcon;
    std::shared_ptr<ui::Label> temperatureLabel;
    std::shared_ptr<ui::Label> waitTimeValueLabel;
    std::shared_ptr<ui::View> bubbleView;
    std::shared_ptr<ui::Label> bubbleLabel;
    std::shared_ptr<ui::Button> webcamButton;

private:
    void localizeStrings();
    void finishDismissal(const std::shared_ptr<ui::ViewController>& child);
    void showChild(std::shared_ptr<ui::ViewController> child);
    void cancelScheduledRefreshes();
    void scheduleRefresh(double delay);
    void scheduleCall(double delay, std::function<void(HomeViewController&)> call);
    void releaseStatusRequest();
    void fillRow(const std::vector<MyFlightRef>& flights);
    void installRow();
    void showAddFlight();
    void resetBoardingWait();
    ui::View* webcamPanel();
    ui::View* webcamOverlay();
    void moveWebcamPanel(bool open, double duration, ui::AnimationCurve curve, bool stopIndicator);
    void stopCampaignTimer();

    std::shared_ptr<ui::ViewController> mPresentedViewContoller;
    int mCurrentPage = 0;
    double mStartPoint = 0;
    int mDirection = 0;
    long mNewPromotionsCount = 0;
    long mNewMessagesCount = 0;

    std::unique_ptr<MyFlightsManager> mMyManager;
    StatusRequestRef mStatusRequest;
    std::vector<foundation::TimerRef> mScheduledRefreshes;
    std::vector<foundation::TimerRef> mScheduledCalls;
    WeatherItemRef mWeatherItem;
    bool mIsBubbleAnimating = false;
    bool mWaitLoopStarted = false;
    std::shared_ptr<ui::PanGestureRecognizer> mBubblePan;

    std::shared_ptr<CampaignBannerStrip> mBannerStrip;

    WebcamRequestRef mWebcamRequest;
    bool bIsWebcam = false;
    bool mWebCamError = false;
    // Another screen covers the home: the picture loop waits for the home to show again.
    bool mCovered = false;

    foundation::ObserverTokenRef mWeatherToken;
    foundation::ObserverTokenRef mAwakeToken;
    foundation::ObserverTokenRef mAirportsToken;
    foundation::ObserverTokenRef mReachabilityToken;

public:
    // Set by the interface file; last, so they let go before any other member.
    foundation::ScopedDelegation scrollMenuDelegation;
};

// The builder of the interface file "HomeView" (see HomeViewNib.cpp).
void registerHomeViewNib();
