#include "flights/NotificationSettingsViewController.h"

NotificationSettingsViewController::NotificationSettingsViewController()
    : PendingScreen("NotificationSettingsViewController", "notification.settings.title")
{
}
