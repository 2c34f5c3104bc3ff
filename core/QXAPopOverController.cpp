#include "core/QXAPopOverController.h"

#include "core/iPadPendingScreen.h"

QXAPopOverController::QXAPopOverController(std::shared_ptr<ui::ViewController> contentViewController)
    : ui::PopoverController(std::move(contentViewController))
{
    // Every tablet screen has its top bar under the status bar: the box stays below both.
    auto margins = popoverLayoutMargins();
    margins.top = iPadPendingScreen::StatusBarHeight + iPadPendingScreen::BarHeight + windowMargin;
    setPopoverLayoutMargins(margins);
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
