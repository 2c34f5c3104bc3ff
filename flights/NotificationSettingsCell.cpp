/*
 * Passes a turn of the row's switch, with its new state, to the callback.
 */
#include "flights/NotificationSettingsCell.h"

NotificationSettingsCell::NotificationSettingsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier())
{
}

void NotificationSettingsCell::settingChanged()
{
    if (m_selectCallback && toggleSwitch)
        m_selectCallback(*this, toggleSwitch->isOn());
}
