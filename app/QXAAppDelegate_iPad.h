#pragma once
// The tablet's launch handler: it prepares the settings and the store, makes the tablet container
// the window's root (which opens on the flight screen), asks for the name, shop and promotion lists
// when the network is up, fades the launch picture out, and each time the program becomes active
// brings the airport messages in step with the airport service: new ones show as alerts and the
// side menu counts the current ones. Offers not yet seen are counted on the menu too.
// Main thread only; it lives as long as the process.

#include "app/QXAAppDelegate.h"
#include "app/StatusRequest.h"
#include "app/StatusRequestDelegate.h"
#include "app/iPadContainerViewController.h"
#include "core/TabletShell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QXAAppDelegate_iPad : public QXAAppDelegate,
                            public StatusRequestDelegate,
                            public TabletModalState,
                            public TabletTabBarOwner {
public:
    // The launch picture fades out in this time while it grows by the margin on every side.
    static constexpr double SplashDuration = 0.5;
    static constexpr double SplashGrowth = 60;

    ~QXAAppDelegate_iPad() override;

    bool didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions) override;
    // Asks for the airport messages unless a request is already under way.
    void didBecomeActive(ui::Application& application) override;

    // A usable reply is merged into the stored messages (an empty one clears them), then the menu
    // is badged and the unread ones alerted; an unusable reply (error status, unreadable body)
    // changes nothing, neither the messages nor what the menu shows.
    void statusRequest(StatusRequest* request, std::optional<std::vector<foundation::Dictionary>> list) override;
    // The messages and the menu stay as they are.
    void loginFailedStatusRequest(StatusRequest* request) override;
    // The menu's messages badge counts every actual message (none: no badge); one alert per unread
    // one, then all are marked watched.
    void updateMessageBageAndNotifyAboutUnread();

    void setIsOtherModalShown(bool shown) override { m_isOtherModalShown = shown; }
    bool isOtherModalShown() const { return m_isOtherModalShown; }
    iPadTabBar* mTabBar() const override { return nullptr; }

    const std::shared_ptr<iPadContainerViewController>& containerViewController() const
    {
        return m_containerViewController;
    }
    const StatusRequestRef& pendingStatusRequest() const { return mStatusRequest; }
    // The launch picture while it fades.
    const std::shared_ptr<ui::ImageView>& splashView() const { return m_splashView; }

    // The splash's fade has ended: the picture goes.
    void startupAnimationDone(bool finished);

protected:
    // The offers row's badge.
    void showNewPromotionsCount(long count) override;

private:
    void showSplash();
    void releaseStatusRequest();

    std::shared_ptr<iPadContainerViewController> m_containerViewController;
    std::shared_ptr<ui::ImageView> m_splashView;
    StatusRequestRef mStatusRequest;
    bool m_isOtherModalShown = false;
    foundation::ObserverTokenRef m_orientationObserver;
    // Lets a late animation completion know whether this handler is still there.
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};
