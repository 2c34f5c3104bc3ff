#pragma once
// One tracked flight as a page of the detail pager: the destination's cover picture and route, then
// rows for remarks, the flight's details, the security-queue time (asked every 120 s while the page
// is open), the destination's weather and the booking reference; and the flight's actions (sheet,
// reference editor, delete, map, sharing). The pager makes three pages once and hands them flight
// after flight. Main thread only; made with std::make_shared; the pager is not owned.

#include "core/BaseViewController.h"
#include "core/MyFlight.h"
#include "info/FlightDestinationInfo.h"
#include "info/FlightDestinationRequest.h"
#include "info/WaitingTimeRequest.h"
#include "info/WeatherImageView.h"
#include "info/WeatherItem.h"
#include "map/MapInitiator.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyFlightDetailContainer;

class MyFlightDetailController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public WaitingTimeRequestDelegate,
                                 public FlightDestinationRequestDelegate,
                                 public ui::ActionSheetDelegate {
public:
    static constexpr double WaitingTimeInterval = 120;
    static constexpr double CoverDissolveDuration = 0.7;
    // Between a row's title and what the row shows at its right.
    static constexpr double TitleGap = 8;
    // Titles shrink to fit their row, never below this size.
    static constexpr double SmallestTitleSize = 10;
    static constexpr int ReferenceAlertTag = 1;
    static constexpr int DeleteAlertTag = 2;
    // Kinds of `share`: none, the tablet list's, the detail page's.
    enum ShareType { ShareTypeNone = 0, ShareTypeList = 1, ShareTypeDetail = 2 };

    // Its view comes from the interface file "MyFlightDetailController".
    MyFlightDetailController();
    ~MyFlightDetailController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Shows a flight: weather, destination and rows are all rebuilt from it.
    void setMyFlight(MyFlightRef flight);
    const MyFlightRef& myFlight() const { return myFlightRef; }
    MyFlightDetailContainer* container() const { return mContainer; }
    void setContainer(MyFlightDetailContainer* container) { mContainer = container; }
    bool isScreenOpened() const { return mIsScreenOpened; }
    const WeatherItemRef& weatherItem() const { return mWeatherItem; }
    const std::vector<std::shared_ptr<ui::TableViewCell>>& cellsCofiguration() const { return mCellsCofiguration; }
    const foundation::TimerRef& waitingRequestTimer() const { return mWaitingRequestTimer; }

    // --- Cover ---
    // nullopt or an empty dictionary: the placeholder under the flight's own wording.
    void configCoverViewWithDestinationResult(const std::optional<foundation::Dictionary>& destination);
    ui::AttributedString formatedAttributeDetinationInfo(const FlightDestinationInfo* info) const;
    void savedDestinationInfo(const foundation::Dictionary& info, const std::string& forAirport);
    std::optional<foundation::Dictionary> retriveDestinationInfoForAirport(const std::string& airport) const;
    // The address whose picture the cover waits for or shows; empty with the placeholder.
    const std::string& coverImageUrl() const { return mCoverImageUrl; }

    // --- Queue time ---
    void runRequestWaitingTime();
    void requestWaitingTime();

    // --- Actions ---
    void shareMyFlight();
    // The reference row's buttons and the sheet's first entry: the editor with the current reference.
    void addReference();
    void _presentAlertWIthTextField(const std::string& text);
    void showComfirmDeleteFlight();
    void showMap();
    void showSMS();
    // The flight's text, handed to the parent's text-message composer (which this platform lacks);
    // nothing (logged) without a kind, flight or parent. The parent is a phone or a tablet screen.
    static void share(int shareType, const MyFlightRef& flight, ViewControllerMessages* parentViewController);
    // The shared text of a flight, line by line.
    static std::string shareText(const MyFlight& flight);
    // How the map screen is made; tests put a maker of their own (nullptr restores MapInitiator).
    using MapControllerMaker = std::function<void(MapInitiator::Completion)>;
    static void setMapControllerMaker(MapControllerMaker maker);

    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    void didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;

    // --- Request results ---
    void operation(WaitingTimeRequest* request, const std::string& didFailWithError) override;
    void operation(WaitingTimeRequest* request, const std::optional<std::string>& successfullyFinishedWithResult) override;
    void operation(FlightDestinationRequest* request, const std::string& didFailWithError) override;
    void operation(FlightDestinationRequest* request,
                   const std::optional<foundation::Dictionary>& successfullyFinishedWithResult) override;

    // --- Table ---
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::TableViewCell> remarksCell, flightDetailCell, watingTimeCell, weatherCell, referenceCell;
    std::shared_ptr<ui::Label> remarkTitleLabel, remarkLabel, gateStatusLabel, airportName, airlineLabel, checkinLabel,
        dateLabel, timeLabel, gateLabel, waitingTimeTitleLabel, waitingTimeLabel, weatherTitleLabel, temperatureLabel,
        referenceTitleLabel, referenceLabel, airportNameLabel, futureFlightLabel;
    std::shared_ptr<ui::Button> addReferenceButton, editReferenceButton;
    std::shared_ptr<WeatherImageView> weatherImageView;
    std::shared_ptr<ui::View> coverContainerView, futureFlightView;
    std::shared_ptr<ui::ImageView> coverImageView;

private:
    void _configureCells();
    void _weatherWasUpdated(const foundation::Notification& notification);
    void showReference(const std::string& reference);
    void setCoverImage(const std::string& url);
    void applyDownloadedCover(const std::string& url, std::shared_ptr<ui::Image> image);
    void stopWaitingTimer();
    // Saves the main context; a failure is logged.
    static void saveFlight();

    MyFlightRef myFlightRef;
    std::vector<std::shared_ptr<ui::TableViewCell>> mCellsCofiguration;
    WeatherItemRef mWeatherItem;
    bool mIsScreenOpened = false;
    MyFlightDetailContainer* mContainer = nullptr;
    std::shared_ptr<WaitingTimeRequest> mWaitingTimeRequest;
    std::shared_ptr<FlightDestinationRequest> mFlightDestinationRequest;
    foundation::TimerRef mWaitingRequestTimer;
    foundation::ObserverTokenRef mWeatherToken;
    std::string mCoverImageUrl;
    std::uint64_t mCoverDownload = 0;
    foundation::ScopedDelegation mTableDelegation;
    foundation::ScopedDelegation mWaitingTimeDelegation;
};

// The builder of the interface file "MyFlightDetailController" (see MyFlightDetailControllerNib.cpp).
void registerMyFlightDetailControllerNib();
