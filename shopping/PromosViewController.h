#pragma once
// The phone screen of the promotions, a child screen of the home screen; its grid comes in a later
// version, for now it shows its title and a way back. Main thread only; make it with
// std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class PromosViewController : public PendingScreen {
public:
    // `nibName` "PromosView".
    explicit PromosViewController(std::string nibName);
};
