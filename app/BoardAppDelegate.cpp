#include "app/BoardAppDelegate.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

bool BoardAppDelegate::didFinishLaunching(ui::Application& application, const foundation::Dictionary& launchOptions)
{
    Utils::initSettings();
    auto bounds = ui::Screen::main().bounds();
    Utils::setScreenInfo(bounds.size.height, application.userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad);
    StorageManager::sharedStorageManager();
    // The feed queue runs its operations in the order added: the names come in before the
    // board's first window.
    loadAirports();

    auto window = std::make_shared<ui::Window>(bounds);
    setWindow(window);
    mBoard = std::make_shared<FlightsViewController>();
    window->setRootViewController(mBoard);
    window->makeKeyAndVisible();
    setUpPushNotificationsWithOptions(application, launchOptions);
    return true;
}
