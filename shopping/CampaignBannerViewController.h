#pragma once
// One page of a campaign banner carousel (interface file "CampaignBannerViewController"): a picture
// filling the page, and a tap on it handed to the owner's callback. Main thread only; make it with
// std::make_shared. The page holds its picture view weakly (its view owns it).

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class GestureRecognizer;
}

class CampaignBannerViewController : public ui::ViewController {
public:
    using Callback = std::function<void(CampaignBannerViewController*)>;

    // The owners pass "CampaignBannerViewController".
    explicit CampaignBannerViewController(std::string nibName);

    // The position of the page's campaign in the owner's list.
    long index() const { return mIndex; }
    void setIndex(long index) { mIndex = index; }
    // Outlet: valid once the view is loaded; the owner loads the banner picture into it.
    std::shared_ptr<ui::ImageView> imageView() const { return mImageView.lock(); }
    void setImageView(const std::shared_ptr<ui::ImageView>& imageView) { mImageView = imageView; }
    const Callback& callback() const { return mCallback; }
    void setCallback(Callback callback) { mCallback = std::move(callback); }

    // Action of the page's tap: the callback with this page, when one is set.
    void tapHanlde(ui::GestureRecognizer* sender);

private:
    long mIndex = 0;
    std::weak_ptr<ui::ImageView> mImageView;
    Callback mCallback;
};
