#pragma once
// The controller of the tablet's future-flight panel: checks and stores the flight the traveller
// enters and tells its delegate how it went and when the panel closes. Main thread only; the
// tablet flight screen makes it with std::make_shared, adds its view and keeps it until the
// delegate hears futureFlightViewClosing, where the opener may let go of it.

#include "core/iPadBaseViewController.h"
#include "flights/iPadFutureFlightsDelegate.h"
#include "flights/iPadFutureFlightsView.h"

#include <memory>
#include <string>

class iPadFutureFlightsViewController : public iPadBaseViewController {
public:
    static constexpr double FadeDuration = 0.4;

    explicit iPadFutureFlightsViewController(std::string nibName = "iPadFutureFlightsView");

    // The controller's view is the panel, over a clear screen.
    void viewDidLoad() override;

    // --- Actions ---
    // Checks the number, takes now when no day was chosen and stores the flight: added, the
    // delegate hears it and the panel closes; refused, the delegate shows why and it stays.
    void buttonAddClick();
    void actionButtonCloseClick();
    void buttonDatePressed();
    void datePickerDismissed();
    void dateSelected();
    void textFieldBeginEdit();
    void textFieldReturn();

    // Fades the view in over 0.4 s.
    void showView();
    // Fades the view out over 0.4 s, then closeDelegateEventRise.
    void hideView();
    // Takes the panel away and tells the delegate, which may free the controller.
    void closeDelegateEventRise();

    // Not owned.
    iPadFutureFlightsDelegate* delegate() const { return m_delegate; }
    void setDelegate(iPadFutureFlightsDelegate* delegate) { m_delegate = delegate; }

    // Outlet, connected by the interface file: the controller's view itself.
    std::shared_ptr<iPadFutureFlightsView> viewFutureFlights;

private:
    void tellAlert(const std::string& title, const std::string& message);

    iPadFutureFlightsDelegate* m_delegate = nullptr;
    bool m_closing = false;
};
