/*
 * Drives a two-row table of switches backed by the shared NotificationManager. Once the view has
 * loaded, configView sets the texts, registers the cell and connects the table to this object.
 * Filling a row reads the manager's state through configForCell and gives the cell a callback that
 * carries the row number. Turning the switch sends that number to handleChangeSettingWithType,
 * which writes to the manager, so no copy of a setting is kept here.
 */
#include "flights/NotificationSettingsViewController.h"

#include "flights/NotificationManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"

using foundation::localizedString;

NotificationSettingsViewController::NotificationSettingsViewController()
    : MenuItemViewController("NotificationSettingsViewController")
{
    // The view and its cells are looked up by interface-file name, so both builders have to be
    // registered before either is loaded.
    registerNotificationSettingsViewNib();
    registerNotificationSettingsCellNib();
}

void NotificationSettingsViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    configView();
}

void NotificationSettingsViewController::configView()
{
    if (titleLabel()) {
        titleLabel()->setText(localizedString("notification.settings.title"));
        titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 17.5));
    }
    if (topTitleLabel)
        topTitleLabel->setText(localizedString("notification.settings.myflight"));
    if (subTitleLabel)
        subTitleLabel->setText(localizedString("notification.settings.subtitlemyflight"));
    // A missing label above costs only its text, but nothing below can work without the table.
    if (!tableView)
        return;
    // If the interface file yields no view, or one of another type, a plainly constructed cell
    // takes its place.
    tableView->registerCell(NotificationSettingsCell::reuseIdentifier(), [] {
        auto cell = std::dynamic_pointer_cast<NotificationSettingsCell>(ui::Nib::loadFirst("NotificationSettingsCell", nullptr));
        return cell ? cell : std::make_shared<NotificationSettingsCell>();
    });
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, tableView->bounds().width(), 0.5});
    footer->setBackgroundColor(ui::Color::lightGrayColor());
    tableView->setTableFooterView(footer);
    // Connected last, so the table cannot ask this object for rows before the cell type is
    // registered.
    mTableDelegation = foundation::ScopedDelegation(tableView, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
}

int NotificationSettingsViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Row numbers double as SettingType values 0 and 1, so a further setting needs an enum value,
    // a larger count here and a case in both switches below.
    return 2;
}

std::shared_ptr<ui::TableViewCell> NotificationSettingsViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<NotificationSettingsCell>(NotificationSettingsCell::reuseIdentifier());
    if (!cell)
        return std::make_shared<ui::TableViewCell>();
    const int type = indexPath.row;
    configForCell(*cell, type);
    // The screen owns the table, which holds its cells and their callbacks; a strong pointer here
    // would close that circle and keep the screen alive. A callback that outlives the screen finds
    // the pointer empty and does nothing.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    cell->setSelectCallback([weak, type](NotificationSettingsCell&, bool isOn) {
        if (auto screen = std::dynamic_pointer_cast<NotificationSettingsViewController>(weak.lock()))
            screen->handleChangeSettingWithType(type, isOn);
    });
    return cell;
}

void NotificationSettingsViewController::configForCell(NotificationSettingsCell& cell, int type)
{
    NotificationManager& manager = NotificationManager::sharedNotificationManager();
    switch (type) {
    case FlightStatusSetting:
        cell.titleLabel->setText(localizedString("notification.settings.flightstatus"));
        cell.toggleSwitch->setOn(manager.isPushesOn());
        break;
    case GracePeriodSetting:
        cell.titleLabel->setText(localizedString("notification.settings.graceperiod"));
        // The switch shows only whether a grace period is set, not how long it is.
        cell.toggleSwitch->setOn(manager.gracePeriod().has_value());
        break;
    default:
        break;
    }
}

void NotificationSettingsViewController::handleChangeSettingWithType(int type, bool isOn)
{
    NotificationManager& manager = NotificationManager::sharedNotificationManager();
    switch (type) {
    case FlightStatusSetting:
        // Every flight's subscription changes before the flag and its notice.
        if (isOn)
            manager.addNotificationsForAllMyFlight();
        else
            manager.removeNotificationsForAllMyFlights();
        manager.setPushStatus(isOn);
        break;
    case GracePeriodSetting:
        // Turning this on passes the default length, whatever length was set before it was turned
        // off.
        if (isOn)
            manager.addGracePeriod(NotificationManager::defaultGracePeriodTime());
        else
            manager.removeGracePeriod();
        break;
    default:
        break;
    }
}

void NotificationSettingsViewController::closeTouched()
{
    dismissController();
}
