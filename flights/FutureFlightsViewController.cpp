/*
 * Runs the entry screen: viewDidLoad fills in the texts, parks the date panel below the view and
 * restores the last direction. The day wheels write to m_date, which the date field merely
 * displays, and the two options un-choose each other and store the direction at once.
 * addFlightClick then joins number, day and direction, and shows one alert for whatever outcome
 * FutureFlightRules gives.
 */
#include "flights/FutureFlightsViewController.h"

#include "core/Utils.h"
#include "flights/FutureFlightRules.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using foundation::localizedString;

namespace {

constexpr double SlideDuration = 0.4;

} // namespace

FutureFlightsViewController::FutureFlightsViewController()
    : BaseViewController("FutureFlightsView")
{
    // The builder must be registered before the view is first loaded under the name given to the
    // base.
    registerFutureFlightsViewNib();
}

void FutureFlightsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui::View& root = *view();
    if (dateView) {
        if (Utils::isiOS7())
            dateView->setBackgroundColor(ui::Color::whiteColor());
        ui::Rect frame = dateView->frame();
        // The interface file places the panel for a 568-point screen; this moves it to just below
        // the view's actual height.
        frame.origin.y = root.bounds().height();
        dateView->setFrame(frame);
    }

    ui::View* title = root.viewWithTag(TitleTag);
    // The view with this tag may be either kind of label, so both are tried.
    if (auto* screenTitle = dynamic_cast<TitleLabel*>(title))
        screenTitle->setText(localizedString("future.flights.title"));
    else if (auto* label = dynamic_cast<ui::Label*>(title))
        label->setText(localizedString("future.flights.title"));
    if (auto* description = dynamic_cast<ui::Label*>(root.viewWithTag(DescriptionTag)))
        description->setText(localizedString("future.flights.description"));
    if (flightNumberTextField)
        flightNumberTextField->setPlaceholder(localizedString("future.flights.flightnumber"));
    if (dateTextField)
        dateTextField->setPlaceholder(localizedString("future.flights.date"));
    if (auto* add = dynamic_cast<ui::Button*>(root.viewWithTag(AddButtonTag)))
        add->setTitle(localizedString("future.flights.add"), ui::ControlStateNormal);
    if (titleLabel())
        titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 17.5));

    const bool departure = lastDirectionIsDeparture();
    if (fromSelectionView && toSelectionView) {
        if (fromSelectionView->titleLabel)
            fromSelectionView->titleLabel->setText(localizedString("future.flights.fromQxa"));
        if (toSelectionView->titleLabel)
            toSelectionView->titleLabel->setText(localizedString("future.flights.toQxa"));
        // setHighlight does not run the selection callback, so restoring the direction does not
        // store it again.
        fromSelectionView->setHighlight(departure);
        toSelectionView->setHighlight(!departure);
        // The options live as long as the screen's view; each un-chooses the other through it.
        auto* to = toSelectionView.get();
        auto* from = fromSelectionView.get();
        // Plain pointers, because shared ones would make the two options hold each other through
        // their callbacks and neither would be freed. The direction is stored on the tap, whether
        // or not a flight is added afterwards.
        fromSelectionView->setSelectionCallback([to](FutureFlightsSelectionView&) {
            to->setHighlight(false);
            storeLastDirection(true);
        });
        toSelectionView->setSelectionCallback([from](FutureFlightsSelectionView&) {
            from->setHighlight(false);
            storeLastDirection(false);
        });
    }
    if (datePicker)
        datePicker->setMinimumDate(foundation::Clock::now());
}

// --- Adding --------------------------------------------------------------------------------------

std::optional<std::string> FutureFlightsViewController::flightNumberFromText(std::string_view text)
{
    return FutureFlightRules::flightNumberFromText(text);
}

void FutureFlightsViewController::addFlightClick()
{
    if (flightNumberTextField)
        flightNumberTextField->resignFirstResponder();
    if (dateTextField)
        dateTextField->resignFirstResponder();

    // A missing field counts as empty text, which is no flight number, so the WrongNumber outcome
    // set below stands and nothing is stored.
    auto number = flightNumberFromText(flightNumberTextField ? flightNumberTextField->text() : std::string());
    FutureFlightRules::Outcome outcome = FutureFlightRules::Outcome::WrongNumber;
    if (number) {
        // Goes through setDate so that the date field shows the day being stored. The day then
        // stays chosen for further flights added on this screen.
        if (!m_date)
            setDate(foundation::Clock::now());
        // The from option alone decides: if it is missing or not chosen, the flight is stored as
        // an arrival.
        const bool departure = fromSelectionView && fromSelectionView->highlight();
        outcome = FutureFlightRules::addFlight(*m_date, *number, departure);
    }
    const FutureFlightRules::Alert alert = FutureFlightRules::alertFor(outcome);
    showAlert(alert.title, false, alert.message, 0, localizedString("ok"), std::nullopt);
}

void FutureFlightsViewController::closeClick()
{
    dismissViewController(true);
}

// --- Date ----------------------------------------------------------------------------------------

std::string FutureFlightsViewController::stringFromChosenDate(foundation::Date date) const
{
    return FutureFlightRules::stringFromChosenDate(date);
}

// The one place that changes m_date, which keeps the stored day and the text in the field the
// same.
void FutureFlightsViewController::setDate(foundation::Date date)
{
    m_date = date;
    if (dateTextField)
        dateTextField->setText(stringFromChosenDate(date));
}

// Runs when the wheels change. Opening and closing the panel without turning them leaves m_date as
// it was, possibly empty.
void FutureFlightsViewController::dateChanged()
{
    if (datePicker)
        setDate(datePicker->date());
}

// Slides the panel so that its top edge lies at the given height in the view; the other parts of
// the frame stay as they are.
void FutureFlightsViewController::moveDateView(double top)
{
    if (!dateView)
        return;
    // The animation holds the panel weakly: it does not keep it alive, and does nothing if it is
    // gone.
    std::weak_ptr<ui::View> panel = dateView;
    ui::Animation::animate(SlideDuration, 0, ui::AnimationCurve::EaseInOut, [panel, top] {
        if (auto view = panel.lock()) {
            ui::Rect frame = view->frame();
            frame.origin.y = top;
            view->setFrame(frame);
        }
    });
}

void FutureFlightsViewController::showDateViewClick()
{
    // The keyboard would otherwise cover the panel, which also rises from the bottom.
    if (flightNumberTextField)
        flightNumberTextField->resignFirstResponder();
    // On a 568-point view the top goes to 568 - 260 = 308.
    moveDateView(view()->bounds().height() - DateViewHeight);
}

void FutureFlightsViewController::hideDateViewClick()
{
    moveDateView(view()->bounds().height());
}

void FutureFlightsViewController::textFieldBeginEdit()
{
    // The counterpart of showDateViewClick: typing sends the panel away, so it and the keyboard
    // are not up together.
    hideDateViewClick();
}

void FutureFlightsViewController::textFieldReturn()
{
    if (flightNumberTextField)
        flightNumberTextField->resignFirstResponder();
}

// --- Direction -----------------------------------------------------------------------------------

bool FutureFlightsViewController::lastDirectionIsDeparture()
{
    foundation::Value stored = foundation::UserDefaults::standard().objectForKey(kLastDirectionSelectionKey);
    // With nothing stored yet, or an empty text, departure is the default. Both cases are settled
    // before boolValue, so the default does not depend on how it converts them.
    if (stored.isNull())
        return true;
    if (const std::string* text = stored.string(); text && text->empty())
        return true;
    return stored.boolValue();
}

void FutureFlightsViewController::storeLastDirection(bool departure)
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setObject(kLastDirectionSelectionKey, departure);
    // Asks for the choice to be written out now rather than at some later time.
    defaults.synchronize();
}
