// The interface file "CampaignBannerViewController": one banner page, its picture filling the page
// and scaled to fill it, and a tap anywhere on the page.

#include "shopping/CampaignBannerViewController.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Rect page{0, 0, 320, 100};
    auto root = std::make_shared<ui::View>(page);
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(ui::Color::clearColor());
    root->setClipsToBounds(true);

    auto image = root->addSubview(std::make_shared<ui::ImageView>(page));
    image->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    image->setContentMode(ui::ContentMode::ScaleAspectFill);

    if (auto* banner = dynamic_cast<CampaignBannerViewController*>(owner)) {
        banner->setImageView(image);
        // A carousel may keep the page's view after the page is gone.
        std::weak_ptr<ui::ViewController> page = banner->weak_from_this();
        root->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([page](ui::GestureRecognizer& recognizer) {
            if (auto alive = std::static_pointer_cast<CampaignBannerViewController>(page.lock()))
                alive->tapHanlde(&recognizer);
        }));
    }
    return {root};
}

} // namespace

void registerCampaignBannerViewControllerNib()
{
    if (!ui::Nib::exists("CampaignBannerViewController"))
        ui::Nib::registerBuilder("CampaignBannerViewController", build);
}
