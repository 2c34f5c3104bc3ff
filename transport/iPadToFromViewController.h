#pragma once
// The tablet's travel hub for trains, buses, parking, taxis and car rental; for now a titled screen
// with the menu button whose trips and zones come in a later version. It listens for the program's
// return to the foreground ("AwakeNotification") to refresh what it shows. Main thread only; the
// tablet container keeps it.

#include "core/iPadPendingScreen.h"
#include "platform/foundation/NotificationCenter.h"

#include <string>

class iPadToFromViewController : public iPadPendingScreen {
public:
    // Interface file "iPadToFromView".
    explicit iPadToFromViewController(std::string nibName = "iPadToFromView");

    // Back from sleep: the live parts are reloaded (none yet).
    void awakeFromSleep();

private:
    foundation::ObserverTokenRef m_awakeObserver;
};
