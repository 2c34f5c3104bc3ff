#pragma once
// The tablet's ground-transport hub: five buttons choose trains, buses, parking, taxis or car
// rental; trains and buses share the travel pane, parking has its pane, taxis and car rental open
// a panel over the screen. A spinner follows the parking pane's price requests, a refresh button
// (and the program's return to the foreground) refreshes the travel pane, and a button opens the
// train-deviation notice in a popover.
// Main thread only; the tablet container makes it once and keeps it. Its observers go with it.

#include "core/QXAPopOverController.h"
#include "core/TitleLabel.h"
#include "core/iPadTabViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "transport/iPadTrafficNoData.h"

#include <memory>
#include <string>

class iPadParkingView;
class iPadServicesView;
class iPadTrafficView;

class iPadToFromViewController : public iPadTabViewController,
                                 public iPadTrafficNoData,
                                 public ui::PopoverControllerDelegate,
                                 public web::WebViewDelegate {
public:
    static constexpr const char* TrainBanner = "TrainBanner.jpg";
    static constexpr const char* ParkingBanner = "ParkingBanner";
    // The link button of the train-deviation page.
    static constexpr ui::Rect DeviationLinkFrame{10, 400, 280, 37};
    // The content height of the parking map page's scroller.
    static constexpr double MapContentHeight = 453;

    // Interface file "iPadToFromView".
    explicit iPadToFromViewController(std::string nibName = "iPadToFromView");

    // Texts, the opening on trains, then the observers (so the parking pane's first start notice,
    // sent while the layout loaded, is not seen), the map page and the information page.
    void viewDidLoad() override;
    // The parking price list again when it is still wanted and the network is up.
    void viewWillAppear(bool animated) override;

    // Actions.
    void buttonTypePressed(ui::Button& sender);
    // Refreshes the travel pane while it shows; the parking pane is left alone.
    void buttonRefreshPressed();
    void buttonDeviationTrainPressed(ui::Button& sender);
    void showIndicator();
    void hideIndicator();

    // iPadTrafficNoData: the controls strip hides while the travel pane shows its no-data text.
    void noData(bool shown) override;

    // A dismissed popover is let go.
    void popoverControllerDidDismissPopover(ui::PopoverController* popoverController) override;

    // The information page's spinner runs while it loads.
    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void didFailLoadWithError(web::WebView& webView, const foundation::Error& error) override;

    // The deviation popover while it exists.
    QXAPopOverController* popover() const { return mPopover.get(); }
    // The last taxi or rental panel while it is on screen.
    std::shared_ptr<iPadServicesView> servicesPanel() const { return mServicesPanel.lock(); }

    // Outlets, connected by the interface file.
    std::shared_ptr<TitleLabel> labelTitle;
    std::shared_ptr<iPadTrafficView> viewTraffic;
    std::shared_ptr<iPadParkingView> viewParking;
    std::shared_ptr<ui::ImageView> viewBanner;
    std::shared_ptr<ui::Button> buttonTrain, buttonBus, buttonParking, buttonTaxi, buttonRental;
    std::shared_ptr<ui::Button> buttonRefresh;
    std::shared_ptr<ui::Button> mDevButton;
    std::shared_ptr<ui::View> mContainerView;
    std::shared_ptr<ui::ActivityIndicatorView> loadingIndicator;
    std::shared_ptr<ui::ScrollView> mapScrollView;
    std::shared_ptr<web::WebView> infoWebView;
    std::shared_ptr<ui::ActivityIndicatorView> infoActivityIndicator;

private:
    void setButtonTitles();
    void observe();
    void loadInfoPage();
    // Train, bus or parking: the pane, the banner and the three buttons' selection.
    void showPane(ui::Button& sender);
    void openServices(bool taxi);

    std::shared_ptr<QXAPopOverController> mPopover;
    std::weak_ptr<iPadServicesView> mServicesPanel;
    foundation::ObserverTokenRef mAwakeObserver;
    foundation::ObserverTokenRef mLoadedObserver;
    foundation::ObserverTokenRef mStartedObserver;
    foundation::ScopedDelegation mTrafficDelegation;
    foundation::ScopedDelegation mInfoPageDelegation;
    foundation::ScopedDelegation mPopoverDelegation;
};

// The builder of the interface file "iPadToFromView".
void registeriPadToFromViewNib();
