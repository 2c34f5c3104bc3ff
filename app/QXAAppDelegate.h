#pragma once
// The launch handler's part shared by phones and tablets: push registration and the notices that
// arrive, the return to the foreground, the name lists, the launch's shop and promotion list
// requests, the one-time wipe of the older feed's flights and the boarding-wait manager. Screens
// reach it through ui::Application::shared().delegate(). Main thread only; it lives as long as the
// process.

#include "flights/FlightWaitAlertManager.h"
#include "flights/FlightWaitAlertProtocol.h"
#include "flights/FlightWaitOwner.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shopping/MagazinePromoLoading.h"
#include "shopping/ShopRequest.h"
#include "shopping/ShopRequestDelegate.h"

#include <memory>
#include <string>
#include <string_view>

class QXAAppDelegate : public ui::ApplicationDelegate,
                       public ShopRequestDelegate,
                       public ui::AlertViewDelegate,
                       public FlightWaitOwner,
                       public FlightWaitAlertProtocol,
                       public MagazinePromoLoading {
public:
    // User default: YES once the flights stored by the older feed logic have been wiped.
    static constexpr const char* NewFlightLogicUsedKey = "New_flight_logic_used";
    // The boarding-wait manager's offset.
    static constexpr int FlightWaitOffset = 22;

    // How long after the return to the foreground the awake notice goes out.
    static constexpr double AwakeDelay = 1.0;
    // Portrait and both landscapes.
    static constexpr unsigned SupportedOrientations = 26;

    ~QXAAppDelegate() override;

    void willEnterForeground(ui::Application& application) override;
    void didRegisterForRemoteNotifications(ui::Application& application, const foundation::Bytes& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(ui::Application& application, const foundation::Error& error) override;
    void didReceiveRemoteNotification(ui::Application& application, const foundation::Value& userInfo) override;
    unsigned supportedInterfaceOrientationsForWindow(ui::Application&, ui::Window*) override
    {
        return SupportedOrientations;
    }

    // Queues the airport-name and then the airline-name download.
    void loadAirports();
    // New shop-list and promotion-list requests in place of the previous ones. No magazine-record
    // fetch is set, so none starts and the magazine page does not wait for one.
    void loadShopesAndPromotions();
    // Registers for remote notifications (alert and sound), shows the notice the program was
    // launched with, and brings the push subscriptions in step with the tracked flights.
    void setUpPushNotificationsWithOptions(ui::Application& application, const foundation::Dictionary& launchOptions);
    // An alert with the notice's text ("aps" -> "alert" -> "body", or "alert" itself when it is a
    // text); nothing for a null notice.
    void actionForRemoteNotification(const foundation::Value& userInfo);
    // Posts "AwakeNotification".
    void awakeNotification();

    // The launch's promotion list was stored: "PromotionLoaded" is set and the device family's
    // screen hears how many promotions are new (showNewPromotionsCount). Other replies do nothing.
    void shopRequest(ShopRequest* request, bool success) override;

    FlightWaitAlertManager* flightWaitManager() override { return mFlightWaitManager.get(); }

    // True only while a magazine-record fetch runs.
    bool loadingMagazinePromo() const override { return m_loadingMagazinePromo; }
    const std::shared_ptr<ShopRequest>& shopListRequest() const { return m_shopRequest; }
    const std::shared_ptr<ShopRequest>& promotionListRequest() const { return m_promotionRequest; }

protected:
    // The crash-report kit with its key from the configuration.
    static void startCrashReporter();
    // The usage-analytics session with the device family's project key, not continued in the
    // background.
    static void startAnalyticsSession(std::string_view projectKeySetting);
    // Makes the "imageCache" folder in the documents folder when it is missing.
    static void ensureImageCacheFolder();
    // Deletes every stored flight once per installation (the feed's records changed shape).
    static void wipeFlightsOfTheOlderLogic();
    // Makes the boarding-wait manager with this handler as its owner.
    void startFlightWaitManager();
    // When the store could use no file, an alert says once a run that nothing will be kept.
    void tellWhenNothingIsKept();
    // The number of unwatched promotions after the launch's promotion list was stored.
    virtual void showNewPromotionsCount(long count) {}

private:
    bool m_loadingMagazinePromo = false;
    std::shared_ptr<ShopRequest> m_shopRequest;
    std::shared_ptr<ShopRequest> m_promotionRequest;
    std::unique_ptr<FlightWaitAlertManager> mFlightWaitManager;
};
