/*
 * Loads a tracked-flight row from its interface file and refills it for one flight at a time,
 * finding its labels by tag. buildCell stores the flight and edit flag, shows either the departure
 * or the arrival group, and picks a day-only layout for flights far ahead. A leading text is set
 * before the label that follows it is placed, because the position comes from the measured text
 * width. Layout passes then report the stored edit flag to the delegate, until the dealloc notice
 * clears that pointer.
 */
#include "flights/MyFlightsCell.h"

#include "core/CustomColor.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

using foundation::localizedString;

namespace {

// A flight this far ahead shows its day only: no gate, gate status or check-in yet.
constexpr int FarAheadType = 3;
// Labels start here in their group, and a label that follows another keeps this gap.
constexpr double LabelStart = 40;
// The start of 40 plus a gap of 3, so a leading text 50 wide puts its follower at 93.
constexpr double FollowStart = 43;

// Null when the tag is missing or belongs to another kind of view, so callers must check.
ui::Label* labelWithTag(ui::View& root, int tag)
{
    return dynamic_cast<ui::Label*>(root.viewWithTag(tag));
}

void hideTagged(ui::View& root, int tag, bool hidden)
{
    if (ui::View* view = root.viewWithTag(tag))
        view->setHidden(hidden);
}

// An empty optional clears the label, which keeps a reused row from showing the previous flight's
// text.
void setTagged(ui::View& root, int tag, std::optional<std::string> text)
{
    if (ui::Label* label = labelWithTag(root, tag))
        label->setText(text.value_or(std::string()));
}

void setX(ui::View& view, double x)
{
    ui::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void setY(ui::View& view, double y)
{
    ui::Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

// Measures the text and font the label has now, so both must be set before a position is taken
// from it.
double textWidth(const ui::Label& label)
{
    return ui::TextMeasure::lineWidth(label.text(), label.font());
}

// Puts `follower` right after the text of `leader`.
void placeAfter(ui::View& root, int leaderTag, int followerTag)
{
    ui::Label* leader = labelWithTag(root, leaderTag);
    ui::View* follower = root.viewWithTag(followerTag);
    if (leader && follower)
        setX(*follower, FollowStart + textWidth(*leader));
}

} // namespace

MyFlightsCell::MyFlightsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<MyFlightsCell> MyFlightsCell::loadFromNib(ui::Responder* owner)
{
    // Must come before the load; it skips a name that is already registered, so every load may
    // call it.
    registerMyFlightsCellNib();
    return std::dynamic_pointer_cast<MyFlightsCell>(ui::Nib::loadFirst("MyFlightsCell", owner));
}

void MyFlightsCell::awakeFromNib()
{
    mDeallocToken = foundation::NotificationCenter::defaultCenter().addObserver(
        ListDeallocNotification, nullptr, [this](const foundation::Notification&) { clearDelegate(); });
    // The builder calls this after giving the labels their grey, so mint wins. Tag 17 is an image
    // view there, so the label lookup skips it.
    for (int tag : {117, 17, 18, 23, 24, 33, 34, 28})
        if (ui::Label* label = labelWithTag(*this, tag))
            label->setTextColor(CustomColor::mintColor());
}

void MyFlightsCell::buildCell(const MyFlightRef& flight, bool isEditMode)
{
    mMyFlight = flight;
    mEditing = isEditMode;
    hideTagged(*this, BackgroundTag, false);
    if (buttonDelete)
        buttonDelete->setHidden(true);
    // Without a flight the labels keep what they showed before; the stored flight and edit flag
    // are already replaced.
    if (!flight)
        return;

    const bool departure = flight->isDeparture();
    hideTagged(*this, DepartureGroupTag, !departure);
    hideTagged(*this, ArrivalGroupTag, departure);
    if (auto* symbol = dynamic_cast<ui::ImageView*>(viewWithTag(SymbolTag)))
        symbol->setImage(ui::Image::imageNamed(departure ? "departure_symbol_iPhone" : "arrival_symbol_iPhone"));

    setTagged(*this, StatusTag, {});
    const auto scheduled = flight->schedule_time();
    // A flight without a scheduled time counts as type 1, so it gets the near layout with an empty
    // time.
    const int type = scheduled ? Utils::getFlightType(*scheduled) : 1;
    const bool farAhead = type == FarAheadType;

    ui::View* departureGroup = viewWithTag(DepartureGroupTag);
    // Undoes the 9-point shift that a far-ahead departure may have left on this reused row.
    if (departureGroup)
        setY(*departureGroup, 0);
    hideTagged(*this, GateStatusTag, farAhead);
    hideTagged(*this, FutureMarkTag, !farAhead);
    hideTagged(*this, GateTag, farAhead);
    if (farAhead) {
        if (departure && departureGroup)
            setY(*departureGroup, 9);
    } else {
        setTagged(*this, GateStatusTag, "-");
        setTagged(*this, GateTag, {});
    }

    const int airlineTag = departure ? DepartureAirlineTag : ArrivalAirlineTag;
    const int flightTag = departure ? DepartureFlightTag : ArrivalFlightTag;
    const int headingTag = departure ? DepartureHeadingTag : ArrivalHeadingTag;
    const int timeTag = departure ? DepartureTimeTag : ArrivalTimeTag;
    setTagged(*this, airlineTag, flight->formatedAirline());
    setTagged(*this, departure ? DepartureAirportTag : ArrivalAirportTag, flight->formatedAirport());
    setTagged(*this, flightTag, flight->flight_id());
    // The airline label takes the width of its text and the flight number follows: width 50 gives
    // x 93, while an empty airline gives 40, the plain start without a gap.
    if (ui::Label* airline = labelWithTag(*this, airlineTag)) {
        const double width = textWidth(*airline);
        ui::Rect frame = airline->frame();
        frame.size.width = width;
        airline->setFrame(frame);
        if (ui::View* number = viewWithTag(flightTag))
            setX(*number, width == 0 ? LabelStart : FollowStart + width);
    }

    setTagged(*this, headingTag, localizedString(departure ? "myflight.departure" : "myflight.arrival"));

    if (departure) {
        hideTagged(*this, CheckInTitleTag, farAhead);
        hideTagged(*this, CheckInTag, farAhead);
        if (!farAhead) {
            setTagged(*this, CheckInTitleTag, localizedString("myflight.check-in"));
            setTagged(*this, CheckInTag, flight->check_in());
            // An empty check-in also hides its title, so the heading never stands alone.
            hideTagged(*this, CheckInTitleTag, flight->check_in().empty());
            placeAfter(*this, CheckInTitleTag, CheckInTag);
        }
    }

    // Relies on the heading set above, since the localized word decides where the time starts.
    placeAfter(*this, headingTag, timeTag);
    if (scheduled)
        setTagged(*this, timeTag, farAhead ? Utils::dateFriendlyFormatter().string(*scheduled)
                                         : Utils::timeAndDateFormatter().string(*scheduled));
    else
        setTagged(*this, timeTag, {});

    setTagged(*this, StatusTag, flight->formatedStatus());
    setTagged(*this, GateStatusTag, flight->formatedGateStatus());
    // A departure's gate is only worth showing in the last two hours: it may still change before.
    const bool gateKnown = !departure || (scheduled && Utils::twoHoursOrLessBetweenNowAndDate(*scheduled));
    // Arrivals pass at any time; a departure without a scheduled time fails, so its gate stays
    // blank.
    setTagged(*this, GateTag, gateKnown ? flight->formatedGate() : std::nullopt);
    if (farAhead) {
        hideTagged(*this, GateStatusTag, true);
        hideTagged(*this, GateTag, true);
    }

    // This asks the flight itself, not the farAhead flag that drives the layout above.
    if (weatherItemView)
        weatherItemView->setAirport(flight->isFutureFlight() ? std::string() : flight->airport());
}

void MyFlightsCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // Sends the flag of the last buildCell, which can differ from the table's current editing
    // state.
    if (mDelegate)
        mDelegate->setEditSelected(mEditing);
    styleDeleteConfirmation();
}

void MyFlightsCell::setEditing(bool editing, bool animated)
{
    // Leaves mEditing alone, so isEditMode changes only when the row is built again.
    ui::TableViewCell::setEditing(editing, animated);
    styleDeleteConfirmation();
}

void MyFlightsCell::styleDeleteConfirmation()
{
    // The button can be absent, so both setEditing and each layout pass try again.
    if (ui::Button* button = deleteConfirmationButton())
        button->setBackgroundImage(ui::Image::imageNamed("purpleBackground.png"), ui::ControlStateNormal);
}
