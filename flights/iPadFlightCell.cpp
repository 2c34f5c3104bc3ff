/*
 * Fills one board row from a flight and switches it between the arrivals and departures layouts.
 * The labels come from the interface file's builder, and each is tested before use, so a cell
 * without outlets still accepts calls. Call setArrival before setFlight: the fill chooses belt or
 * gate by the stored direction, and a later change of direction moves the columns without filling
 * them again.
 */
#include "flights/iPadFlightCell.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "core/ViewSizes.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"

namespace {

// The localized status text, with its time for the statuses that carry one; empty when the code
// has no text of its own.
std::string remarks(const Flight& flight)
{
    if (!flight.has("status"))
        return {};
    std::string status = flight.status();
    // No default text: a code without a text of its own shows nothing.
    std::string text = foundation::localizedString("status." + status, "");
    // A lookup may also hand back the key itself; the prefix test keeps such a raw key off the
    // board.
    if (text.empty() || text.starts_with("status."))
        return {};
    bool timed = status == "A" || status == "D" || status == "E" || status == "N";
    // A timed status whose time is missing shows its text alone.
    if (timed && flight.status_time())
        text += " " + Utils::timeFormatter().string(*flight.status_time());
    return text;
}

void setText(const std::shared_ptr<ui::Label>& label, std::string text)
{
    if (label)
        label->setText(std::move(text));
}

} // namespace

iPadFlightCell::iPadFlightCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<iPadFlightCell> iPadFlightCell::loadFromNib(ui::Responder* owner)
{
    // Registered here, so a caller need not do it before loading.
    registeriPadFlightCellNib();
    return std::dynamic_pointer_cast<iPadFlightCell>(ui::Nib::loadFirst("iPadFlightCell", owner));
}

void iPadFlightCell::setArrival(bool arrival)
{
    mArrival = arrival;
    if (labelCheckin)
        labelCheckin->setHidden(arrival);
    // Only the horizontal place changes, so both directions are set explicitly and a reused cell
    // can go either way: 340 or 310 here, 450 or 400 for the belt or gate.
    if (labelCompany)
        setX(*labelCompany, arrival ? ArrivalCompanyX : CompanyColumn.x);
    if (labelBeltGate)
        setX(*labelBeltGate, arrival ? ArrivalBeltGateX : BeltGateColumn.x);
}

void iPadFlightCell::setFlight(FlightRef flight)
{
    mFlight = std::move(flight);
    if (!mFlight) {
        // Clears what a reused cell showed before; the tracked-flight marker is left to setMy.
        for (const auto& label : {labelTime, labelFrom, labelNumber, labelCompany, labelBeltGate, labelCheckin, labelRemarks})
            setText(label, {});
        return;
    }
    Flight& f = *mFlight;
    auto time = f.schedule_time();
    // A flight without a scheduled time gets an empty label, not the previous flight's time.
    setText(labelTime, time ? Utils::timeFormatter().string(*time) : std::string());

    // Has to run before the airport and airline names are read below, as it supplies them for
    // records that hold only codes.
    StorageManager::sharedStorageManager().namesForFlight(f);
    setText(labelFrom, f.airportName());
    setText(labelNumber, f.flight_id());
    setText(labelCompany, f.airlineName());
    // One label serves both boards, so its meaning depends on the direction set earlier.
    setText(labelBeltGate, mArrival ? f.belt() : f.gate());
    setText(labelCheckin, f.check_in());
    setText(labelRemarks, remarks(f));
}

void iPadFlightCell::setMy(bool my)
{
    mMy = my;
    if (viewMyFlight)
        viewMyFlight->setImage(ui::Image::imageNamed(my ? "IconFlightMarked" : "IconFlightUnmarked"));
}
