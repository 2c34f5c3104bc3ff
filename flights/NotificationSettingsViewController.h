#pragma once
// The push settings of tracked flights (flight-status notices, grace time), slid in by the home
// screen. This version is a titled screen with a way back. Main thread only; made with
// std::make_shared.

#include "core/PendingScreen.h"

class NotificationSettingsViewController : public PendingScreen {
public:
    NotificationSettingsViewController();
};
