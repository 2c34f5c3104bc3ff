#pragma once
// One tab of the tablet's own tab bar: an icon and a title over a background shown while the tab
// is selected, and a badge that grows with its text. Loaded from the interface file
// "CustomTabBarItem" (registerCustomTabBarItemNib), which connects the outlets and then calls
// awakeFromNib. Main thread only.

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

class CustomTabBarItem : public ui::Control {
public:
    using ui::Control::Control;

    // The badge picture made stretchable; badge picture and text hidden.
    void awakeFromNib();

    // Shows the selected background only while selected.
    void setSelected(bool selected) override;

    // The same text again changes nothing; an empty text hides the badge. Otherwise the badge
    // shows the text, as wide as it plus BadgePadding (at least BadgeMinimumWidth), with its right
    // edge BadgeRightInset inside the item's.
    void setBadge(const std::string& badge);
    const std::string& badge() const { return m_badge; }

    // Outlets.
    const std::shared_ptr<ui::ImageView>& selectedBackground() const { return m_selectedBackground; }
    void setSelectedBackground(std::shared_ptr<ui::ImageView> view) { m_selectedBackground = std::move(view); }
    const std::shared_ptr<ui::ImageView>& iconImageView() const { return m_iconImageView; }
    void setIconImageView(std::shared_ptr<ui::ImageView> view) { m_iconImageView = std::move(view); }
    const std::shared_ptr<ui::ImageView>& badgeImageView() const { return m_badgeImageView; }
    void setBadgeImageView(std::shared_ptr<ui::ImageView> view) { m_badgeImageView = std::move(view); }
    const std::shared_ptr<ui::Label>& titleString() const { return m_titleString; }
    void setTitleString(std::shared_ptr<ui::Label> label) { m_titleString = std::move(label); }
    const std::shared_ptr<ui::Label>& badgeLabel() const { return m_badgeLabel; }
    void setBadgeLabel(std::shared_ptr<ui::Label> label) { m_badgeLabel = std::move(label); }
    const std::shared_ptr<ui::View>& badgeView() const { return m_badgeView; }
    void setBadgeView(std::shared_ptr<ui::View> view) { m_badgeView = std::move(view); }

    static constexpr double BadgePadding = 12;
    static constexpr double BadgeMinimumWidth = 25;
    static constexpr double BadgeRightInset = 6;

private:
    void setBadgeShown(bool shown);

    std::shared_ptr<ui::ImageView> m_selectedBackground;
    std::shared_ptr<ui::ImageView> m_iconImageView;
    std::shared_ptr<ui::ImageView> m_badgeImageView;
    std::shared_ptr<ui::Label> m_titleString;
    std::shared_ptr<ui::Label> m_badgeLabel;
    std::shared_ptr<ui::View> m_badgeView;
    std::string m_badge;
};

// Registers the interface file "CustomTabBarItem" (once; later calls do nothing).
void registerCustomTabBarItemNib();
