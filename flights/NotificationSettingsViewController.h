#pragma once
// The push settings of tracked flights, slid in by the home screen: one switch for flight-status
// notices (changing every tracked flight's subscription first, then the stored flag and its notice)
// and one for the grace time sent with new subscriptions. Main thread only; made with
// std::make_shared. Each row reads the current setting when it is filled.

#include "core/MenuItemViewController.h"
#include "flights/NotificationSettingsCell.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

class NotificationSettingsViewController : public MenuItemViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate {
public:
    // The rows; a row's number is its setting type.
    enum SettingType { FlightStatusSetting = 0, GracePeriodSetting = 1 };

    // Its view comes from the interface file "NotificationSettingsViewController".
    NotificationSettingsViewController();

    void viewDidLoad() override;
    // Titles, the cell's interface file and the table's footer line.
    void configView();
    // Title and switch of the setting's row, as the setting stands now.
    void configForCell(NotificationSettingsCell& cell, int type);
    // The switch of a row turned: flight-status notices on or off, the grace time set or removed.
    void handleChangeSettingWithType(int type, bool isOn);
    void closeTouched();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return NotificationSettingsCell::Height; }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> topTitleLabel;
    std::shared_ptr<ui::Label> subTitleLabel;
    std::shared_ptr<ui::ImageView> seperatorImageView;

private:
    foundation::ScopedDelegation mTableDelegation;
};

// The builder of the interface file "NotificationSettingsViewController".
void registerNotificationSettingsViewNib();
