/*
 * Turns the panel's control events into actions: it checks the typed number, stores the flight
 * through FutureFlightRules and reports the outcome to the delegate. A refusal leaves the panel
 * open for another try, while a success leads into the same fade-out as the close button. The
 * delegate hears of the closing only after that fade, so the controller must stay owned until
 * then. m_closing is not reset, so a controller closes once.
 */
#include "flights/iPadFutureFlightsViewController.h"

#include "flights/FutureFlightRules.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Animation.h"

iPadFutureFlightsViewController::iPadFutureFlightsViewController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
    // Done on every construction, which is harmless because a builder already registered under the
    // name is kept.
    registeriPadFutureFlightsViewNib();
}

void iPadFutureFlightsViewController::viewDidLoad()
{
    iPadBaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clearColor());
}

// --- Adding --------------------------------------------------------------------------------------

void iPadFutureFlightsViewController::buttonAddClick()
{
    iPadFutureFlightsView* panel = viewFutureFlights.get();
    if (!panel)
        return;
    // A missing number field is read as empty text, so it goes through the same check as one left
    // blank.
    auto number = FutureFlightRules::flightNumberFromText(panel->editNumber ? panel->editNumber->text() : std::string());
    if (!number) {
        const auto alert = FutureFlightRules::alertFor(FutureFlightRules::Outcome::WrongNumber);
        tellAlert(alert.title, alert.message);
        return;
    }
    // Going through setDate also shows the day in the field, and it stays chosen if the flight is
    // then refused. A wrong number returns earlier and leaves the date untouched.
    if (!panel->date())
        panel->setDate(foundation::Clock::now());
    const auto outcome = FutureFlightRules::addFlight(*panel->date(), *number, panel->isDeparture());
    if (outcome != FutureFlightRules::Outcome::Added) {
        const auto alert = FutureFlightRules::alertFor(outcome);
        tellAlert(alert.title, alert.message);
        return;
    }
    // The delegate is told before the fade starts, while the panel is still on screen. It must not
    // free the controller in this call, since closing still uses it.
    if (m_delegate)
        m_delegate->futureFlightAddedInView(panel);
    actionButtonCloseClick();
}

void iPadFutureFlightsViewController::tellAlert(const std::string& title, const std::string& message)
{
    if (m_delegate)
        m_delegate->futureFlightView(viewFutureFlights.get(), title, message);
}

// --- Date area -----------------------------------------------------------------------------------

void iPadFutureFlightsViewController::buttonDatePressed()
{
    if (!viewFutureFlights)
        return;
    // Puts the keyboard away before the date area opens; textFieldBeginEdit does the reverse, so
    // the two do not compete for the screen.
    if (viewFutureFlights->editNumber)
        viewFutureFlights->editNumber->resignFirstResponder();
    viewFutureFlights->showDatePicker(true);
}

void iPadFutureFlightsViewController::datePickerDismissed()
{
    if (viewFutureFlights)
        viewFutureFlights->showDatePicker(false);
}

void iPadFutureFlightsViewController::dateSelected()
{
    // Runs at each change of the wheels, so the day is already stored when the done button merely
    // hides the area.
    if (viewFutureFlights && viewFutureFlights->datePicker)
        viewFutureFlights->setDate(viewFutureFlights->datePicker->date());
}

void iPadFutureFlightsViewController::textFieldBeginEdit()
{
    datePickerDismissed();
}

void iPadFutureFlightsViewController::textFieldReturn()
{
    if (viewFutureFlights && viewFutureFlights->editNumber)
        viewFutureFlights->editNumber->resignFirstResponder();
}

// --- Showing and closing -------------------------------------------------------------------------

void iPadFutureFlightsViewController::showView()
{
    std::weak_ptr<ui::View> shown = view();
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [shown] {
        if (auto root = shown.lock())
            root->setAlpha(1);
    });
}

void iPadFutureFlightsViewController::actionButtonCloseClick()
{
    hideView();
}

void iPadFutureFlightsViewController::hideView()
{
    // A second close (the add button and a touch outside the box) would tell the delegate twice.
    if (m_closing)
        return;
    m_closing = true;
    std::weak_ptr<ui::View> shown = view();
    // If the controller is freed during the fade, the lock fails and the delegate is not called.
    // Otherwise the locked pointer keeps the controller alive until closeDelegateEventRise
    // returns, even if the delegate drops the last other reference.
    std::weak_ptr<ui::ViewController> self = weak_from_this();
    ui::Animation::animate(
        FadeDuration, 0, ui::AnimationCurve::EaseIn,
        [shown] {
            if (auto root = shown.lock())
                root->setAlpha(0);
        },
        [self](bool) {
            if (auto alive = self.lock())
                static_cast<iPadFutureFlightsViewController&>(*alive).closeDelegateEventRise();
        });
}

void iPadFutureFlightsViewController::closeDelegateEventRise()
{
    if (viewFutureFlights)
        viewFutureFlights->removeFromSuperview();
    // Must stay the last step: a direct caller without its own reference may find the controller
    // freed after this call.
    if (m_delegate)
        m_delegate->futureFlightViewClosing(this);
}
