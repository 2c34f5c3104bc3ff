/*
 * Keeps a tab's background and badge in step with its selection and badge text. awakeFromNib sets
 * the starting look once the outlets are connected, and setSelected and setBadge update it from
 * there. Outlets left unconnected are skipped.
 */
#include "core/CustomTabBarItem.h"

#include "platform/ui/TextMeasure.h"

#include <algorithm>

void CustomTabBarItem::awakeFromNib()
{
    if (m_badgeImageView) {
        auto badge = ui::Image::imageNamed("BadgeIcon");
        m_badgeImageView->setImage(badge ? badge->resizableImageWithCapInsets({12, 12, 12, 12}) : nullptr);
    }
    setBadgeShown(false);
    if (m_selectedBackground)
        m_selectedBackground->setHidden(!isSelected());
}

void CustomTabBarItem::setSelected(bool selected)
{
    ui::Control::setSelected(selected);
    if (m_selectedBackground)
        m_selectedBackground->setHidden(!selected);
}

void CustomTabBarItem::setBadge(const std::string& badge)
{
    // The badge starts out empty, so a first empty text returns here and relies on awakeFromNib
    // having hidden the badge.
    if (badge == m_badge)
        return;
    m_badge = badge;
    if (m_badgeLabel)
        m_badgeLabel->setText(m_badge);
    if (m_badge.empty()) {
        setBadgeShown(false);
        return;
    }
    setBadgeShown(true);
    if (!m_badgeView || !m_badgeLabel)
        return;
    const double textWidth = ui::TextMeasure::sizeWithFont(m_badge, m_badgeLabel->font()).width;
    // Text 20 wide gives 20 + 12 = 32, and in an item 100 wide x = 100 - 6 - 32 = 62. Text 10 wide
    // gives 22, raised to 25.
    const double width = std::max(BadgeMinimumWidth, textWidth + BadgePadding);
    const ui::Rect frame = m_badgeView->frame();
    m_badgeView->setFrame({bounds().width() - BadgeRightInset - width, frame.y(), width, frame.height()});
}

void CustomTabBarItem::setBadgeShown(bool shown)
{
    if (m_badgeImageView)
        m_badgeImageView->setHidden(!shown);
    if (m_badgeLabel)
        m_badgeLabel->setHidden(!shown);
}
