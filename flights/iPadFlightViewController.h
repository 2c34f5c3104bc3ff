#pragma once
// The tablet's main screen: the home airport's departures or arrivals for today, tomorrow or the
// day after, kept fresh by hour windows of the flight feed, with a text search, the tracked-flight
// panel above the board (refreshed every 120 s), the campaign banner, the weather and queue-time
// boxes and the info, webcam and future-flight panels. Main thread only; the feed's completion
// notice, posted on a feed worker, is handed to the main thread while the worker waits. Made with
// std::make_shared; the container keeps it for the life of the program.
//
// The screen's code lies in four files: iPadFlightViewController.cpp (the board: switches, windows,
// loading), iPadFlightViewControllerRows.cpp (rows, row taps, search, keyboard),
// iPadFlightViewControllerPanel.cpp (the tracked-flight panel and the future-flight panel) and
// iPadFlightViewControllerBanner.cpp (banner, weather, queue time, info and webcam panels).

#include "core/Flight.h"
#include "core/ImageViewWithUrlImage.h"
#include "core/LoadFlightsOperation.h"
#include "core/MyFlight.h"
#include "core/iPadSwitch.h"
#include "core/iPadSwitchDelegate.h"
#include "core/iPadTabViewController.h"
#include "flights/MyFlightsManager.h"
#include "flights/MyFlightsManagerDelegate.h"
#include "flights/TappedFlight.h"
#include "flights/iPadFutureFlightsDelegate.h"
#include "flights/iPadMyFlightsListDelegate.h"
#include "info/WaitingTimeRequestDelegate.h"
#include "info/WeatherItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/CampaignBannerViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CampaignBannerStrip;
class iPadFlightCell;
class iPadFutureFlightsViewController;
class iPadMyFlightCell;

class iPadFlightViewController : public iPadTabViewController,
                                 public iPadSwitchDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::SearchBarDelegate,
                                 public MyFlightsManagerDelegate,
                                 public iPadMyFlightsListDelegate,
                                 public iPadFutureFlightsDelegate,
                                 public WaitingTimeRequestDelegate {
public:
    // The container passes "iPadFlightView".
    explicit iPadFlightViewController(std::string nibName = "iPadFlightView");
    ~iPadFlightViewController() override;

    // ===== The board (iPadFlightViewController.cpp) =====
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    void switchChanged(iPadSwitch* sender) override;
    void buttonRefreshPressed();
    // A feed load, or a store-only reload when one started within the last 60 s.
    void refreshRoutes();
    // The end of the window starting at `start`; kept as `finish`.
    int getTimeTo();
    // Reads the store into the board; loads a further window or reloads and scrolls.
    void updateRoutes();
    void dataParserOperationDidFinish(const foundation::Notification& notification);
    void airportsWereUpdated();
    void awakeFromSleep();
    // Rebuilds the day switch when the day has changed since its titles were made.
    void changeDaysTitle();
    void showIndicator(bool show);
    // A text in place of the board, or (nullopt) the board again.
    void showNoDataText(const std::optional<std::string>& text);
    // The day's flights of the chosen direction (nullopt: none stored); refilters the rows.
    void setArrayRoutes(std::optional<std::vector<FlightRef>> routes);

    const std::vector<FlightRef>& arrayRoutes() const { return mArrayRoutes; }
    int start() const { return mStart; }
    int finish() const { return mFinish; }
    bool paging() const { return mPaging; }
    bool scrollToTime() const { return mScrollToTime; }
    double lastFlightsUpdateTimestamp() const { return mLastFlightsUpdateTimestamp; }
    const std::shared_ptr<LoadFlightsOperation>& operation() const { return mOperation; }
    // Cancels the running operation unless it is the same one.
    void setOperation(std::shared_ptr<LoadFlightsOperation> operation);
    iPadSwitch* switchArivals() const { return mSwitchArivals.get(); }
    iPadSwitch* switchDay() const { return mSwitchDay.get(); }
    bool isDepartures() const;
    int dayIndex() const;

    // ===== Rows and search (iPadFlightViewControllerRows.cpp) =====
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    void searchButtonAction();
    void cancelSearchButtonAction();
    using ui::SearchBarDelegate::searchBar;
    void searchBar(ui::SearchBar* searchBar, const std::string& textDidChange) override;
    void searchBarSearchButtonClicked(ui::SearchBar* searchBar) override;
    void _configureSearchBar();
    void _filterFlightsWithString(const std::optional<std::string>& text);
    void _keyboardWillShow(const foundation::Notification& notification);
    void _keyboardWillHide(const foundation::Notification& notification);

    const std::vector<FlightRef>& filteredData() const { return mFilteredData; }
    const std::string& filterString() const { return mFilterString; }
    bool searching() const { return mSearching; }

    // ===== Tracked-flight and future-flight panels (iPadFlightViewControllerPanel.cpp) =====
    void showMyFlight(bool show, bool animated);
    void updateMyFlight();
    void refreshMyFlights();
    void myFlightsManager(MyFlightsManager& manager, MyFlightsRequest* withMyFlightRequest, bool responce) override;
    void checkBoarding();
    void buttonMyFlightListPressed();
    void myFlightDeleted(const std::optional<std::string>& uniqueID) override;
    void buttonFutureFlightPressed();
    void futureFlightAddedInView(iPadFutureFlightsView* view) override;
    void futureFlightView(iPadFutureFlightsView* view, const std::string& alertWithTitle,
                          const std::string& withMessage) override;
    void futureFlightViewClosing(iPadFutureFlightsViewController* controller) override;

    const std::vector<MyFlightRef>& arrayMyFlights() const { return mArrayMyFlights; }
    const std::shared_ptr<MyFlightsManager>& flightsManager() const { return mFlightsManager; }
    const std::shared_ptr<iPadMyFlightCell>& viewMyFlight() const { return mViewMyFlight; }
    const std::shared_ptr<iPadFutureFlightsViewController>& futureFlightsViewController() const
    {
        return mFutureFlightsViewController;
    }

    // ===== Banner, boxes, info and webcam panels (iPadFlightViewControllerBanner.cpp) =====
    void configBannerPageController();
    void loadCampaign();
    void applicationDidBecomeActive();
    void downloadAllCampaignImages();
    std::shared_ptr<CampaignBannerViewController> bannerControllerAtIndex(int index);
    void scrollBannerPageControllerToIndex(int index, bool animated = false);
    void processSelectBannerAtIndex(int index);
    void checkCampaignCanDisplay();
    void checkCampaignCanMove();
    void animateNextCampaign();
    void resetCampaignAnimation();
    void pageWasUpdated(int index);
    void changedNetworkConnectionStatus(bool reachable);
    void _airportWeatherUpdated(const foundation::Notification& notification);
    void _applicationWillEnterForeground();
    void operation(WaitingTimeRequest* request, const std::string& didFailWithError) override;
    void operation(WaitingTimeRequest* request, const std::optional<std::string>& successfullyFinishedWithResult) override;
    void showWaitTimeAlert(const std::string& text);
    void waitTimeSecurity(const std::string& text);
    void setWaitTimeAlertToUnknown();
    void buttonInfoPressed();
    void buttonWebcamPressed();
    void didReceiveMemoryWarning() override;
    // The banner's turn stops while the screen is hidden (viewWillDisappear).
    void stopBannerTimer();
    // Back from sleep, once the turn has stopped and the header picture shows: the campaigns are
    // asked for again, and their reply only replaces the list and rechecks the header.
    void reloadCampaignsOnWake();

    const std::shared_ptr<CampaignBannerStrip>& bannerStrip() const { return mBannerStrip; }
    const WeatherItemRef& weatherItem() const { return mWeatherItem; }

    // ===== Outlets (connected by the interface file "iPadFlightView") =====
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelHeader;
    std::shared_ptr<ui::Button> buttonRefresh;
    std::shared_ptr<ui::Button> searchButton;
    std::shared_ptr<ui::Button> cancelSearchButton;
    std::shared_ptr<ui::View> viewIndicator;
    std::shared_ptr<ui::View> viewIndicatorBar;
    std::shared_ptr<ui::Label> labelIndicatorText;
    std::shared_ptr<ui::Label> labelNoConnect;
    std::shared_ptr<ui::View> viewMyFlightPanel;
    std::shared_ptr<ui::View> viewDestButtons;
    std::shared_ptr<ui::View> viewDayButtons;
    std::shared_ptr<ui::View> selectorsView;
    std::shared_ptr<ui::View> viewRoutes;
    std::shared_ptr<ui::View> viewHeaderArrivals;
    std::shared_ptr<ui::View> viewHeaderDepartures;
    std::shared_ptr<ui::TableView> tableRoutes;
    std::shared_ptr<ui::ImageView> viewType;
    std::shared_ptr<ui::Label> labelType;
    std::shared_ptr<ui::SearchBar> searchBarView;
    std::shared_ptr<ui::Label> labelWaitingCaption;
    std::shared_ptr<ui::Label> labelWaitingTime;
    std::shared_ptr<ImageViewWithUrlImage> weatherIcon;
    std::shared_ptr<ui::Label> temperatureLabel;
    std::shared_ptr<ui::ImageView> imageHeader;
    std::shared_ptr<ui::View> topBar;
    // The panel buttons; their actions are wired by the interface file.
    std::shared_ptr<ui::Button> buttonInfo;
    std::shared_ptr<ui::Button> buttonWebcam;
    std::shared_ptr<ui::Button> buttonFutureFlight;

private:
    // --- Board ---
    void initController();
    void startWindow(int fromTime, int toTime);
    std::vector<std::string> dayTitles() const;
    void makeDaySwitch();
    // Reloads the table and remembers the day's list it now shows.
    void reloadTable();
    // Puts `view` at the same vertical place over the table as the loading bar.
    void centreOverTable(ui::View& view);

    std::unique_ptr<iPadSwitch> mSwitchArivals;
    std::unique_ptr<iPadSwitch> mSwitchDay;
    std::shared_ptr<LoadFlightsOperation> mOperation;
    int mStart = 1;
    int mFinish = 0;
    bool mPaging = false;
    bool mScrollToTime = false;
    double mLastFlightsUpdateTimestamp = 0;
    std::vector<FlightRef> mArrayRoutes;
    bool mHasRoutes = false;
    // The day's list as the table last showed it: a failed window goes back to it, so the rows
    // shown and the rows a tap reaches stay the same.
    std::optional<std::vector<FlightRef>> mShownRoutes;
    foundation::ObserverTokenRef mKeyboardShowToken;
    foundation::ObserverTokenRef mKeyboardHideToken;
    foundation::ObserverTokenRef mAwakeToken;
    foundation::ObserverTokenRef mDataToken;
    foundation::ObserverTokenRef mAirportsToken;

    // --- Rows and search ---
    // The board area's top in search mode: below the status bar and the title bar.
    double topPosition() const;
    // The visible cell of the row holding the flight, or nullptr.
    std::shared_ptr<iPadFlightCell> visibleCell(const FlightRef& flight);
    // The table's frame below the headers in a board area `routesHeight` high, keeping the gap
    // under it.
    ui::Rect tableFrame(double headersBottom, double routesHeight, double gapBelow) const;
    std::vector<FlightRef> mFilteredData;
    std::string mFilterString;
    bool mSearching = false;
    // The flight of the row whose add-flight question is open.
    std::optional<TappedFlight> mTapped;

    // --- Panels ---
    // Panel set-up: the tracked-flight cell and the button over it (step of viewDidLoad).
    void loadMyFlightPanel();
    std::vector<MyFlightRef> mArrayMyFlights;
    std::shared_ptr<MyFlightsManager> mFlightsManager;
    std::shared_ptr<iPadMyFlightCell> mViewMyFlight;
    std::shared_ptr<ui::Button> mMyFlightListButton;
    std::shared_ptr<iPadFutureFlightsViewController> mFutureFlightsViewController;
    foundation::TimerRef mRefreshTimer;

    // --- Banner and boxes ---
    // Observers registered at creation: the home airport's weather, the return to the foreground.
    void registerBoxObservers();
    // The queue-time loop, started once at set-up.
    void startWaitingTimeLoop();
    // The application's did-become-active notice (campaign reload), observed from set-up.
    void observeApplicationDidBecomeActive();
    std::shared_ptr<CampaignBannerStrip> mBannerStrip;
    WeatherItemRef mWeatherItem;
    foundation::ObserverTokenRef mWeatherToken;
    foundation::ObserverTokenRef mForegroundToken;
    foundation::ObserverTokenRef mActiveToken;
    foundation::ObserverTokenRef mReachabilityToken;

public:
    // Set by the interface file; last, so they let go before any other member.
    foundation::ScopedDelegation tableDelegation;
    foundation::ScopedDelegation searchBarDelegation;
};

// The builder of the interface file "iPadFlightView" (see iPadFlightViewNib.cpp).
void registeriPadFlightViewNib();
