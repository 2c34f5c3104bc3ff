/*
 * Checks the display lines a saved flight builds from its stored codes: status, gate or belt,
 * airport, airline and check-in, as plain text and as two-colour strings. The fixture stores a few
 * airports and one airline, because the lines look names up through the shared StorageManager.
 * flight() then inserts a record from a small set of fields, and the tests call the formatting
 * methods on it under a chosen language. The clock is fixed, since whether a flight counts as a
 * future one depends on its distance from now.
 */
#include "core/MyFlight.h"
#include "tests/core/CoreTestSupport.h"

#include "core/Airline.h"
#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using coretest::homeTime;
using Wording = std::optional<std::string> (MyFlight::*)() const;

const ui::Color White = ui::Color::whiteColor();
const ui::Color Accent = ui::Color::rgb255(163, 231, 214);

// The defaults describe a departure with nothing known yet, so a case names only the fields it is
// about.
struct Fields {
    const char* direction = "D";
    const char* status = "";
    bool statusTime = false; // 14:05 home time
    const char* gate = "";
    const char* gateStatus = "";
    const char* belt = "";
    const char* beltStatus = "";
};

class MyFlightAdditionsTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{homeTime(2026, 12, 16, 10, 30)};
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();

    void SetUp() override
    {
        // "OSL" is stored with an empty name on purpose: it is a known code for which there is
        // still no name to show.
        for (auto [code, name] : {std::pair{"BGO", "Bergen"}, {"TRD", "Trondheim"}, {"OSL", ""}}) {
            auto airport = std::dynamic_pointer_cast<Airport>(context.insert("Airport"));
            airport->setCode(code);
            airport->setName(name);
        }
        auto airline = std::dynamic_pointer_cast<Airline>(context.insert("Airline"));
        airline->setCode("NX");
        airline->setName("Nordexpress");
    }
    // The language is set outside the fixture and would otherwise carry over from one test into
    // the next.
    void TearDown() override { foundation::setCurrentLanguageForTesting(""); }

    MyFlightRef flight(const Fields& fields)
    {
        // Each call inserts a new record and does not save it. The scheduled 13:50 differs from
        // the status time 14:05, so a line that shows the wrong one of the two is noticed.
        auto flight = std::dynamic_pointer_cast<MyFlight>(context.insert("MyFlight"));
        flight->setArr_dep(fields.direction);
        flight->setFlight_id("NX9");
        flight->setAirline("NX");
        flight->setAirport("BGO");
        flight->setSchedule_time(homeTime(2026, 12, 16, 13, 50));
        flight->setStatus(fields.status);
        if (fields.statusTime)
            flight->setStatus_time(homeTime(2026, 12, 16, 14, 5));
        flight->setGate(fields.gate);
        flight->setGate_status(fields.gateStatus);
        flight->setBelt(fields.belt);
        flight->setBelt_status(fields.beltStatus);
        return flight;
    }
};

TEST_F(MyFlightAdditionsTest, StatusGateAndBeltLinesInBothLanguages)
{
    // A departure's gate line falls back to its status when no gate is set, but an arrival without
    // a belt gets nil even with a status and a gate. The gate status follows the same split: an
    // arrival reads its belt status, while a departure ignores it. Unknown codes give nil rather
    // than the raw letter, and "cancelled" leaves the time out although one is set.
    struct Case {
        const char* what;
        Fields fields;
        Wording wording;
        std::optional<std::string> en, nb;
    } cases[] = {
        {"departed", {.status = "D", .statusTime = true}, &MyFlight::formatedStatus, "Departed 14:05", "Avreist 14:05"},
        {"arrived", {.direction = "A", .status = "A", .statusTime = true}, &MyFlight::formatedStatus, "Arrived 14:05", "Landet 14:05"},
        {"new time, no time", {.status = "E"}, &MyFlight::formatedStatus, "New time", "Ny tid"},
        {"cancelled", {.status = "C", .statusTime = true}, &MyFlight::formatedStatus, "Cancelled", "Innstilt"},
        {"unknown code", {.status = "Q", .statusTime = true}, &MyFlight::formatedStatus, std::nullopt, std::nullopt},
        {"no status", {}, &MyFlight::formatedStatus, std::nullopt, std::nullopt},
        {"boarding", {.gateStatus = "B"}, &MyFlight::formatedGateStatus, "Boarding", "Boarding"},
        {"no gate status", {.beltStatus = "C"}, &MyFlight::formatedGateStatus, std::nullopt, std::nullopt},
        {"unknown gate status", {.gateStatus = "Z"}, &MyFlight::formatedGateStatus, std::nullopt, std::nullopt},
        {"bags delivered", {.direction = "A", .beltStatus = "C"}, &MyFlight::formatedGateStatus, "All bags delivered", "All bagasje levert"},
        {"gate", {.gate = "12"}, &MyFlight::formatedGate, "Gate 12", "Gate 12"},
        {"no gate: status", {.status = "D", .statusTime = true}, &MyFlight::formatedGate, "Departed 14:05", "Avreist 14:05"},
        {"belt", {.direction = "A", .gate = "12", .belt = "3"}, &MyFlight::formatedGate, "Belt 3", "Bånd 3"},
        {"no belt", {.direction = "A", .status = "A", .gate = "12"}, &MyFlight::formatedGate, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto record = flight(c.fields);
        for (const char* language : {"en", "nb"}) {
            foundation::setCurrentLanguageForTesting(language);
            // The wording is looked up on each call, so one record can be asked in both languages
            // without being built again.
            EXPECT_EQ(((*record).*c.wording)(), language == std::string("en") ? c.en : c.nb) << c.what << ", " << language;
        }
    }
}

TEST_F(MyFlightAdditionsTest, AirportsByNameWhereOneIsKnown)
{
    // A code without a record and one with an empty name are both shown as the code. In a list
    // each code is looked up by itself, so "XXX,TRD" mixes code and name; of the three codes in
    // the last case two entries are shown.
    struct Case {
        const char* airport;
        const char* expected;
    } cases[] = {
        {"BGO", "Bergen"},       {"XXX", "XXX"},           {"OSL", "OSL"},
        {"XXX,TRD", "XXX, Trondheim"}, {"BGO,TRD,OSL", "Bergen, Trondheim"},
    };
    for (const Case& c : cases) {
        auto record = flight({});
        record->setAirport(c.airport);
        EXPECT_EQ(record->formatedAirport(), c.expected) << c.airport;
    }
}

TEST_F(MyFlightAdditionsTest, AFutureFlightIsOneSevenDaysOrMoreAhead)
{
    // Exactly 7 × 86400 = 604800 seconds ahead counts as a future flight and one second less does
    // not. Distance alone is not enough either: 37 days ahead with a real airport code is an
    // ordinary flight, so both the airport value and the week are required.
    const foundation::Date week = clock.now().addingTimeInterval(7 * 86400.0);
    struct Case {
        foundation::Date scheduled;
        const char* airport;
        bool future;
    } cases[] = {
        {week, "futureflight", true},
        {week.addingTimeInterval(-1), "futureflight", false},
        {week.addingTimeInterval(30 * 86400.0), "BGO", false},
    };
    for (const Case& c : cases) {
        // Status, time and gate are all filled in, so a nil below comes from the flight being a
        // future one and not from missing data.
        auto record = flight({.status = "E", .statusTime = true, .gate = "12"});
        record->setAirport(c.airport);
        record->setSchedule_time(c.scheduled);
        SCOPED_TRACE(c.airport + std::string(c.future ? " future" : " near"));
        EXPECT_EQ(record->isFutureFlight(), c.future);
        EXPECT_EQ(record->formatedStatus().has_value(), !c.future);
        EXPECT_EQ(record->formatedGate().has_value(), !c.future);
        EXPECT_EQ(record->formatedAttributeGate().has_value(), !c.future);
        EXPECT_EQ(record->formatedAirline(), c.future ? std::nullopt : std::optional<std::string>("Nordexpress"));
    }

    auto future = flight({});
    future->setAirport("futureflight");
    future->setSchedule_time(week);
    EXPECT_EQ(future->formatedAirport(), "Future flight");
    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(future->formatedAirport(), "Fremtidig flyreise");
    auto airline = future->formatedAttributeAirline();
    // The airline's name is left out but the space before the flight number stays. Index 0 is
    // therefore that space in white, and the accent colour starts at index 1.
    EXPECT_EQ(airline.string(), " NX9");
    EXPECT_EQ(airline.attributesAtIndex(0).foregroundColor, White);
    EXPECT_EQ(airline.attributesAtIndex(1).foregroundColor, Accent);
}

TEST_F(MyFlightAdditionsTest, TwoColourLines)
{
    auto gate = flight({.gate = "12"})->formatedAttributeGate();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->string(), "Gate: 12");
    auto runs = gate->runs();
    ASSERT_EQ(runs.size(), 2u);
    // "Gate: " with its colon and space makes 6 characters in white; the second run is the value
    // "12" in the accent colour and the light font.
    EXPECT_EQ(runs[0].range.length, 6u);
    EXPECT_EQ(runs[0].attributes.foregroundColor, White);
    EXPECT_EQ(runs[1].attributes.foregroundColor, Accent);
    EXPECT_EQ(runs[1].attributes.font->fontName(), "Ardane-Light");
    EXPECT_EQ(runs[1].attributes.font->pointSize(), 17.5);

    auto status = flight({.status = "D", .statusTime = true})->formatedAttributeGate();
    ASSERT_TRUE(status);
    // Without a gate the status fills this line as a single run, with a space after the time.
    EXPECT_EQ(status->string(), "Departed 14:05 ");
    EXPECT_EQ(status->runs().size(), 1u);
    // No belt, and no fall back to a status for an arrival: the whole string is missing, not just
    // its value.
    EXPECT_FALSE(flight({.direction = "A", .belt = ""})->formatedAttributeGate());
    EXPECT_EQ(flight({.direction = "A", .belt = "3"})->formatedAttributeGate()->string(), "Belt: 3");

    auto checkin = flight({});
    // flight() does not set a check-in, so there is no line until one is stored.
    EXPECT_FALSE(checkin->formatedAttributeCheckin());
    checkin->setCheck_in("5-8");
    foundation::setCurrentLanguageForTesting("nb");
    EXPECT_EQ(checkin->formatedAttributeCheckin()->string(), "Innsjekk 5-8");
    // The airline's name comes from the store and stays the same under the other language, unlike
    // the check-in title.
    EXPECT_EQ(checkin->formatedAttributeAirline().string(), "Nordexpress NX9");

    // Without title and value the result is an empty string, so a caller gets something it can
    // append.
    EXPECT_EQ(MyFlight::attributeStringWithTitle(std::nullopt, std::nullopt, true).length(), 0u);
}

} // namespace
