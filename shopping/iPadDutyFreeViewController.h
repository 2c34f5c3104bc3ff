#pragma once
// The tablet duty-free catalogue, presented by the tablet shop screen as the root of a navigation
// controller; for now a titled page with a way back, its levels come in a later version. Main
// thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class iPadDutyFreeViewController : public PendingScreen {
public:
    // `nibName` "iPadDutyFreeViewController"; `isAlcohol` is handed on through the levels.
    explicit iPadDutyFreeViewController(std::string nibName = "iPadDutyFreeViewController", bool isAlcohol = false);

    bool isAlcohol() const { return m_isAlcohol; }

private:
    bool m_isAlcohol;
};
