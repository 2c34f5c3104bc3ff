/*
 * Shows one flight in a table row and lets the user edit its reference. setMyFlight writes the
 * texts, moves some labels behind their measured neighbours and hands the reference to
 * showReference, which picks between the value and the add button. Both reference buttons open an
 * alert owned by _alertView; its dismissal arrives in didDismissWithButtonIndex, which shows,
 * stores and saves the text. awakeFromNib has to run before the first flight is set, because it
 * finds the symbol view and positions the reference line.
 */
#include "flights/iPadMyFlightCell.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasure.h"

using foundation::localizedString;

namespace {

// A flight this far ahead shows its day only.
constexpr int FarAheadType = 3;
// Gaps after a text that another label follows.
constexpr double FollowGap = 3;
constexpr double ReferenceGap = 5;
constexpr double AddButtonPadding = 20;
constexpr int CancelButton = 0;
constexpr int OkButton = 1;

double textWidth(const ui::Label& label)
{
    return ui::TextMeasure::lineWidth(label.text(), label.font());
}

// Origin and height stay as they are. placeAfter builds on this width, so a leading label is
// fitted before its follower is placed, and its font has to be set by then because the text is
// measured in it.
void fitWidth(ui::Label& label)
{
    ui::Rect frame = label.frame();
    frame.size.width = textWidth(label);
    label.setFrame(frame);
}

void setX(ui::View& view, double x)
{
    ui::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

// `follower` starts `gap` points after the right edge of `leader`.
void placeAfter(const ui::View& leader, ui::View& follower, double gap)
{
    // A leader at x 88 fitted to 60 points ends at 148, so with a gap of 3 the follower starts at
    // 151.
    setX(follower, leader.frame().maxX() + gap);
}

void saveOnMainThread()
{
    foundation::dispatchMainSync([] { StorageManager::sharedStorageManager().saveContext(); });
}

} // namespace

iPadMyFlightCell::iPadMyFlightCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

iPadMyFlightCell::~iPadMyFlightCell()
{
    // Detached first: the dismissal must not call back into a cell that is going.
    if (auto alert = std::move(_alertView)) {
        alert->setDelegate(nullptr);
        alert->dismissWithClickedButtonIndex(CancelButton, true);
    }
}

std::shared_ptr<iPadMyFlightCell> iPadMyFlightCell::loadFromNib(ui::Responder* owner)
{
    registeriPadMyFlightCellNib();
    return std::dynamic_pointer_cast<iPadMyFlightCell>(ui::Nib::loadFirst("iPadMyFlightCell", owner));
}

void iPadMyFlightCell::awakeFromNib()
{
    // The list has not yet put row numbers on the buttons at this point, so those of row 40 cannot
    // be found in place of the symbol.
    mSymbolImageView = dynamic_cast<ui::ImageView*>(viewWithTag(SymbolTag));
    if (removeButton) {
        removeButton->setTitle(localizedString("remove"), ui::ControlStateNormal);
        removeButton->setHidden(true);
    }
    if (addReferenceButton) {
        addReferenceButton->setTitle(localizedString("myFlightDetail.add.title"), ui::ControlStateNormal);
        ui::Rect frame = addReferenceButton->frame();
        // A title 35 points wide gives a button of 55; this replaces the width the builder chose.
        frame.size.width = ui::TextMeasure::lineWidth(addReferenceButton->currentTitle(),
                                                      addReferenceButton->titleLabel()->font())
            + AddButtonPadding;
        addReferenceButton->setFrame(frame);
    }
    if (referenceTitleLabel) {
        referenceTitleLabel->setText(localizedString("myFlightDetail.reference.title"));
        fitWidth(*referenceTitleLabel);
        // The value, or in its place the add button, follows the caption.
        const std::initializer_list<ui::View*> followers{referenceLabel.get(), addReferenceButton.get()};
        for (ui::View* follower : followers)
            if (follower)
                placeAfter(*referenceTitleLabel, *follower, ReferenceGap);
    }
}

void iPadMyFlightCell::setMyFlight(MyFlightRef myFlight)
{
    if (!myFlight)
        return;
    mMyFlight = std::move(myFlight);
    // Read through the member, because the parameter has been moved from.
    const MyFlight& flight = *mMyFlight;
    if (weatherItemView)
        weatherItemView->setAirport(flight.airport());

    const bool departure = flight.isDeparture();
    if (flightIconImageView)
        flightIconImageView->setHighlighted(departure);
    if (mSymbolImageView)
        mSymbolImageView->setImage(ui::Image::imageNamed(departure ? "departure_symbol_iPhone" : "arrival_symbol_iPhone"));

    airlineLabel->setText(flight.formatedAirline().value_or(std::string()));
    fitWidth(*airlineLabel);
    flightIdLabel->setText(flight.flight_id());
    fitWidth(*flightIdLabel);
    // With the airline at x 88 and 120 points wide, the number starts at 211.
    placeAfter(*airlineLabel, *flightIdLabel, FollowGap);

    airportNameLabel->setText(flight.formatedAirport());

    // An arrival has no check-in line. The texts are emptied, so that a reused cell does not keep
    // those of a departure.
    checkinTitleLabel->setText(departure ? localizedString("myflight.check-in") : std::string());
    checkinLabel->setText(departure ? flight.check_in() : std::string());
    fitWidth(*checkinTitleLabel);
    placeAfter(*checkinTitleLabel, *checkinLabel, FollowGap);

    directionLabel->setText(localizedString(departure ? "myflight.departure" : "myflight.arrival"));
    fitWidth(*directionLabel);
    // A flight without a time gets an empty text, type 3 the friendly date, and the other types
    // time and date.
    const auto scheduled = flight.schedule_time();
    if (!scheduled)
        dateLabel->setText({});
    else if (Utils::getFlightType(*scheduled) == FarAheadType)
        dateLabel->setText(Utils::dateFriendlyFormatter().string(*scheduled));
    else
        dateLabel->setText(Utils::timeAndDateFormatter().string(*scheduled));
    placeAfter(*directionLabel, *dateLabel, FollowGap);

    gateStatusLabel->setText(flight.formatedGateStatus().value_or(std::string()));
    remarkLabel->setText(flight.formatedStatus().value_or(std::string()));
    gateLabel->setText(flight.formatedGate().value_or(std::string()));

    showReference(flight.reference());
    // Set both ways on each fill, so a reused cell does not keep the state of its last flight.
    shareButton->setHidden(flight.isFutureFlight());
}

void iPadMyFlightCell::showReference(const std::string& reference)
{
    const bool has = !reference.empty();
    editReferenceButton->setHidden(!has);
    referenceLabel->setHidden(!has);
    addReferenceButton->setHidden(has);
    referenceLabel->setText(reference);
    if (!has)
        return;
    fitWidth(*referenceLabel);
    // The change button covers the value with the same frame, so a tap on the text itself opens
    // the editor.
    editReferenceButton->setFrame(referenceLabel->frame());
}

// --- The reference editor ------------------------------------------------------------------------

void iPadMyFlightCell::addReferenceButtonAction()
{
    _presentAlertWIthTextField(mMyFlight ? mMyFlight->reference() : std::string());
}

void iPadMyFlightCell::_presentAlertWIthTextField(const std::string& text)
{
    // An editor that is already open stays; _alertView is emptied on dismissal, which allows the
    // next one.
    if (_alertView)
        return;
    auto alert = std::make_shared<ui::AlertView>(localizedString("myFlightDetail.reference.EditAlert.title"), "", this,
                                                 localizedString("cancel"),
                                                 std::vector<std::string>{localizedString("ok")});
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    if (ui::TextField* field = alert->textFieldAtIndex(0))
        field->setText(text);
    _alertView = alert;
    alert->show();
}

void iPadMyFlightCell::didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex)
{
    // Held until the end of this call: the alert may be ours alone.
    auto editor = std::move(_alertView);
    // Cancelling leaves flight and labels untouched. The editor has already been let go above, so
    // it can be opened again.
    if (buttonIndex != OkButton || !mMyFlight)
        return;
    ui::TextField* field = alertView.textFieldAtIndex(0);
    const std::string text = field ? field->text() : std::string();
    showReference(text);
    // An empty text clears the stored value instead of storing an empty string.
    if (text.empty())
        mMyFlight->setValue("reference", nullptr);
    else
        mMyFlight->setReference(text);
    saveOnMainThread();
}

// --- Editing -------------------------------------------------------------------------------------

void iPadMyFlightCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    styleDeleteConfirmation();
}

void iPadMyFlightCell::setEditing(bool editing, bool animated)
{
    ui::TableViewCell::setEditing(editing, animated);
    styleDeleteConfirmation();
}

// Runs after layout and after a change of editing, since the confirmation button may be missing at
// either moment; setting the same picture again changes nothing.
void iPadMyFlightCell::styleDeleteConfirmation()
{
    if (ui::Button* button = deleteConfirmationButton())
        button->setBackgroundImage(ui::Image::imageNamed("purpleBackground.png"), ui::ControlStateNormal);
}
