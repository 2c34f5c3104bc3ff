/*
 * Runs the to-and-from screen, where five buttons choose what is shown. Train and bus share one
 * traffic view, which is switched between the two and fetched again on each choice. Parking has a
 * view of its own, while taxi and rental leave the pane as it is and lay a panel over it.
 * Notifications start and stop the loading spinner and refresh the traffic view on awaking.
 * viewDidLoad sets the traffic delegate before it selects trains, because that selection starts
 * the first fetch.
 */
#include "transport/iPadToFromViewController.h"

#include "core/StorageManager.h"
#include "info/WebViewController.h"
#include "info/iPadMessageViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "transport/iPadParkingView.h"
#include "transport/iPadServicesView.h"
#include "transport/iPadTrafficView.h"

namespace {

constexpr const char* AwakeNotification = "AwakeNotification";

} // namespace

iPadToFromViewController::iPadToFromViewController(std::string nibName)
    : iPadTabViewController(std::move(nibName))
{
    registeriPadToFromViewNib();
}

void iPadToFromViewController::viewDidLoad()
{
    iPadTabViewController::viewDidLoad();
    labelTitle->setText(foundation::localizedString("tofrom.title"));
    mTrafficDelegation = foundation::ScopedDelegation(viewTraffic, this, &iPadTrafficView::setMDelegate);
    if (auto button = ui::Image::imageNamed("button"))
        buttonRefresh->setBackgroundImage(button->stretchableImageWithLeftCapWidth(7, 0), ui::ControlStateNormal);
    setButtonTitles();
    // Goes through the normal tap path, so opening the screen also logs the train event and
    // fetches.
    buttonTypePressed(*buttonTrain);
    observe();
    if (mapScrollView)
        mapScrollView->setContentSize({mapScrollView->contentSize().width, MapContentHeight});
    loadInfoPage();
}

void iPadToFromViewController::setButtonTitles()
{
    const std::pair<ui::Button*, const char*> titles[] = {{buttonTrain.get(), "train.title"},
                                                          {buttonBus.get(), "bus.title"},
                                                          {buttonParking.get(), "parking.title"},
                                                          {buttonTaxi.get(), "taxi.title"},
                                                          {buttonRental.get(), "rental.title"}};
    for (const auto& [button, key] : titles)
        button->setTitle(foundation::localizedString(key), ui::ControlStateNormal);
    buttonRefresh->setTitle(foundation::localizedString("tofrom.refresh"), ui::ControlStateNormal);
    mDevButton->setTitle(foundation::localizedString("tofrom.deviation"), ui::ControlStateNormal);
}

void iPadToFromViewController::observe()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The closures hold a bare this, so the observers kept in the members must not outlast the
    // controller.
    mAwakeObserver = center.addObserver(AwakeNotification, nullptr,
                                        [this](const foundation::Notification&) { buttonRefreshPressed(); });
    mLoadedObserver = center.addObserver(iPadParkingView::RequestsLoadedNotification, nullptr,
                                         [this](const foundation::Notification&) { hideIndicator(); });
    mStartedObserver = center.addObserver(iPadParkingView::RequestsStartedNotification, nullptr,
                                          [this](const foundation::Notification&) { showIndicator(); });
}

void iPadToFromViewController::loadInfoPage()
{
    if (!infoWebView)
        return;
    // Set before the request so that the start of the load already reaches webViewDidStartLoad.
    // Without an address nothing is requested.
    mInfoPageDelegation = foundation::ScopedDelegation(infoWebView, this, &web::WebView::setDelegate);
    if (auto url = WebViewController::addressToLoad(foundation::localizedString("parking.info.url")))
        infoWebView->loadRequest(foundation::URLRequest(*url));
}

void iPadToFromViewController::viewWillAppear(bool animated)
{
    iPadTabViewController::viewWillAppear(animated);
    // Parking is fetched again only when it asks for it and the network is there; offline, the
    // next appearance checks again.
    if (foundation::Reachability::isInternetReachable() && viewParking->isRequireToUpdate())
        viewParking->reloadParkingInfoFromSOAP();
}

void iPadToFromViewController::buttonTypePressed(ui::Button& sender)
{
    if (&sender == buttonTrain.get()) {
        services::Analytics::logEvent("TRAIN_SCREEN_OPENED");
        // Has to precede showPane, which fetches at once for whichever kind is set.
        viewTraffic->setTrains(true);
        showPane(sender);
    } else if (&sender == buttonBus.get()) {
        services::Analytics::logEvent("BUS_SCREEN_OPENED");
        viewTraffic->setTrains(false);
        showPane(sender);
    } else if (&sender == buttonParking.get()) {
        services::Analytics::logEvent("PARKING_SCREEN_OPENED");
        showPane(sender);
    } else if (&sender == buttonTaxi.get()) {
        openServices(true);
    } else if (&sender == buttonRental.get()) {
        openServices(false);
    }
}

void iPadToFromViewController::showPane(ui::Button& sender)
{
    const bool parking = &sender == buttonParking.get();
    viewTraffic->setHidden(parking);
    viewParking->setHidden(!parking);
    // The bus pane uses the train banner too.
    viewBanner->setImage(ui::Image::imageNamed(parking ? ParkingBanner : TrainBanner));
    // Selects the tapped button and clears the other two. Taxi and rental do not come through
    // here, so the pane under their panel keeps its button selected.
    for (ui::Button* button : {buttonTrain.get(), buttonBus.get(), buttonParking.get()})
        button->setSelected(button == &sender);
    if (!parking)
        viewTraffic->getTravel();
}

void iPadToFromViewController::openServices(bool taxi)
{
    auto& storage = StorageManager::sharedStorageManager();
    auto panel = iPadServicesView::loadFromNib(this);
    if (!panel)
        return;
    // Rows, info button and caption all come before update, which reads them. For taxis the button
    // is shown, so the panel opens on the notice; for rentals it is hidden and the list stays,
    // under its caption.
    panel->setArrayData(taxi ? storage.getTaxi() : storage.getRentalCars());
    panel->infoButton->setHidden(!taxi);
    panel->rightDevidor->setHidden(!taxi);
    panel->setCaption(foundation::localizedString(taxi ? "taxi.title" : "rental.title"));
    services::Analytics::logEvent(taxi ? "TAXI_SCREEN_OPENED" : "CAR_RENTAL_SCREEN_OPENED");
    panel->update();
    view()->addSubview(panel);
    mServicesPanel = panel;
}

void iPadToFromViewController::buttonRefreshPressed()
{
    // Also reached through the awake notification, when parking may be showing; then nothing is
    // fetched.
    if (viewTraffic && !viewTraffic->isHidden())
        viewTraffic->getTravel();
}

void iPadToFromViewController::buttonDeviationTrainPressed(ui::Button& sender)
{
    auto page = std::make_shared<iPadMessageViewController>("iPadMessageView", "train", DeviationLinkFrame);
    // Held in a member, as the popover has to outlive this call;
    // popoverControllerDidDismissPopover lets it go.
    mPopover = std::make_shared<QXAPopOverController>(page);
    mPopoverDelegation = foundation::ScopedDelegation(mPopover, this, &QXAPopOverController::setDelegate);
    mPopover->setPopoverContentSize(page->view()->frame().size);
    // The button's frame is in its superview's coordinates, hence that view as the reference. The
    // arrow points right, so the popover lies to the left of the button.
    mPopover->presentPopoverFromRect(sender.frame(), *sender.superview(), ui::PopoverArrowDirectionRight, true);
}

void iPadToFromViewController::popoverControllerDidDismissPopover(ui::PopoverController* popoverController)
{
    // A late dismissal of an earlier popover must not drop the one that has replaced it.
    if (popoverController == mPopover.get())
        mPopover.reset();
}

void iPadToFromViewController::showIndicator()
{
    // No count is kept here: after two starts, the first hideIndicator already stops the spinner.
    loadingIndicator->startAnimating();
}

void iPadToFromViewController::hideIndicator()
{
    loadingIndicator->stopAnimating();
}

void iPadToFromViewController::noData(bool shown)
{
    // True means there is nothing to show, so the container is hidden.
    mContainerView->setHidden(shown);
}

void iPadToFromViewController::webViewDidStartLoad(web::WebView&)
{
    if (infoActivityIndicator)
        infoActivityIndicator->startAnimating();
}

void iPadToFromViewController::webViewDidFinishLoad(web::WebView&)
{
    if (infoActivityIndicator)
        infoActivityIndicator->stopAnimating();
}

void iPadToFromViewController::didFailLoadWithError(web::WebView&, const foundation::Error&)
{
    // A failed load does not end in webViewDidFinishLoad, so the spinner has to be stopped here as
    // well.
    if (infoActivityIndicator)
        infoActivityIndicator->stopAnimating();
}
