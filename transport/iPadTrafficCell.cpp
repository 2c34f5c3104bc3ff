/*
 * Fills one trip row and passes taps on its two buttons to the delegate, naming the row by the
 * cell's tag and the table by fromQXA, so whoever supplies the cell must set both, and train, for
 * the row it shows.
 */
#include "transport/iPadTrafficCell.h"

#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"

iPadTrafficCell::iPadTrafficCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<iPadTrafficCell> iPadTrafficCell::loadFromNib(ui::Responder* owner)
{
    registeriPadTrafficCellNib();
    return std::dynamic_pointer_cast<iPadTrafficCell>(ui::Nib::loadFirst("iPadTrafficCell", owner));
}

void iPadTrafficCell::setCellData(const TravelRecord& data, const TravelProposalList::DeviationTexts& deviations)
{
    const std::string type = train ? "train" : "bus";
    labelDeparture->setText(Utils::timeFormatter().string(data.departureTime));
    labelArrival->setText(Utils::timeFormatter().string(data.arrivalTime));
    // The key joins the type and the kind of service, for example "train.type.airport" or
    // "bus.type.regional".
    labelName->setText(foundation::localizedString(
        type + (TravelProposalList::isAirportService(data.transportation, type) ? ".type.airport" : ".type.regional")));
    labelRemarks->setText(TravelProposalList::travelTime(data));
    // Both buttons are set either way on each fill, because a reused cell still has the last
    // trip's buttons.
    buttonTransfer->setHidden(!TravelProposalList::hasTransfer(data));
    buttonAlert->setHidden(!TravelProposalList::hasDeviation(data, deviations));
}

void iPadTrafficCell::buttonClicked(ui::Button& sender)
{
    // Only the alert button's address gives true; any other sender counts as the transfer button.
    if (delegate)
        delegate->trafficCellWithIndex(tag(), fromQXA, &sender == buttonAlert.get());
}
