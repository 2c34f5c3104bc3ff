/*
 * Gives the shared magazine page its phone spacing and interface file, and renews its scroll size
 * at each appearance.
 */
#include "shopping/iPhoneMagazinePromoViewController.h"

void registeriPhoneMagazinePromoViewControllerNib();

iPhoneMagazinePromoViewController::iPhoneMagazinePromoViewController()
    : BaseMagazinePromoViewController("iPhoneMagazinePromoViewController", WebViewButtonDistance,
                                      ButtonBottomDistance)
{
    // Needed before the view is first loaded by this name.
    registeriPhoneMagazinePromoViewControllerNib();
}

void iPhoneMagazinePromoViewController::viewWillAppear(bool animated)
{
    BaseMagazinePromoViewController::viewWillAppear(animated);
    updateScrollContentSize();
}
