#include "core/QXAPopOverController.h"

QXAPopOverController::QXAPopOverController(std::shared_ptr<ui::ViewController> contentViewController)
    : ui::PopoverController(std::move(contentViewController))
{
    m_mapObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        WillShowMapInLandscapeNotification, nullptr,
        [this](const foundation::Notification&) { willShowMapInLandscape(); });
}

void QXAPopOverController::willShowMapInLandscape()
{
    dismissPopoverAnimated(true);
    // The delegate may free this controller; nothing runs here after it.
    if (auto* listener = delegate())
        listener->popoverControllerDidDismissPopover(this);
}
