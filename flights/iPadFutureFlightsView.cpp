/*
 * Once the outlets are connected, awakeFromNib fills in the localized texts, the picker's earliest
 * date and the direction switch, then fades the panel in from transparent. Labels, fields, buttons
 * and the date area are tested before use, so a missing one loses its own part and the rest still
 * works. The chosen day is kept in m_date; the date field merely displays it and is not parsed
 * back.
 */
#include "flights/iPadFutureFlightsView.h"

#include "core/TextFieldBackground.h"
#include "core/Utils.h"
#include "flights/FutureFlightRules.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

using foundation::localizedString;

namespace {

std::string upperCase(const std::string& text)
{
    // Unicode case mapping handles accented letters and may lengthen the text, as ß becomes SS.
    // The root locale keeps the result independent of the device language: i gives I, not the
    // Turkish dotted capital.
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

} // namespace

iPadFutureFlightsView::iPadFutureFlightsView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

void iPadFutureFlightsView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    setAlpha(0);
    if (datePicker) {
        if (Utils::isiOS7())
            datePicker->setBackgroundColor(ui::Color::whiteColor());
        datePicker->setMinimumDate(foundation::Clock::now());
    }

    if (labelTitle)
        labelTitle->setText(localizedString("future.flights.title"));
    if (labelCaption)
        labelCaption->setText(localizedString("future.flights.description"));
    if (editNumber) {
        editNumber->setPlaceholder(localizedString("future.flights.flightnumber"));
        TextFieldBackground::addBackground(*editNumber);
    }
    if (editDate) {
        editDate->setPlaceholder(localizedString("future.flights.date"));
        TextFieldBackground::addBackground(*editDate);
    }
    if (buttonAdd)
        buttonAdd->setTitle(localizedString("future.flights.add"), ui::ControlStateNormal);
    if (buttonDone)
        buttonDone->setTitle(upperCase(localizedString("done")), ui::ControlStateNormal);
    makeSwitch();

    // Held weakly so that the fade does not keep a discarded panel alive. A shared_ptr must
    // already own the panel here, or the lock fails and it stays transparent.
    std::weak_ptr<ui::View> panel = weak_from_this();
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [panel] {
        if (auto shown = panel.lock())
            shown->setAlpha(1);
    });
}

void iPadFutureFlightsView::makeSwitch()
{
    switchDestination = iPadSwitch::switchInView(
        viewSwitch.get(), nullptr,
        {localizedString("future.flights.fromQxa"), localizedString("future.flights.toQxa")});
    // Without a switch, isDeparture answers true and the flight counts as leaving the home
    // airport.
    if (!switchDestination)
        return;
    const char* pictures[] = {"IconDepartureSmall", "IconArrivalSmall"};
    // The second bound keeps i inside pictures should the switch have more than two buttons.
    for (std::size_t i = 0; i < switchDestination->buttons().size() && i < 2; ++i) {
        ui::Button& button = *switchDestination->buttons()[i];
        button.titleLabel()->setFont(ui::Font::fontWithName("HelveticaNeue-Bold", 13.5));
        button.setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        button.setContentEdgeInsets({0, 14, 0, 0});
        button.setImageEdgeInsets({0, -6, 0, 0});
        button.setImage(ui::Image::imageNamed(pictures[i]), ui::ControlStateNormal);
    }
}

void iPadFutureFlightsView::showDatePicker(bool show)
{
    if (!viewDate || isDatePickerShown() == show)
        return;
    viewDate->setHidden(!show);
}

void iPadFutureFlightsView::setDate(foundation::Date date)
{
    m_date = date;
    if (editDate)
        editDate->setText(FutureFlightRules::stringFromChosenDate(date));
}
