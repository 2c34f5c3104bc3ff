#pragma once
// The rules of entering a future flight, shared by the phone screen and the tablet panel: which
// typed texts are flight numbers, how the chosen day is shown, storing the flight, and the alert
// texts of each outcome. Stateless; storing runs on the main thread, as the store does.

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

class FutureFlightRules {
public:
    enum class Outcome { Added, WrongNumber, Duplicate };

    struct Alert {
        std::string title;
        std::string message;
    };

    // The typed text without blanks, in upper case, when it is a flight number (two or three
    // letters or digits, then one to four digits); else nullopt.
    static std::optional<std::string> flightNumberFromText(std::string_view text);

    // "dd MMM yy" in the device's language and zone: the day's calendar year, not its week's.
    static std::string stringFromChosenDate(foundation::Date date);

    // Stores the flight as a future flight; Duplicate when that number, day and direction is
    // tracked already.
    static Outcome addFlight(foundation::Date date, const std::string& number, bool departure);

    // The localized title and message that report the outcome (the alert's button is "ok").
    static Alert alertFor(Outcome outcome);
};
