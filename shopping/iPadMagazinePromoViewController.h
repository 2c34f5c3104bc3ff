#pragma once
// The tablet's magazine page: the shared page with 20 pt between description and button and 75 pt
// below the button. Main thread only; make it with std::make_shared.

#include "shopping/BaseMagazinePromoViewController.h"

class iPadMagazinePromoViewController : public BaseMagazinePromoViewController {
public:
    static constexpr double WebViewButtonDistance = 20;
    static constexpr double ButtonBottomDistance = 75;

    // Interface file "iPadMagazinePromoViewController".
    iPadMagazinePromoViewController();
};
