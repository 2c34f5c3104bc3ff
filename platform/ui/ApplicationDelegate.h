#pragma once
// What the application tells the program's launch handler: launch, activity changes, termination,
// remote-notification registration and arrivals. It also keeps the program's window, which
// screens reach through Application::shared().delegate()->window(). Called on the main thread.

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <memory>

namespace ui {

class Application;
class Window;

// The launch option under which a remote notification that started the program arrives.
inline constexpr const char* LaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual std::shared_ptr<Window> window() const { return m_window; }
    virtual void setWindow(std::shared_ptr<Window> window) { m_window = std::move(window); }

    virtual bool didFinishLaunching(Application& application, const foundation::Dictionary& launchOptions)
    {
        return true;
    }
    virtual void didBecomeActive(Application& application) {}
    virtual void willResignActive(Application& application) {}
    virtual void didEnterBackground(Application& application) {}
    virtual void willEnterForeground(Application& application) {}
    virtual void willTerminate(Application& application) {}

    virtual void didRegisterForRemoteNotifications(Application& application, const foundation::Bytes& deviceToken) {}
    virtual void didFailToRegisterForRemoteNotifications(Application& application, const foundation::Error& error) {}
    virtual void didReceiveRemoteNotification(Application& application, const foundation::Value& userInfo) {}

    // Interface-orientation mask the window allows (portrait 2, upside down 4, landscape 8 and 16).
    virtual unsigned supportedInterfaceOrientationsForWindow(Application& application, Window* window) { return 26; }

protected:
    std::shared_ptr<Window> m_window;
};

} // namespace ui
