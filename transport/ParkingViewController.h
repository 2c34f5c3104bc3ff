#pragma once
// The phone's parking screen: two pages under a two-item tab bar, the car parks' map with a price
// bubble per zone, the price calculator, the booking link, the message and information pages
// (information page), and the parked-car reminder by hand or by position on a satellite map
// (position page). Main thread only; made with std::make_shared once per opening from the home
// screen. Its price services end with it, so replies still on the way reach nobody.

#include "core/MenuItemViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/map/GeoMapViewDelegate.h"
#include "platform/services/LocationManagerDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/web/WebView.h"
#include "transport/ParkingCalculator.h"
#include "transport/ParkingZoneTable.h"
#include "transport/ProxyDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProxyService;
class QXAMapAnnotation;

namespace map {
class GeoMapView;
}
namespace services {
class LocationManager;
}

class ParkingViewController : public MenuItemViewController,
                              public ProxyDelegate,
                              public ui::ScrollViewDelegate,
                              public ui::TextFieldDelegate,
                              public ui::PickerViewDataSource,
                              public ui::PickerViewDelegate,
                              public ui::TabBarDelegate,
                              public web::WebViewDelegate,
                              public map::GeoMapViewDelegate,
                              public services::LocationManagerDelegate {
public:
    static constexpr double BubbleDuration = 0.4;
    static constexpr double PickerDuration = 0.4;
    static constexpr double OverlayOpenDuration = 0.5;
    static constexpr double OverlayCloseDuration = 0.3;
    // The calculator's default stay: from a day ahead to an hour later.
    static constexpr double StartAhead = 86400;
    static constexpr double EndAhead = 90000;
    // Half a mile, north to south and east to west, around the first fix.
    static constexpr double FirstFixRegionMetres = 804.672;
    static constexpr int FromFieldTag = 21, TillFieldTag = 22, ZoneFieldTag = 31, NoteFieldTag = 32;
    static constexpr int ShortTermTag = 12;
    static constexpr const char* ManualReminderKey = "manualReminder";
    static constexpr const char* GpsReminderKey = "gpsReminder";

    explicit ParkingViewController(std::string nibName);
    ~ParkingViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- Zones and bubbles ---
    const ParkingZoneTable& zoneTable() const { return *mZoneTable; }
    const ParkingCalculator& calculator() const { return *mCalculator; }
    // The zone button with the tag opens that zone's bubble.
    void showInfoClick(ui::Button& sender);
    void hideInfoClick();
    ui::Button* zoneButton(int tag) const;
    int lastParkingInfoPopupID = 2;

    // --- Pages and tabs ---
    void customizeTabBar();
    void setTabPage(int page);
    void changePage();
    void didSelectItem(ui::TabBar& tabBar, ui::TabBarItem& item) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    bool isPageControlUsed = false;

    // --- Links and pages ---
    // The booking site's address with its campaign keys, as the booking button opens it.
    static std::string onlineBookingURL();
    void onlineBookingPressed();
    void meldingClick();
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void didFailLoadWithError(web::WebView& webView, const foundation::Error& error) override;

    // --- Prices and calculator ---
    void authorizedWithData(const std::vector<ProxyRow>& rows) override;
    void failedWithReason(const std::string& reason) override;
    void disconnected() override;
    void generatePrices();
    void showPickerView(bool datePicker);
    void hidePickerView();
    void pickerDoneClick();
    foundation::Date fromDateAndTimeDate;
    foundation::Date tillDateAndTimeDate;

    // --- Reminder ---
    void savePositionForReminder();
    void getPositionFromGPS();
    void savePosition();
    void centerMapToCurrentUserLocation();
    void hideRealMapView();
    void updateView();
    const std::vector<std::string>& parkingZonesForPickerViewArray() const { return mZonesForPicker; }
    // The stored reminders; nullopt when none, or when what is stored is not of their shape.
    struct ManualReminder {
        std::string zone;
        std::string note;
        foundation::Date time;
    };
    struct GpsReminder {
        foundation::Date time;
        double latitude = 0;
        double longitude = 0;
        int accuracy = 0;
    };
    static std::optional<ManualReminder> storedManualReminder();
    static std::optional<GpsReminder> storedGpsReminder();
    const std::shared_ptr<QXAMapAnnotation>& reminderAnnotation() const { return mAnnotation; }
    bool zoomsOnNextFix() const { return mZoomOnNextFix; }
    services::LocationManager* locationManager() const { return mLocationManager.get(); }

    // Text fields, the zone picker, the map and the location manager.
    bool textFieldShouldBeginEditing(ui::TextField* textField) override;
    bool textFieldShouldReturn(ui::TextField* textField) override;
    int numberOfComponentsInPickerView(ui::PickerView* pickerView) override;
    int numberOfRowsInComponent(ui::PickerView* pickerView, int component) override;
    std::string titleForRow(ui::PickerView* pickerView, int row, int component) override;
    void didUpdateUserLocation(map::GeoMapView& mapView, map::UserLocation& userLocation) override;
    void didFailToLocateUserWithError(map::GeoMapView& mapView, const foundation::Error& error) override;
    void didChangeAuthorizationStatus(services::LocationManager& manager, services::AuthorizationStatus status) override;

    // Outlets, connected by the interface file "ParkingView".
    std::shared_ptr<ui::TabBar> tabBar;
    std::shared_ptr<ui::ScrollView> parkingSubScreensScrollView;
    std::shared_ptr<ui::View> infoSubScreenView;
    std::shared_ptr<ui::View> parkingLocationReminderView;
    std::vector<std::shared_ptr<ui::View>> subViewsMutableArray;
    std::shared_ptr<ui::ActivityIndicatorView> loadingIndicator;
    std::shared_ptr<ui::Label> mTitle;
    // Zone map and bubble.
    std::shared_ptr<ui::ScrollView> mParkingMap;
    std::shared_ptr<ui::ImageView> parkingMapImageView;
    std::shared_ptr<ui::Button> p0Button, p1Button, p2Button, p3Button, p4Button, p5Button, p6Button, p7Button;
    std::shared_ptr<ui::Button> p10Button, p11Button, parkingButton;
    std::shared_ptr<ui::Button> hideInfoButton;
    std::shared_ptr<ui::View> parkingInfo;
    std::shared_ptr<ui::Label> mDistance, mPerHour, mPerDay, mPerWeek, mPerTwoWeek, mPerThreeWeek;
    std::shared_ptr<ui::View> elCarTitle, elCarText;
    // Links and pages.
    std::shared_ptr<ui::Button> mMelding;
    std::shared_ptr<ui::Button> onlineBookingButton;
    std::shared_ptr<ui::Label> onlineBookingLabel;
    std::shared_ptr<web::WebView> infoWebView;
    std::shared_ptr<ui::ActivityIndicatorView> infoWebLoadingIndicator;
    // Calculator.
    std::shared_ptr<ui::ScrollView> calculatorScrollView;
    std::shared_ptr<ui::TextField> fromDateAndTimeTextField;
    std::shared_ptr<ui::TextField> tillDateAndTimeTextField;
    std::shared_ptr<ui::Button> generatePricesButton;
    std::shared_ptr<ui::Label> parkingCalculatorHintLabel;
    std::array<std::shared_ptr<ui::Label>, 4> tableHeaderLabels;
    // Per car park, in the calculator's order (P0 to P7, P10, P11): zone, type, access and price.
    struct PriceRow {
        std::shared_ptr<ui::Label> zone, type, access, price;
    };
    std::vector<PriceRow> priceRows;
    // The picker panel with its two pickers and done button.
    std::shared_ptr<ui::View> pickerView;
    std::shared_ptr<ui::DatePicker> parkingCalculatorDatePicker;
    std::shared_ptr<ui::PickerView> parkingZonePicker;
    std::shared_ptr<ui::Button> pickerDoneButton;
    std::shared_ptr<ui::View> pickerDoneDivider;
    // Reminder page.
    std::shared_ptr<ui::Label> setPositionManuallyLabel;
    std::shared_ptr<ui::TextField> parkingZoneForReminderTextField;
    std::shared_ptr<ui::TextField> noteForReminderTextField;
    std::shared_ptr<ui::Button> savePositionButton;
    std::shared_ptr<ui::Label> descriptionForPositionLabel, detailsForPositionLabel;
    std::shared_ptr<ui::Label> positionByGPSLabel;
    std::shared_ptr<ui::Button> getPositionFromGPSButton;
    std::shared_ptr<ui::Label> descriptionForPositionGPSLabel, detailsForPositionGPSLabel, accuracyForPositionGPSLabel;
    // Map overlay.
    std::shared_ptr<ui::View> realMapView;
    std::shared_ptr<map::GeoMapView> parkingMapView;
    std::shared_ptr<ui::Button> hideRealMapButton;
    std::shared_ptr<ui::ActivityIndicatorView> locationUpdatingIndicator;
    std::shared_ptr<ui::Label> currentAccuracyTextGPSLabel, currentAccuracyGPSLabel;
    std::shared_ptr<ui::Button> getPositionGPSButton, savePositionGPSButton;

private:
    // viewDidLoad's steps.
    void setUpServices();
    void setUpBubbleCaptions();
    void setUpCalculator();
    void setUpBooking();
    void setUpPages();
    void setUpReminder();
    void setUpReminderFields();
    void placeBarControls();

    // Pages and zone map laid out for the page scroller's size.
    void layoutPages();
    void layoutZoneMap(double w, double h);

    // Prices: one request ended (its indicator step), the bubble reopened on new prices.
    void countStep();
    void reopenLastBubble();
    void showCalculatorPrices();
    bool isPickerPanelOpen() const;
    void showDateField(int tag);

    // Reminder helpers.
    void stopKeyboard();
    void showAccessDenied();
    void showUserLocationOnMap();
    void layoutAccuracyLabels();
    void openOverlayFinished();

    std::unique_ptr<ParkingZoneTable> mZoneTable;
    std::unique_ptr<ParkingCalculator> mCalculator;
    std::unique_ptr<ProxyService> mPriceListService;
    std::unique_ptr<ProxyService> mCalculatorService;
    std::vector<std::string> mZonesForPicker;
    std::unique_ptr<services::LocationManager> mLocationManager;
    std::shared_ptr<QXAMapAnnotation> mAnnotation;
    bool mZoomOnNextFix = false;

public:
    // The views' references to the screen, set by the interface file and viewDidLoad; last, so
    // they let go before any other member.
    std::vector<foundation::ScopedDelegation> delegations;
};
