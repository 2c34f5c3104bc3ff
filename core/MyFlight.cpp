/*
 * Turns the stored codes and times of a tracked flight into display texts and decides when the
 * flight is over. Status, gate and belt codes become keys of the string table, while airport and
 * airline codes are looked up through StorageManager. The plain texts and their two-coloured
 * versions take the same branches: a future flight first, then departure or arrival, then whether
 * a gate or belt is known. A missing optional means there is nothing to show.
 */
#include "core/MyFlight.h"

#include "core/CoreDataUtils.h"
#include "core/MyFlightNotification.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"


namespace {

// A status-like text; nullopt when the table has none for the key or the key came back as text.
std::optional<std::string> codeText(const std::string& key, std::string_view keyPrefix)
{
    std::string text = foundation::localizedString(key, "");
    // A lookup without a result can give back the key itself, such as "status.X"; the prefix test
    // keeps such a key off the screen. For the same reason, no real text in the table may begin
    // with the prefix.
    if (text.empty() || text.starts_with(keyPrefix))
        return std::nullopt;
    return text;
}

std::string labelled(const char* labelKey, const std::string& value)
{
    return foundation::localizedString(labelKey) + " " + value;
}

// The stored name of a code, or the code when there is no name.
std::string nameOfAirport(const std::string& code)
{
    std::optional<std::string> name = StorageManager::sharedStorageManager().getAirportNameByAbbr(code);
    return name && !name->empty() ? *name : code;
}

} // namespace

std::vector<AirportRef> MyFlight::myFlightAirport()
{
    return CoreDataUtils::as<Airport>(related("myFlightAirport"));
}

void MyFlight::setMyFlightAirport(const std::vector<AirportRef>& airports)
{
    // myFlightAirport returns a list of its own, so unlinking while walking through it is fine.
    // Old links go first, and an empty argument therefore just clears them.
    for (const auto& linked : myFlightAirport())
        removeRelated("myFlightAirport", linked);
    for (const auto& airport : airports)
        addRelated("myFlightAirport", airport);
}

std::shared_ptr<MyFlightNotification> MyFlight::notification()
{
    return std::dynamic_pointer_cast<MyFlightNotification>(relatedOne("notification"));
}

bool MyFlight::isFutureFlight() const
{
    auto scheduled = schedule_time();
    // The time is tested first because it is dereferenced next; a flight without a scheduled time
    // is never a future flight.
    return scheduled && Utils::getFlightType(*scheduled) == 3 && airport() == FutureFlightAirport;
}

std::optional<std::string> MyFlight::formatedStatus() const
{
    if (isFutureFlight())
        return std::nullopt;
    const std::string code = status();
    auto text = codeText("status." + code, "status.");
    if (!text)
        return std::nullopt;
    auto time = status_time();
    // For these four codes the time belongs to the message: if the text for "D" is "Departed" and
    // the status time is 14:05, the result is "Departed 14:05". Any other code, or a missing time,
    // gives the text alone.
    if (time && (code == "A" || code == "D" || code == "E" || code == "N"))
        return *text + " " + Utils::timeFormatter().string(*time);
    return text;
}

std::optional<std::string> MyFlight::formatedGateStatus() const
{
    // An empty status is caught before the lookup, since it would otherwise form a key with no
    // code in it. The arrival branch also takes any flight whose arr_dep is not "D".
    if (isDeparture())
        return gate_status().empty() ? std::nullopt : codeText("gate.status." + gate_status(), "gate.status");
    return belt_status().empty() ? std::nullopt : codeText("belt.status." + belt_status(), "belt.status");
}

std::optional<std::string> MyFlight::formatedGate() const
{
    if (isFutureFlight())
        return std::nullopt;
    if (isDeparture())
        return gate().empty() ? formatedStatus() : labelled("flights.gate", gate());
    if (belt().empty())
        return std::nullopt;
    return labelled("flights.belt", belt());
}

std::optional<std::string> MyFlight::formatedAirline() const
{
    if (isFutureFlight())
        return std::nullopt;
    return StorageManager::sharedStorageManager().getAirlineNameByAbbr(airline());
}

std::string MyFlight::formatedAirport() const
{
    if (isFutureFlight())
        return foundation::localizedString("myflight.future.flight");
    const std::string codes = airport();
    std::size_t comma = codes.find(',');
    if (comma == std::string::npos)
        return nameOfAirport(codes);
    // Only the first two of several airports are shown.
    std::size_t end = codes.find(',', comma + 1);
    // For "AMS,LHR,JFK" the commas are at 3 and 7, so the second code is 7 - 3 - 1 = 3 characters
    // from position 4, "LHR". With only two codes there is no second comma and the rest of the
    // string is taken. Nothing is trimmed, so the codes must be separated by a bare comma.
    std::string second = codes.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
    return nameOfAirport(codes.substr(0, comma)) + ", " + nameOfAirport(second);
}

std::optional<ui::AttributedString> MyFlight::formatedAttributeGate() const
{
    if (isFutureFlight())
        return std::nullopt;
    if (isDeparture()) {
        // The status line takes the place of the gate as a title without content. If there is no
        // status text either, the result is an empty string, not nullopt.
        if (gate().empty())
            return attributeStringWithTitle(formatedStatus(), std::nullopt, false);
        return attributeStringWithTitle(foundation::localizedString("flights.gate"), gate(), true);
    }
    if (belt().empty())
        return std::nullopt;
    return attributeStringWithTitle(foundation::localizedString("flights.belt"), belt(), true);
}

ui::AttributedString MyFlight::formatedAttributeAirline() const
{
    return attributeStringWithTitle(formatedAirline().value_or(""), flight_id(), false);
}

std::optional<ui::AttributedString> MyFlight::formatedAttributeCheckin() const
{
    if (check_in().empty())
        return std::nullopt;
    return attributeStringWithTitle(foundation::localizedString("myflight.check-in"), check_in(), false);
}

ui::AttributedString MyFlight::attributeStringWithTitle(const std::optional<std::string>& title,
                                                        const std::optional<std::string>& content,
                                                        bool colonSeperate)
{
    ui::TextAttributes titleAttributes;
    titleAttributes.font = ui::Font::fontWithName("Ardane-Light", 17.5);
    titleAttributes.foregroundColor = ui::Color::whiteColor();
    ui::TextAttributes contentAttributes = titleAttributes;
    contentAttributes.foregroundColor = ui::Color::rgb255(163, 231, 214);

    ui::AttributedString line;
    // The separator is part of the title, so it takes the title's colour and disappears along with
    // it. With "Gate" and "12" the line reads "Gate: 12" with the colon, "Gate 12" without.
    if (title)
        line.append(ui::AttributedString(*title + (colonSeperate ? ": " : " "), titleAttributes));
    if (content)
        line.append(ui::AttributedString(*content, contentAttributes));
    return line;
}

bool MyFlight::isFinished(foundation::Date now) const
{
    auto reference = status_time() ? status_time() : schedule_time();
    if (!reference)
        return false;
    // The cast drops the part minute: 9 min 59 s counts as 9, so a departure is not over until a
    // full 10 minutes have passed. A reference time still ahead gives zero or less and fails both
    // limits below.
    const long elapsedMinutes = static_cast<long>(now.timeIntervalSince(*reference) / 60);
    if (arr_dep() == "D") {
        const std::string gateStatus = gate_status();
        // The flight's own status counts only while the gate status is empty. A departed flight
        // whose gate status is set to something other than "C" stays unfinished; arrivals treat
        // the belt status in the same way.
        return elapsedMinutes >= 10 && (gateStatus == "C" || (gateStatus.empty() && status() == "D"));
    }
    if (arr_dep() == "A") {
        const std::string beltStatus = belt_status();
        return elapsedMinutes >= 120 && (beltStatus == "C" || (beltStatus.empty() && status() == "A"));
    }
    // Without a known direction there is no limit to apply, so the flight is never reported as
    // finished.
    return false;
}
