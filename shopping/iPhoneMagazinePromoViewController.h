#pragma once
// The phone's magazine page: the shared page with 10 pt between description and button and below
// the button, its scroll size made again each time it is about to appear. Main thread only; make
// it with std::make_shared.

#include "shopping/BaseMagazinePromoViewController.h"

class iPhoneMagazinePromoViewController : public BaseMagazinePromoViewController {
public:
    static constexpr double WebViewButtonDistance = 10;
    static constexpr double ButtonBottomDistance = 10;

    // Interface file "iPhoneMagazinePromoViewController".
    iPhoneMagazinePromoViewController();

    void viewWillAppear(bool animated) override;
};
