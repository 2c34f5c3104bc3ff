/*
 * Constructs the shared magazine page with the tablet's two distances, then registers its
 * interface builder, repeats being ignored.
 */
#include "shopping/iPadMagazinePromoViewController.h"

void registeriPadMagazinePromoViewControllerNib();

iPadMagazinePromoViewController::iPadMagazinePromoViewController()
    : BaseMagazinePromoViewController("iPadMagazinePromoViewController", WebViewButtonDistance, ButtonBottomDistance)
{
    registeriPadMagazinePromoViewControllerNib();
}
