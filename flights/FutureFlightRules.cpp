/*
 * Carries an entry from typed text to alert. Callers first turn the text into a number, store the
 * flight only if there is one, and pass the outcome to alertFor. WrongNumber is the caller's to
 * report, since addFlight answers only Added or Duplicate.
 */
#include "flights/FutureFlightRules.h"

#include "core/StorageManager.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/TimeZone.h"

#include <cctype>
#include <regex>

using foundation::localizedString;

// "lh 1234" becomes "LH1234" and passes; "LH" fails for want of a final digit. The prefix may be
// digits too, so "123" passes as "12" and "3".
std::optional<std::string> FutureFlightRules::flightNumberFromText(std::string_view text)
{
    std::string number;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            number.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    static const std::regex pattern("[a-zA-Z0-9]{2,3}[0-9]{1,4}");
    // regex_match needs the whole text to fit, so extra characters at either end refuse it.
    if (!std::regex_match(number, pattern))
        return std::nullopt;
    return number;
}

std::string FutureFlightRules::stringFromChosenDate(foundation::Date date)
{
    // "yy" is the calendar year; the week-based "YY" would call 31 December 2025 "26".
    return foundation::DateFormatter("dd MMM yy", foundation::TimeZone::device()).string(date);
}

FutureFlightRules::Outcome FutureFlightRules::addFlight(foundation::Date date, const std::string& number, bool departure)
{
    // A false from the store is reported as a duplicate, whatever its reason.
    return StorageManager::sharedStorageManager().setMyFlight(date, number, departure) ? Outcome::Added
                                                                                       : Outcome::Duplicate;
}

FutureFlightRules::Alert FutureFlightRules::alertFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Added:
        return {"", localizedString("future.flights.added.msg")};
    case Outcome::WrongNumber:
        return {localizedString("wrong.flight.no"), localizedString("wrong.flight.no.msg")};
    case Outcome::Duplicate:
        break;
    }
    return {localizedString("future.flights.title"), localizedString("future.flights.double.msg")};
}
