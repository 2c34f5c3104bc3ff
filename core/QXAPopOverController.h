#pragma once
// The program's popover controller: the platform's, kept below the tablet screens' top bar, which
// also closes itself (animated) and tells its delegate when the notice
// "QXAWillShowMapInLandscapeNotification" is posted, from any sender. Main thread only (post the
// notice there); it stops observing when freed.

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/PopoverController.h"

#include <memory>

class QXAPopOverController : public ui::PopoverController {
public:
    explicit QXAPopOverController(std::shared_ptr<ui::ViewController> contentViewController);

    static constexpr const char* WillShowMapInLandscapeNotification = "QXAWillShowMapInLandscapeNotification";

private:
    void willShowMapInLandscape();

    foundation::ObserverTokenRef m_mapObserver;
};
