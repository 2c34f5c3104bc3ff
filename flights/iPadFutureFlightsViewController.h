#pragma once
// The controller of the tablet's future-flight panel: checks and stores the flight the traveller
// enters and tells its delegate how it went and when the panel closes. Main thread only; the
// tablet flight screen makes it with std::make_shared and keeps it until the panel closes.

#include "core/iPadBaseViewController.h"
#include "flights/iPadFutureFlightsDelegate.h"

#include <string>

class iPadFutureFlightsViewController : public iPadBaseViewController {
public:
    explicit iPadFutureFlightsViewController(std::string nibName = "iPadFutureFlightsView");

    // Not owned.
    iPadFutureFlightsDelegate* delegate() const { return m_delegate; }
    void setDelegate(iPadFutureFlightsDelegate* delegate) { m_delegate = delegate; }

private:
    iPadFutureFlightsDelegate* m_delegate = nullptr;
};
