#pragma once
// One tile of the phone home screen's menu: an icon over a caption on a tile background, with a
// count badge at its top right; a tap tells the delegate. Always loaded from the interface file
// "HomeMenuItem" (registerHomeMenuItemNib), the tile number in its tag. Main thread only.

#include "app/HomeMenuItemDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

class HomeMenuItem : public ui::Control {
public:
    using ui::Control::Control;

    // After the interface file is built: sends buttonClicked for touch-up-inside.
    void awakeFromNib();
    void buttonClicked();

    // The background follows the tile's highlight.
    void setHighlighted(bool highlighted) override;

    // Icon picture from iconName, caption text, the badge for the current count, caption colour.
    void update();
    // The badge count: below 1 hides the badge; otherwise the badge widens to the left for its text
    // (at least 25 points), keeping its right edge.
    void setNewItems(long newItems);
    long newItems() const { return mNewItems; }

    HomeMenuItemDelegate* delegate() const { return mDelegate; }
    void setDelegate(HomeMenuItemDelegate* delegate) { mDelegate = delegate; }
    const std::string& caption() const { return mCaption; }
    void setCaption(std::string caption) { mCaption = std::move(caption); }
    const std::string& iconName() const { return mIconName; }
    void setIconName(std::string iconName) { mIconName = std::move(iconName); }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::ImageView> imageIcon;
    std::shared_ptr<ui::Label> labelCaption;
    std::shared_ptr<ui::View> badgeView;
    std::shared_ptr<ui::ImageView> badgeImage;
    std::shared_ptr<ui::Label> badgeLabel;
    std::shared_ptr<ui::ImageView> backgrounImageView;

private:
    HomeMenuItemDelegate* mDelegate = nullptr;
    std::string mCaption;
    std::string mIconName;
    long mNewItems = 0;
};

// Registers the builder of the interface file "HomeMenuItem" (see HomeMenuItemNib.cpp).
void registerHomeMenuItemNib();
