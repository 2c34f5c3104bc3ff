/*
 * Registers the page's interface file as soon as a page is constructed, and forwards taps to the
 * owner's callback.
 */
#include "shopping/CampaignBannerViewController.h"

void registerCampaignBannerViewControllerNib();

CampaignBannerViewController::CampaignBannerViewController(std::string nibName)
    : ui::ViewController(std::move(nibName))
{
    registerCampaignBannerViewControllerNib();
}

void CampaignBannerViewController::tapHanlde(ui::GestureRecognizer*)
{
    if (mCallback)
        mCallback(this);
}
