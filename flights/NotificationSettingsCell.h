#pragma once
// One row of the push settings: a title and a switch; turning the switch tells the row's callback.
// Main thread only; made by the interface file "NotificationSettingsCell" through the table's
// reuse pool.

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class NotificationSettingsCell : public ui::TableViewCell {
public:
    using SelectCallback = std::function<void(NotificationSettingsCell& cell, bool isOn)>;

    static std::string reuseIdentifier() { return "kNotificationSettingsCell"; }
    static constexpr double Height = 50;

    NotificationSettingsCell();

    // The switch's value-changed action: calls the callback, when one is set.
    void settingChanged();

    const SelectCallback& selectCallback() const { return m_selectCallback; }
    void setSelectCallback(SelectCallback callback) { m_selectCallback = std::move(callback); }

    // Outlets (connected by the interface file).
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Switch> toggleSwitch;

private:
    SelectCallback m_selectCallback;
};

// The builder of the interface file "NotificationSettingsCell" (see NotificationSettingsCellNib.cpp).
void registerNotificationSettingsCellNib();
