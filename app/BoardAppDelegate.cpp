#include "app/BoardAppDelegate.h"

#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/RemoteNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

bool BoardAppDelegate::didFinishLaunching(ui::Application& application, const foundation::Dictionary&)
{
    Utils::initSettings();
    auto bounds = ui::Screen::main().bounds();
    Utils::setScreenInfo(bounds.size.height, application.userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad);
    StorageManager::sharedStorageManager();
    NotificationManager::sharedNotificationManager();

    application.setRemoteNotificationRegistrar([&application] {
        services::RemoteNotifications::registerForRemoteNotifications([&application](const auto& token) {
            if (token)
                application.didRegisterForRemoteNotifications(*token);
            else
                application.didFailToRegisterForRemoteNotifications(token.error());
        });
    });
    application.registerForRemoteNotifications();

    // The feed queue runs its operations in the order added: the names come in before the
    // board's first window.
    LoadAirportsOperation::loadAirports();
    LoadAirportsOperation::loadAirlines();

    auto window = std::make_shared<ui::Window>(bounds);
    setWindow(window);
    mBoard = std::make_shared<FlightsViewController>();
    window->setRootViewController(mBoard);
    window->makeKeyAndVisible();
    return true;
}

void BoardAppDelegate::willEnterForeground(ui::Application&)
{
    LoadAirportsOperation::loadAirports();
    foundation::dispatchAfter(1.0, [] { foundation::NotificationCenter::defaultCenter().post("AwakeNotification"); });
}

void BoardAppDelegate::didRegisterForRemoteNotifications(ui::Application&, const foundation::Bytes& deviceToken)
{
    NotificationManager::sharedNotificationManager().setDeviceToken(deviceToken);
}

void BoardAppDelegate::didFailToRegisterForRemoteNotifications(ui::Application&, const foundation::Error& error)
{
    foundation::logError("-[BoardAppDelegate didFailToRegisterForRemoteNotifications]", error.localizedDescription);
}
