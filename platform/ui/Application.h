#pragma once
// The application object: its delegate (the program's launch handler, reachable from anywhere),
// the launch for a device family, the lifecycle with its notices, opening URLs in the system,
// remote-notification registration, and the status bar's settings. Main thread only.
//
// Lifecycle notices go through foundation::NotificationCenter with the application as sender:
// "UIApplicationDidFinishLaunchingNotification", "UIApplicationDidBecomeActiveNotification",
// "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
// "UIApplicationWillEnterForegroundNotification", "UIApplicationWillTerminateNotification".

#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/UserInterfaceIdiom.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

class Application {
public:
    static Application& shared();

    ApplicationDelegate* delegate() const { return m_delegate.get(); }
    // The application keeps its delegate for the life of the process.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    // Sets the device family (screen size, device model), hands the options to the delegate's
    // didFinishLaunching, posts the launch notice and becomes active. Returns the delegate's answer.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate, UserInterfaceIdiom idiom,
                const foundation::Dictionary& launchOptions = {});
    UserInterfaceIdiom userInterfaceIdiom() const;

    // Lifecycle steps as the system drives them (front ends and tests).
    void becomeActive();
    void resignActive();
    // Resigns active first when needed.
    void enterBackground();
    // Will-enter-foreground, then becomes active.
    void enterForeground();
    // The system taking the program out of sight (a minimised window): it enters the background
    // and its timers are held, as a phone suspends a program there, so it costs nothing while away.
    void suspend();
    // Back in sight: held timers run again (each due one fires once), then the program enters the
    // foreground and becomes active. Also right for a window that merely got focus back.
    void resume();
    void terminate();
    ApplicationState applicationState() const { return m_state; }

    Window* keyWindow() const;

    // http and https open in the system's browser (xdg-open when there is one, else a log line);
    // tel: and other schemes are logged only. Every URL asked for is recorded, in order.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }

    // Remote notifications. The push platform hands results back through the three calls after
    // it; they reach the delegate.
    void registerForRemoteNotifications();
    // Notification types mask (badge 1, sound 2, alert 4), as registered.
    void registerUserNotificationSettings(unsigned types) { m_notificationTypes = types; }
    unsigned registeredNotificationTypes() const { return m_notificationTypes; }
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }
    // The push platform's registration step, run by registerForRemoteNotifications().
    void setRemoteNotificationRegistrar(std::function<void()> registrar) { m_registrar = std::move(registrar); }
    void didRegisterForRemoteNotifications(const foundation::Bytes& deviceToken);
    void didFailToRegisterForRemoteNotifications(const foundation::Error& error);
    void didReceiveRemoteNotification(const foundation::Value& userInfo);

    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false) { m_statusBarStyle = style; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden, bool animated = false) { m_statusBarHidden = hidden; }
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible) { m_networkActivity = visible; }
    long applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(long number) { m_badge = number; }
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

private:
    Application() = default;
    void post(const char* name);

    std::shared_ptr<ApplicationDelegate> m_delegate;
    ApplicationState m_state = ApplicationState::Inactive;
    std::vector<std::string> m_openedURLs;
    std::function<void()> m_registrar;
    bool m_registeredForRemote = false;
    unsigned m_notificationTypes = 0;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    bool m_statusBarHidden = false;
    bool m_networkActivity = false;
    long m_badge = 0;
    bool m_idleTimerDisabled = false;
};

} // namespace ui
