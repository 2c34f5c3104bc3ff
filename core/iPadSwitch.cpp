/*
 * Lays buttons in a row over a parent view and moves a single selection among them. A button's tag
 * is its index in m_buttons, and this links a tap to a selection: buttonPressed passes the tag to
 * setSelected, which updates both buttons and tells the delegate. Code that restyles the buttons
 * must leave the tags alone.
 */
#include "core/iPadSwitch.h"

#include <cmath>

std::unique_ptr<iPadSwitch> iPadSwitch::switchInView(ui::View* viewParent, iPadSwitchDelegate* withDelegate,
                                                     const std::vector<std::string>& withTitles)
{
    if (!viewParent || withTitles.size() < 2)
        return nullptr;
    return std::make_unique<iPadSwitch>(viewParent, withTitles, withDelegate);
}

iPadSwitch::iPadSwitch(ui::View* viewParent, const std::vector<std::string>& withButtonTitles,
                       iPadSwitchDelegate* withDelegate)
    : m_viewParent(viewParent)
    , m_delegate(withDelegate)
{
    if (!viewParent || withButtonTitles.empty())
        return;
    const ui::Rect area = viewParent->frame();
    const double count = static_cast<double>(withButtonTitles.size());
    // Rounded down to whole points: an area 320 wide with three titles gives 106.67 - 2, cut to
    // 104, so the buttons start at 0, 106 and 212 and the last ends at 316.
    const double width = std::trunc(area.width() / count - Gap);
    auto purple = ui::Image::imageNamed("purpleBackground");
    auto selectedBackground = ui::Image::imageNamed("selectedItemBackground");
    for (std::size_t i = 0; i < withButtonTitles.size(); ++i) {
        auto button = std::make_shared<ui::Button>(
            ui::Rect{static_cast<double>(i) * (width + Gap), 0, width, area.height()}, ui::ButtonType::Custom);
        button->setAdjustsImageWhenHighlighted(false);
        button->titleLabel()->setFont(ui::Font::fontWithName("Arial-BoldMT", 14));
        button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
        button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
        button->setTitle(withButtonTitles[i], ui::ControlStateNormal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        button->setBackgroundImage(purple, ui::ControlStateNormal);
        button->setBackgroundImage(selectedBackground, ui::ControlStateSelected);
        button->setBackgroundImage(selectedBackground, ui::ControlStateHighlighted);
        button->setBackgroundImage(selectedBackground, ui::ControlStateSelected | ui::ControlStateHighlighted);
        button->setTag(static_cast<int>(i));
        m_buttonTargets.push_back(ui::Control::addScopedTarget(
            button, this, [this](ui::Control& sender) { buttonPressed(sender); }, ui::ControlEventTouchUpInside));
        viewParent->addSubview(button);
        m_buttons.push_back(std::move(button));
    }
    for (const auto& button : m_buttons)
        if (button->tag() == m_selected)
            button->setSelected(true);
}

void iPadSwitch::setSelected(int index)
{
    // With no buttons every index is refused here, so m_selected is never used on an empty list.
    if (index < 0 || static_cast<std::size_t>(index) >= m_buttons.size())
        return;
    // Deselecting first matters when both indexes are the same: the button ends up selected, not
    // cleared.
    m_buttons[static_cast<std::size_t>(m_selected)]->setSelected(false);
    m_buttons[static_cast<std::size_t>(index)]->setSelected(true);
    m_selected = index;
    if (m_delegate)
        m_delegate->switchChanged(this);
}

void iPadSwitch::buttonPressed(ui::Control& sender)
{
    // A tap on the selected button stops here, while setSelected() from code tells the delegate
    // even then.
    if (sender.tag() != m_selected)
        setSelected(sender.tag());
}
