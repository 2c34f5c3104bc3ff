#pragma once
// The tablet hub's parking pane: a price table of the zones P0-P7 and P10 (the operator's price list,
// or the prices the store kept when it fails), a map page and a calculator page pricing one stay in
// every car park with its dates picked in a popover, the booking link and an info popover; it tells
// the hub when its price requests start and when the last one has ended.
// Main thread only. Made from the layout "iPadParkingView" and owned by the hub's view; a replaced
// price client is kept until its requests have ended, so every request is counted off exactly once.

#include "platform/foundation/Date.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "transport/ProxyDelegate.h"
#include "transport/iPadParkingCell.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ParkingCalculator;
class ParkingZoneTable;
class ProxyService;
class QXAPopOverController;
class SoapRequest;

// The table delegate is also the delegate of the two-page scroller (a table delegate is a scroll
// view delegate).
class iPadParkingView : public ui::View,
                        public ProxyDelegate,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::PopoverControllerDelegate,
                        public ui::TextFieldDelegate {
public:
    // A zone row ("zone", "type", "access", "hour", "day", "week1", "week2", "week3") or a calculator
    // row ("zone", "type", "access", "price").
    using Row = ParkingRow;

    static constexpr ui::Size LayoutSize{768, 800};
    static constexpr const char* RequestsStartedNotification = "Requests started loading: parking view iPad";
    static constexpr const char* RequestsLoadedNotification = "Requests loaded: parking view iPad";
    static constexpr int FromFieldTag = 21, TillFieldTag = 22;
    // The calculator's default stay: from a day ahead to an hour later.
    static constexpr double StartAhead = 86400;
    static constexpr double EndAhead = 90000;
    // The car parks of the tablet's nine rows, in the order a run sends them.
    static constexpr std::string_view CarParks[] = {"1100", "1101", "1102", "1103", "1104",
                                                    "1105", "1106", "1107", "1110"};
    // The zone positions (ParkingZoneTable) of the nine rows: P0 to P7 and P10.
    static constexpr std::size_t RowZones[] = {0, 1, 2, 3, 4, 5, 6, 7, 10};
    static constexpr ui::Rect InfoLinkFrame{10, 325, 280, 45};

    explicit iPadParkingView(ui::Rect frame = {});
    ~iPadParkingView() override;

    // The layout "iPadParkingView" with its outlets connected and awakeFromNib run.
    static std::shared_ptr<iPadParkingView> loadFromNib();
    // Set-up: asks for the price list, fills the texts, rows and dates, and makes the two pages.
    void awakeFromNib();

    // The price list still has to be fetched: at load and after any failure.
    bool isRequireToUpdate() const { return mIsRequireToUpdate; }
    // New clients, and the price list asked for; the replaced clients stay until their requests end.
    void reloadParkingInfoFromSOAP();
    // Price requests sent and not yet ended, across every client.
    int activeRequestsCount() const;
    // Stores the count (never below 0); any value but 0 posts the start notice.
    void setActiveRequestsCount(int count);

    // Actions.
    void generatePrices();
    void onOnlineBookingButtonPressed();
    void buttonInfoPressed();
    void newDatePicked();
    // A date field, or nullptr to hide the picker.
    void showPickerForField(ui::TextField* field);
    // A tap on a date field: hides the picker when it already serves that field.
    void showPickerFromField(ui::TextField* field);
    // Places the calculator page one page right of the map page.
    void setSubScreensScrollView();

    const std::vector<Row>& arrayData() const { return mArrayData; }
    const std::vector<Row>& pricesForTableMutableArray() const { return mPricesForTable; }
    // The row of a zone name ("P0" ... "P7", "P10"); -1 for another name.
    int rowForZone(const std::string& zone) const;
    foundation::Date fromDateAndTimeDate;
    foundation::Date tillDateAndTimeDate;
    QXAPopOverController* datePopover() const { return mDatePopover.get(); }
    QXAPopOverController* infoPopover() const { return mInfoPopover.get(); }
    // Clients replaced by a reload whose requests have not all ended yet.
    std::size_t retiredClientCount() const { return mRetiredServices.size(); }

    // ProxyDelegate.
    void authorizedWithData(const std::vector<ProxyRow>& rows) override;
    void failedWithReason(const std::string& reason) override;
    void disconnected() override;

    // Tables.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    // The two-page scroller's page dot.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Popovers.
    void popoverControllerDidDismissPopover(ui::PopoverController* popoverController) override;
    // The date fields never open the keyboard.
    bool textFieldShouldBeginEditing(ui::TextField* textField) override;

    // Outlets, connected by the layout.
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::View> viewHeader;
    std::shared_ptr<ui::Label> labelAirport;
    std::shared_ptr<ui::Label> labelRemark;
    std::shared_ptr<ui::Button> buttonInfo;
    std::shared_ptr<ui::ScrollView> parkingSubScreensScrollView;
    std::shared_ptr<ui::PageControl> parkingPageControl;
    std::shared_ptr<ui::View> parkingMapView;
    std::shared_ptr<ui::View> parkingCalculatorView;
    std::shared_ptr<ui::TableView> parkingPricesTableView;
    std::shared_ptr<ui::View> parkingPricesHeaderView;
    std::shared_ptr<ui::DatePicker> parkingCalculatorDatePicker;
    std::shared_ptr<ui::TextField> fromDateAndTimeTextField;
    std::shared_ptr<ui::TextField> tillDateAndTimeTextField;
    std::shared_ptr<ui::Label> parkingCalculatorHintLabel;
    std::shared_ptr<ui::Button> generatePricesButton;
    std::shared_ptr<ui::Button> onlineBookingButton;
    std::shared_ptr<ui::Label> onlineBookingLabel;
    // The hub's outlets that live in this layout: the map page's vertical scroller and the
    // information page at the pane's foot.
    std::shared_ptr<ui::ScrollView> mapScrollView;
    std::shared_ptr<web::WebView> infoWebView;
    std::shared_ptr<ui::ActivityIndicatorView> infoActivityIndicator;

private:
    void buildRows();
    void setUpTexts();
    void setUpRemark();
    void setUpHeaders();
    void setUpDates();
    void showDate(int tag);
    // The zone table's prices onto the nine rows.
    void showZonePrices();
    void showCalculatorPrices();
    void requestSent();
    // One request ended: counted off, and at 0 the loaded notice; finished replaced clients go.
    void requestEnded();
    void releaseFinishedClients();

    bool mIsRequireToUpdate = true;
    std::vector<Row> mArrayData;
    std::vector<Row> mPricesForTable;
    std::map<std::string, int> mZoneIndex;
    std::unique_ptr<ParkingZoneTable> mZoneTable;
    std::unique_ptr<ParkingCalculator> mCalculator;
    std::unique_ptr<ProxyService> mPriceListService;
    std::unique_ptr<ProxyService> mCalculatorService;
    std::vector<std::unique_ptr<ProxyService>> mRetiredServices;
    std::shared_ptr<SoapRequest> mLastRequest;
    std::shared_ptr<QXAPopOverController> mDatePopover;
    std::shared_ptr<QXAPopOverController> mInfoPopover;
    std::mutex mCountLock;
    foundation::ScopedDelegation mDatePopoverDelegation;
    foundation::ScopedDelegation mInfoPopoverDelegation;

public:
    // The views' references to the pane, set by the interface file and as the pages are set up;
    // last, so they let go before any other member.
    std::vector<foundation::ScopedDelegation> delegations;
};

// The builder of the layout "iPadParkingView" (see iPadParkingViewNib.cpp).
void registeriPadParkingViewNib();
