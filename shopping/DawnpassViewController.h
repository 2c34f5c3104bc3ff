#pragma once
// The early-booking offer's screen, a child screen of the phone home screen and a content screen
// of the tablet; its offer button comes in a later version, for now it shows its title and a way
// back. As the tablet container's content its bar button is the menu button: it opens or closes the
// side menu of the window's root. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

class DawnpassViewController : public PendingScreen {
public:
    // Interface file "DawnpassViewController".
    DawnpassViewController();

    // In the tablet container the bar's button shows the menu sign.
    void didMoveToParentViewController(ui::ViewController* parent) override;
    // The way back, or in the tablet container the side menu.
    void dismissController() override;
    // Asks the window's root (the tablet container) to open or close its side menu.
    void menuButtonPressed();

private:
    bool isTabletContent() const;
};
