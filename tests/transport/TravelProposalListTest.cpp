// The trip list's rules on recorded replies: the start of a search (quarters, tomorrow, the year's
// end), the merge (time window, duplicates, same day, deciding stage, mistyped fields), notices,
// the airport-only filter, scrolling and paging, the row's alert text and transfer address; the
// rows do not move when the device runs in another zone.

#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "tests/support/ScopedTimeZone.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "transport/TravelProposalList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <vector>

namespace {

using foundation::Date;
using foundation::Value;

// Reads the fields as wall-clock time in the home zone, whatever zone the device runs in, so the
// expected instants hold under ScopedTimeZone. The optional is dereferenced unchecked: pass fields
// that make a real date.
Date home(int year, int month, int day, int hour, int minute)
{
    return *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({year, month, day, hour, minute, 0});
}

// Turns home() round, to the minute. Seconds are not printed, so a test that cares about them has
// to look at the Date itself.
std::string homeText(Date date)
{
    return foundation::DateFormatter("yyyy-MM-dd HH:mm", Utils::homeTimeZone(), foundation::PosixLocale).string(date);
}

// Text that does not parse fails the test and shows itself, then yields an empty Value, so the
// caller runs on instead of dereferencing an empty optional.
Value json(const std::string& text)
{
    auto value = foundation::JSONSerialization::JSONObjectWithData(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : Value();
}

// A proposal on 17 December with the given times and stages ("[{...}]").
std::string proposal(const std::string& departure, const std::string& arrival, const std::string& stages)
{
    // The stages go in raw, without quotes, so a case can pass a dictionary or a text where a list
    // belongs. The times go inside quotes unescaped: white space such as a line end must arrive as
    // a JSON escape.
    return R"({"DepartureTime":")" + departure + R"(","ArrivalTime":")" + arrival + R"(","Stages":)" + stages + "}";
}
// Without a line the key stays, as "LineName":"", which the merge reads as no line name. The
// deviations are pasted as raw JSON, so their ids can have any type.
std::string stage(int transportation, const std::string& line = "", const std::string& deviations = "[]")
{
    return R"({"Transportation":)" + std::to_string(transportation) + R"(,"LineName":")" + line +
           R"(","Deviations":)" + deviations + "}";
}

// The forced state is process-wide, so the destructor lifts it even when an ASSERT leaves the test
// early. It sets false, not the earlier state: an inner Offline would put an outer one back
// online.
struct Offline {
    Offline() { foundation::Reachability::setForcedOffline(true); }
    ~Offline() { foundation::Reachability::setForcedOffline(false); }
};

// The false after the type is fromQXA: these searches run from the chosen stop to the airport. The
// type decides which stage kinds a merge keeps.
const TravelSearch Train{"train", false, 0, false};
const TravelSearch Bus{"bus", false, 0, false};

TEST(TravelProposalListTest, StartTimeLowersToAQuarterOrIsOneMinutePastMidnightTomorrow)
{
    // The offset counts days. With 0 the minute drops to the quarter below, 10:44 to 10:30 while
    // 10:15 stays; with 1 the time of day is ignored and the start is 00:01 on the next home date,
    // over a year's end too.
    struct Case {
        Date now;
        int offset;
        const char* start;
    } cases[] = {
        {home(2026, 12, 17, 10, 7), 0, "2026-12-17 10:00"},  {home(2026, 12, 17, 10, 14), 0, "2026-12-17 10:00"},
        {home(2026, 12, 17, 10, 15), 0, "2026-12-17 10:15"}, {home(2026, 12, 17, 10, 30), 0, "2026-12-17 10:30"},
        {home(2026, 12, 17, 10, 44), 0, "2026-12-17 10:30"}, {home(2026, 12, 17, 10, 59), 0, "2026-12-17 10:45"},
        {home(2026, 12, 17, 10, 7), 1, "2026-12-18 00:01"},  {home(2026, 12, 31, 23, 50), 0, "2026-12-31 23:45"},
        {home(2026, 12, 31, 23, 50), 1, "2027-01-01 00:01"},
        // The spring-forward night: tomorrow is 23 hours long.
        {home(2027, 3, 27, 23, 30), 1, "2027-03-28 00:01"},
    };
    // Quarter and midnight must come from the home zone. In the December cases 00:01 at home is
    // still 18:01 the day before in New York, so a start worked out in the device's zone fails the
    // second run.
    for (const char* zone : {"Europe/Oslo", "America/New_York"}) {
        testsupport::ScopedTimeZone device(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + homeText(c.now) + " +" + std::to_string(c.offset));
            // home() gives whole minutes, so without these 37 seconds the check for dropped
            // seconds would pass even if startTime kept them.
            const Date start = TravelProposalList::startTime(c.now.addingTimeInterval(37), c.offset);
            EXPECT_EQ(homeText(start), c.start);
            // A whole minute since 1970 leaves no remainder by 60; homeText cannot show leftover
            // seconds.
            EXPECT_EQ(std::fmod(start.timeIntervalSince1970(), 60.0), 0.0) << "seconds dropped";
        }
    }
}

// What one reply merged into an empty list from a 10:00 start keeps, and how.
struct MergeCase {
    const char* name;
    TravelSearch search;
    // Raw JSON texts, joined into one array by the test, so an entry need not be an object: "not
    // an object" passes 4 and [].
    std::vector<std::string> proposals;
    std::vector<std::string> departures; // "HH:mm" of the kept rows, in order
};

// Cuts the ten characters of the date and the space, so "2026-12-17 10:05" gives "10:05". The day
// is therefore not compared. It reads allProposals, so no rebuildShown is needed first.
std::vector<std::string> departures(const TravelProposalList& list)
{
    std::vector<std::string> times;
    for (const TravelRecord& record : list.allProposals())
        times.push_back(homeText(record.departureTime).substr(11));
    return times;
}

TEST(TravelProposalListTest, MergeKeepsTheWindowTheDayTheKindAndSkipsWhatIsMalformed)
{
    // One stage of a kind Train accepts, for the cases about times: if such a row goes missing,
    // its kind is not the reason.
    const std::string train = "[" + stage(4) + "]";
    // Each case breaks one rule at a time. The 10:00 start itself is kept. A duplicate needs both
    // times equal: 10:10 to 10:40 stays beside 10:10 to 10:30. A trip after midnight goes although
    // it is later than the start. Stages of kind 0 are passed over and the next one decides, so 0
    // then 4 counts as 4, while 0 alone leaves nothing to decide and drops the trip. A malformed
    // stage or trip is skipped without harm to its neighbours.
    const MergeCase cases[] = {
        {"earlier", Train, {proposal("2026-12-17T09:50:00", "2026-12-17T10:20:00", train)}, {}},
        {"equal start", Train, {proposal("2026-12-17T10:00:00", "2026-12-17T10:20:00", train)}, {"10:00"}},
        {"duplicate",
         Train,
         {proposal("2026-12-17T10:10:00", "2026-12-17T10:30:00", train),
          proposal("2026-12-17T10:10:00", "2026-12-17T10:30:00", train),
          proposal("2026-12-17T10:10:00", "2026-12-17T10:40:00", train)},
         {"10:10", "10:10"}},
        {"23:50 vs 00:10",
         Train,
         {proposal("2026-12-17T23:50:00", "2026-12-18T00:20:00", train),
          proposal("2026-12-18T00:10:00", "2026-12-18T00:40:00", train)},
         {"23:50"}},
        {"0 then 4", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[" + stage(0) + "," + stage(4) + "]")}, {"10:20"}},
        {"lone 0", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[" + stage(0) + "]")}, {}},
        {"0 then 0", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[" + stage(0) + "," + stage(0) + "]")}, {}},
        {"kind", Train,
         {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[" + stage(2) + "]"),
          proposal("2026-12-17T10:25:00", "2026-12-17T11:00:00", "[" + stage(6) + "]")},
         {"10:25"}},
        {"bus kinds", Bus,
         {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[" + stage(1) + "]"),
          proposal("2026-12-17T10:25:00", "2026-12-17T11:00:00", "[" + stage(2) + "]"),
          proposal("2026-12-17T10:30:00", "2026-12-17T11:00:00", "[" + stage(4) + "]")},
         {"10:20", "10:25"}},
        {"empty Stages", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[]")}, {}},
        {"Stages not a list", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "{\"Transportation\":4}")}, {}},
        {"Stages a text", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "\"4\"")}, {}},
        {"Transportation a text", Train, {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", R"([{"Transportation":"4"}])")}, {}},
        {"stage not an object then 4", Train,
         {proposal("2026-12-17T10:20:00", "2026-12-17T11:00:00", "[[4]," + stage(4) + "]")}, {"10:20"}},
        {"unreadable time", Train,
         {proposal("17.12.2026 10:20", "2026-12-17T11:00:00", train), R"({"DepartureTime":[],"ArrivalTime":"2026-12-17T11:00:00","Stages":)" + train + "}"},
         {}},
        {"offset time", Train, {proposal("2026-12-17T09:20:00+0000", "2026-12-17T10:00:00+0000", train)}, {"10:20"}},
        {"not an object", Train, {"4", "[]"}, {}},
    };
    // Times without an offset are home times. Read in New York's zone, "10:00" would become 16:00
    // at home and the second run would fail.
    for (const char* zone : {"Europe/Oslo", "America/New_York"}) {
        testsupport::ScopedTimeZone device(zone);
        for (const MergeCase& c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.name);
            std::string body = "[";
            // A size above 1 means something already follows the opening bracket, so commas come
            // between entries and none leads.
            for (const std::string& p : c.proposals)
                body += (body.size() > 1 ? "," : "") + p;
            // A new list per case: rows left from an earlier one could not be mistaken for this
            // reply's, and no page is pending.
            TravelProposalList list(TravelProposalList::Layout::Phone, nullptr);
            // The reply here is a bare array; other tests wrap it in a "TravelProposals"
            // dictionary, and merge takes both.
            list.merge(json(body + "]"), c.search, home(2026, 12, 17, 10, 0));
            EXPECT_EQ(departures(list), c.departures);
            EXPECT_EQ(list.isPaging(), !c.departures.empty()) << "paging only when a row was added";
        }
    }
}

TEST(TravelProposalListTest, ARecordTakesTheDecidingStageAndEveryLineAndDeviationId)
{
    // The kind 0 stage has a line name, one stage has none, id 17 comes twice, and the ids mix
    // number, text, list and 2.0, so each field of the record shows which stages it was taken
    // from.
    const std::string stages = "[" + stage(0, "Walk") + "," + stage(4, "L1", R"([{"ID":17},{"ID":"x9"},{"ID":[1]},{"ID":2.0}])") +
                               "," + stage(6, "", R"([{"ID":17}])") + "," + stage(6, "L2") + "]";
    const Value reply = json(R"({"TravelProposals":[)" + proposal("2026-12-17T10:05:00", "2026-12-17T11:47:00", stages) + "]}");
    TravelProposalList list(TravelProposalList::Layout::Phone, nullptr);
    std::vector<std::string> ids;
    // The ids are an optional out-parameter; most merges in these tests leave it out.
    list.merge(reply, Train, home(2026, 12, 17, 10, 0), &ids);
    ASSERT_EQ(list.allProposals().size(), 1u);
    const TravelRecord& record = list.allProposals()[0];
    EXPECT_EQ(record.departureTime, home(2026, 12, 17, 10, 5));
    EXPECT_EQ(record.transportation, 4);
    // A text, and not a count of stages: these four give "1", the single stage below "0".
    EXPECT_EQ(record.transfer, "1");
    // The line of the deciding stage, the first whose kind is not 0, while lineNames below gathers
    // the names of all stages, kind 0 included, and leaves out the empty one.
    EXPECT_EQ(record.lineName, "L1");
    EXPECT_EQ(record.lineNames, "Walk,L1,L2");
    // Stage order with repeats kept. The number 2.0 reads as "2", and the id that is a list is
    // skipped.
    EXPECT_EQ(ids, (std::vector<std::string>{"17", "x9", "2", "17"}));
    // From 10:05 to 11:47 is one hour and 42 minutes, written with two digits each.
    EXPECT_EQ(TravelProposalList::travelTime(record), "01:42");

    // One stage without a line name: no "LineNames", no transfer.
    TravelProposalList single(TravelProposalList::Layout::Phone, nullptr);
    single.merge(json("[" + proposal("2026-12-17T10:05:00", "2026-12-17T10:25:00", "[" + stage(4) + "]") + "]"), Train,
                 home(2026, 12, 17, 10, 0));
    ASSERT_EQ(single.allProposals().size(), 1u);
    EXPECT_FALSE(single.allProposals()[0].lineNames);
    EXPECT_FALSE(single.allProposals()[0].lineName);
    EXPECT_EQ(single.allProposals()[0].transfer, "0");
    // A record without line names gives no message at all, unlike one whose lines have no notice,
    // which gives an empty text.
    EXPECT_FALSE(TravelProposalList::deviationMessage(single.allProposals()[0], {{"L1", "x"}}));
}

// Times, line names and deviation ids with white space or line ends around them read as the tidy
// ones: the trip stays, marked by its line's notice.
TEST(TravelProposalListTest, ValuesPaddedWithWhiteSpaceReadAsTheTidyOnes)
{
    // Builds the same reply with the padding around every time, line name and id, and returns
    // rows, ids and notices. The tuple holds copies, as the list ends with the lambda.
    auto merged = [](const std::string& pad) {
        auto padded = [&](const std::string& text) { return pad + text + pad; };
        const std::string stages = "[" + stage(4, padded("L1"), R"([{"ID":")" + padded("x9") + R"("}])") + "]";
        TravelProposalList list(TravelProposalList::Layout::Tablet, nullptr);
        std::vector<std::string> ids;
        list.merge(json("[" + proposal(padded("2026-12-17T10:05:00"), padded("2026-12-17T10:25:00+0100"), stages) + "]"),
                   Train, home(2026, 12, 17, 10, 0), &ids);
        list.mergeDeviations(json(R"([{"lines":[{"lineName":")" + padded("L1") + R"("}],"lead":"Buses"}])"));
        return std::tuple(list.allProposals(), ids, list.deviations());
    };
    // The tidy run is the yardstick, so it is checked by itself first: otherwise padded and tidy
    // replies that both lost the trip would compare equal.
    const auto [records, ids, notices] = merged("");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arrivalTime, home(2026, 12, 17, 10, 25));
    EXPECT_EQ(records[0].lineName, "L1");
    EXPECT_EQ(ids, std::vector<std::string>{"x9"});
    EXPECT_TRUE(TravelProposalList::hasDeviation(records[0], notices));
    // The doubled backslashes put JSON escapes into the text, since a raw line end inside a JSON
    // string is invalid; the parser makes the real white space.
    for (const char* pad : {"\\n", "\\r\\n", "\\t", " \\n\\t "}) {
        SCOPED_TRACE(pad);
        EXPECT_EQ(merged(pad), std::tuple(records, ids, notices));
    }
}

TEST(TravelProposalListTest, APageExtendsFromTheLastDepartureAndANewReplyReplaces)
{
    const std::string train = "[" + stage(4, "L1") + "]";
    TravelProposalList list(TravelProposalList::Layout::Phone, nullptr);
    list.merge(json("[" + proposal("2026-12-17T10:10:00", "2026-12-17T10:30:00", train) + "," +
                    proposal("2026-12-17T10:40:00", "2026-12-17T11:00:00", train) + "]"),
               Train, home(2026, 12, 17, 10, 0));
    list.mergeDeviations(json(R"([{"lines":[{"lineName":"L1"}],"header":"Works","lead":"Buses"}])"));
    ASSERT_EQ(list.deviations().size(), 1u);

    // A page: the same trip again, one earlier than the last row, one later.
    list.rebuildShown("train", false);
    Offline offline; // the page's state without sending it
    // Offline the call returns false, yet it still marks the next merge as a page, turns paging
    // off and moves lastShown to the two rows shown. The merge below relies on that mark.
    EXPECT_FALSE(list.requestFurtherPage(Train, "3010011"));
    EXPECT_TRUE(list.isAppend());
    EXPECT_FALSE(list.isPaging());
    EXPECT_EQ(list.lastShown(), 2);
    // The start passed is still 10:00, so it cannot be what drops 10:35: a page takes trips from
    // the last kept departure, 10:40, onward. The repeated 10:40 goes as a duplicate and 10:50 is
    // added.
    list.merge(json("[" + proposal("2026-12-17T10:40:00", "2026-12-17T11:00:00", train) + "," +
                    proposal("2026-12-17T10:35:00", "2026-12-17T11:00:00", train) + "," +
                    proposal("2026-12-17T10:50:00", "2026-12-17T11:10:00", train) + "]"),
               Train, home(2026, 12, 17, 10, 0));
    EXPECT_EQ(departures(list), (std::vector<std::string>{"10:10", "10:40", "10:50"}));
    // The merge uses up the page mark, so the next reply replaces the rows unless
    // requestFurtherPage is called again first.
    EXPECT_FALSE(list.isAppend());
    EXPECT_EQ(list.deviations().size(), 1u) << "a page keeps the notices until its own arrive";

    // A page whose trips all lie before the last one adds nothing and stops the paging.
    list.rebuildShown("train", false);
    list.requestFurtherPage(Train, "3010011");
    list.merge(json("[" + proposal("2026-12-17T10:20:00", "2026-12-17T10:50:00", train) + "]"), Train,
               home(2026, 12, 17, 10, 0));
    EXPECT_EQ(list.allProposals().size(), 3u);
    // Requesting the page had turned paging off, and a merge that adds no row must not turn it on
    // again, or the list would keep asking.
    EXPECT_FALSE(list.isPaging());

    // A reply that is not a page replaces the rows and the last search's notices.
    list.merge(json(R"({"TravelProposals":[)" + proposal("2026-12-17T12:00:00", "2026-12-17T12:20:00", train) + "]}"),
               Train, home(2026, 12, 17, 11, 45));
    EXPECT_EQ(departures(list), (std::vector<std::string>{"12:00"}));
    EXPECT_TRUE(list.deviations().empty());

    // An empty dictionary or nothing empties the list.
    for (const Value& empty : {Value(foundation::Dictionary{}), Value()}) {
        // The first pass clears the 12:00 row and its paging; the second starts from an empty list
        // and shows that a null value adds nothing.
        list.merge(empty, Train, home(2026, 12, 17, 10, 0));
        EXPECT_TRUE(list.allProposals().empty());
        EXPECT_FALSE(list.isPaging());
    }
}

TEST(TravelProposalListTest, NoticesByLineMarkTheRowsAndMakeTheAlert)
{
    // A notice is filed under the first of its lines: L9 gets none. A later notice for the same
    // line replaces the earlier one, and a notice whose lines are empty or not a list is left out.
    const Value notices = json(R"([
        {"lines":[{"lineName":"L2"}],"header":"Old","lead":"replaced"},
        {"lines":[{"lineName":"L2"},{"lineName":"L9"}],"header":"Works","lead":"Buses replace trains"},
        {"lines":[{"lineName":"L1"}],"header":"Delay","lead":"Ten minutes"},
        {"lines":[],"header":"None","lead":"no line"},
        {"lines":"L3","header":"Bad","lead":"mistyped"}])");
    TravelProposalList phone(TravelProposalList::Layout::Phone, nullptr);
    phone.mergeDeviations(notices);
    EXPECT_EQ(phone.deviations(), (TravelProposalList::DeviationTexts{{"L1", "Delay\n\n Ten minutes"},
                                                                     {"L2", "Works\n\n Buses replace trains"}}));
    // The layout decides the text: a phone joins header and lead, a tablet keeps the lead alone.
    TravelProposalList tablet(TravelProposalList::Layout::Tablet, nullptr);
    tablet.mergeDeviations(notices);
    EXPECT_EQ(tablet.deviations(),
              (TravelProposalList::DeviationTexts{{"L1", "Ten minutes"}, {"L2", "Buses replace trains"}}));

    // The record is filled by hand, since the lookup needs nothing but its comma-separated
    // lineNames. L4 has no notice and leaves no gap in the message.
    TravelRecord record;
    record.lineNames = "L1,L4,L2";
    EXPECT_TRUE(TravelProposalList::hasDeviation(record, tablet.deviations()));
    EXPECT_EQ(TravelProposalList::deviationMessage(record, tablet.deviations()), "Ten minutes\n\nBuses replace trains");
    record.lineNames = "L4,L2";
    EXPECT_TRUE(TravelProposalList::hasDeviation(record, tablet.deviations())) << "a notice for the second line alone";
    record.lineNames = "L4";
    EXPECT_FALSE(TravelProposalList::hasDeviation(record, tablet.deviations()));
    EXPECT_EQ(TravelProposalList::deviationMessage(record, tablet.deviations()), "");

    tablet.mergeDeviations(Value(foundation::Dictionary{}));
    EXPECT_TRUE(tablet.deviations().empty()) << "a reply replaces the notices";
}

TEST(TravelProposalListTest, AirportOnlyKeepsAirportTrainsOrBusesInTheirOrder)
{
    TravelProposalList list(TravelProposalList::Layout::Phone, nullptr);
    std::string body = "[";
    // Raised by 5 before each use, so the trips leave at 10:10, 10:15 and on to 10:30: all
    // distinct, and always two digits, as the time text needs.
    int minute = 5;
    for (int kind : {6, 4, 2, 1, 4})
        body += (body.size() > 1 ? "," : "") +
                proposal("2026-12-17T10:" + std::to_string(minute += 5) + ":00", "2026-12-17T11:00:00",
                         "[" + stage(kind) + "]");
    const Value reply = json(body + "]");
    struct Case {
        TravelSearch search;
        bool airportOnly;
        std::vector<long> kinds;
    } cases[] = {
        {Train, false, {6, 4, 4}}, {Train, true, {4, 4}}, {Bus, false, {2, 1}}, {Bus, true, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.type + (c.airportOnly ? " airport only" : ""));
        // One list serves all cases: with no page requested, each merge replaces the rows before
        // it.
        list.merge(reply, c.search, home(2026, 12, 17, 10, 0));
        // Two filters in turn: the merge keeps the type's kinds, 6, 4, 4 for a train, and
        // airportOnly, which is given here alone, narrows the shown rows to 4, 4.
        list.rebuildShown(c.search.type, c.airportOnly);
        std::vector<long> kinds;
        for (const TravelRecord& record : list.shownProposals())
            kinds.push_back(record.transportation);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(TravelProposalListTest, ScrollingAndPagingFollowTheShownRows)
{
    TravelProposalList list(TravelProposalList::Layout::Phone, nullptr);
    std::string body = "[";
    // Six trips an hour, eight minutes apart from ten past: trip 19 leaves at 13:18. The
    // departures rise without repeats, so all 20 survive the merge.
    for (int i = 0; i < 20; ++i)
        body += (i ? "," : "") + proposal("2026-12-17T1" + std::to_string(i / 6) + ":" + std::to_string(10 + (i % 6) * 8) + ":00",
                                          "2026-12-17T19:00:00", "[" + stage(4) + "]");
    list.merge(json(body + "]"), Train, home(2026, 12, 17, 10, 0));
    list.rebuildShown("train", false);
    ASSERT_EQ(list.shownProposals().size(), 20u);
    struct Case {
        long lastShown, visible;
        // Empty when the table should not scroll.
        std::optional<long> target;
        long after;
    } cases[] = {
        {0, 8, 0, 0}, {10, 8, 10, 10}, {15, 8, 12, 12}, {20, 8, 12, 12}, {21, 8, std::nullopt, 21}, {0, 30, std::nullopt, -10},
    };
    // The target is capped at rows less visible: with 20 rows and 8 visible, 15 becomes 12 and is
    // stored back as lastShown. A lastShown of 21 lies past the rows and stays untouched. With 30
    // visible the cap is -10, which is stored but gives no target.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastShown) + " with " + std::to_string(c.visible) + " visible");
        list.setLastShown(c.lastShown);
        EXPECT_EQ(list.scrollTarget(c.visible), c.target);
        EXPECT_EQ(list.lastShown(), c.after);
    }
    EXPECT_TRUE(list.isPaging());
    // Twenty rows are shown, so a further page is wanted from 21 on, and with paging off not even
    // then.
    EXPECT_FALSE(list.wantsFurtherPage(20));
    EXPECT_TRUE(list.wantsFurtherPage(21));
    list.rebuildShown("train", false);
    list.setPaging(false);
    EXPECT_FALSE(list.wantsFurtherPage(21));

    // The end is content height less table height, here 1000 - 400 = 600, and the offset must pass
    // it: 600 is not enough. Content shorter than the table puts the end below zero, so offset 0
    // already counts.
    EXPECT_TRUE(TravelProposalList::isAtEnd(400, 1000, 601));
    EXPECT_FALSE(TravelProposalList::isAtEnd(400, 1000, 600));
    EXPECT_TRUE(TravelProposalList::isAtEnd(400, 300, 0)) << "shorter than the table";
    EXPECT_TRUE(TravelProposalList::isAtEnd(0, 100, 101));
}

TEST(TravelProposalListTest, TransferAddressEscapesTheStopAsSegments)
{
    TrafficStationSearchCriteria stop;
    stop.stopId = "3010011";
    // Unescaped, the slash would split the segment, and the question mark or hash would end the
    // path early. The ø shows that other letters go out as UTF-8 bytes, %C3%B8.
    stop.stopName = "Lillestrøm/Nord?#1";
    stop.stopDistrict = "Viken";
    TravelRecord record;
    // Becomes 311220262350, day first, in home time; a few minutes before the new year, a slip in
    // the zone would change the date as well.
    record.departureTime = home(2026, 12, 31, 23, 50);
    const std::string prefix = foundation::localizedString("transit.transfer.url.prefix", "");
    struct Case {
        TravelSearch search;
        const char* path;
    } cases[] = {
        {{"train", true}, "Mellom/Fra/(2350350)Zarvik Lufthavn [alle tog] (Brattmo)/til/(3010011)Lillestr%C3%B8m%2FNord%3F%231 "
                          "(Viken)/etter/311220262350?aso=|transport=4,6"},
        {{"train", false}, "Mellom/Fra/(3010011)Lillestr%C3%B8m%2FNord%3F%231 (Viken)/til/(2350350)Zarvik Lufthavn [alle tog] "
                           "(Brattmo)/etter/311220262350?aso=|transport=4,6"},
        {{"bus", true}, "Mellom/Fra/(2350301)Zarvik Lufthavn [buss] (Brattmo)/til/(3010011)Lillestr%C3%B8m%2FNord%3F%231 "
                        "(Viken)/etter/311220262350?aso=|transport=1,2"},
        {{"bus", false}, "Mellom/Fra/(3010011)Lillestr%C3%B8m%2FNord%3F%231 (Viken)/til/(2350301)Zarvik Lufthavn [buss] "
                         "(Brattmo)/etter/311220262350?aso=|transport=1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.type + (c.search.fromQXA ? " from" : " to"));
        EXPECT_EQ(TravelProposalList::transferAddress(c.search, stop, record), prefix + c.path);
    }
    stop.stopDistrict = "A/B";
    // The district is escaped like the name; its own slash would add a segment too.
    EXPECT_NE(TravelProposalList::transferAddress(Train, stop, record).find("(A%2FB)"), std::string::npos);
}

} // namespace
