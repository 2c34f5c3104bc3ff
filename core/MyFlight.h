#pragma once
// A tracked flight: a copy of a board flight the traveller chose, or a flight entered by number and
// date before the feed lists it (a future flight, `airport` "futureflight"). Besides the record's
// accessors it words the flight for every tracked-flight screen, so all of them say the same.
// A record of the main store: used only on the thread of its context (the screens: the main thread).

#include "core/Airport.h"
#include "core/FlightRecord.h"
#include "platform/foundation/Date.h"
#include "platform/ui/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyFlightNotification;

class MyFlight : public FlightRecord {
public:
    static constexpr const char* FutureFlightAirport = "futureflight";

    std::string reference() const { return text("reference"); }
    void setReference(std::string v) { setValue("reference", std::move(v)); }
    std::vector<AirportRef> myFlightAirport();
    // Replaces the linked airports.
    void setMyFlightAirport(const std::vector<AirportRef>& airports);
    std::shared_ptr<MyFlightNotification> notification();

    // A departure is over 10 minutes after its gate closed (or, with no gate status, after it
    // left); an arrival 120 minutes after its bags were delivered (or, with no belt status, after
    // landing). Times are the status time, else the scheduled time.
    bool isFinished(foundation::Date now) const;

    // --- Wording. Texts come from the current language's string table. ---
    // Entered by number and date and still seven days or more ahead.
    bool isFutureFlight() const;
    bool isDeparture() const { return arr_dep() == "D"; }
    // The status text, followed by the status time ("HH:mm", home zone) for A, D, E and N;
    // nullopt for a future flight or a code without a text of its own.
    std::optional<std::string> formatedStatus() const;
    // The gate status (departure) or belt status (arrival) text; nullopt when unset or without text.
    std::optional<std::string> formatedGateStatus() const;
    // "Gate 12" / "Belt 3"; a departure without gate shows its status line instead.
    std::optional<std::string> formatedGate() const;
    std::optional<std::string> formatedAirline() const;
    // The airport's name, or the first two of several joined by ", "; a code without a name stands
    // for itself.
    std::string formatedAirport() const;
    std::optional<ui::AttributedString> formatedAttributeGate() const;
    ui::AttributedString formatedAttributeAirline() const;
    std::optional<ui::AttributedString> formatedAttributeCheckin() const;
    // A white title followed by ": " (colonSeperate) or " ", then the content in the accent colour;
    // either part may be missing, so the result may be empty.
    static ui::AttributedString attributeStringWithTitle(const std::optional<std::string>& title,
                                                         const std::optional<std::string>& content,
                                                         bool colonSeperate);
};
using MyFlightRef = std::shared_ptr<MyFlight>;
