// The travel-service client: the addresses it asks (type, direction, count, escaping, the year at
// the turn of the year), the delegate calls each kind of reply gives against the stand-in, and
// cancelling or dropping a request while it loads.

#include "transport/TrafficRequest.h"

#include "core/Utils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "standin/TravelService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using foundation::Value;
using standin::Fault;
using standin::TravelService;

// Looks only at the top level of a reply: the kind and how many entries it has.
// {"TravelProposals":[]} has one key and reads "dictionary 1", while [{"Stages":[]}] reads "list
// 1", so nested trips are not counted.
std::string describe(const Value& data)
{
    if (data.isArray())
        return "list " + std::to_string(data.array()->size());
    if (data.isDictionary())
        return "dictionary " + std::to_string(data.dictionary()->size());
    return data.isNull() ? "null" : "other";
}

// Every call as text: "data list 4", "noData", "wrong" (no error) or "wrong error" (an error, code not 0).
struct Recorder : TrafficRequestDelegate {
    std::vector<std::string> calls;
    // Optional hook, run by each delegate call through note(). It is empty unless a test sets it
    // to drop the request or to throw from inside the call.
    std::function<void()> then;

    void responseTrafficDidReceived(TrafficRequest*, const Value& data) override { note("data " + describe(data)); }
    void trafficNoData(TrafficRequest*) override { note("noData"); }
    void wrongTrafficResponse(TrafficRequest*, const std::optional<foundation::Error>& error) override
    {
        // An error whose code is 0 gets a text of its own. No expected list holds "wrong code 0",
        // so such an error fails the comparison instead of passing for a real one.
        note(!error ? "wrong" : error->code != 0 ? "wrong error" : "wrong code 0");
    }
    void note(std::string call)
    {
        // Recorded before the hook runs, so the call is in the list even when the hook throws or
        // drops the request.
        calls.push_back(std::move(call));
        if (then)
            then();
    }
};

// Null removes the setting altogether instead of storing an empty text, which lets a test see what
// is asked when no type was ever chosen.
void setType(const char* type)
{
    if (type)
        Utils::setSettings("TrafficCurrentKey", Value(type));
    else
        Utils::deleteSettings("TrafficCurrentKey");
}

class TrafficRequestTest : public ::testing::Test {
public:
    // The offline flag, the type and the screen size are set through static calls and outlive a
    // test, so they are put back here. A destructor body runs before the members are destroyed, so
    // dir and standin still exist when the setting is deleted.
    ~TrafficRequestTest() override
    {
        foundation::Reachability::setForcedOffline(false);
        Utils::deleteSettings("TrafficCurrentKey");
        Utils::setScreenInfo(0, false);
    }

    // The order of these members matters: they are built from top to bottom, and service is taken
    // from standin's server, so it has to come after it. The recorder goes last and is therefore
    // destroyed first.
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    TravelService& service = standin.server().service<TravelService>();
    Recorder recorder;

    // Waits until the request stops loading, then drains the run loop so that a surplus delegate
    // call would be recorded too. A failed ASSERT here leaves only this helper; the calling test
    // goes on with its own checks.
    static void finish(TrafficRequest& request)
    {
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request.loading(); }, 30));
        foundation::RunLoop::main().runUntilIdle();
    }
};

} // namespace

TEST_F(TrafficRequestTest, TravelAddressFollowsTypeDirectionAndCount)
{
    const std::string tail = "&changeMargin=2&changePunish=20&walkingFactor=100&isAfter=True&proposals=";
    // The type's own id, 2350301 for bus and 2350350 for train, goes in fromplace when fromAirport
    // is true and in toplace when it is false; the given id 3010011 takes the other side. Without
    // a stored type the address is the train's.
    struct Case {
        const char* type;
        bool fromAirport;
        int count;
        std::string expected;
    } cases[] = {
        {"bus", true, 17, "?time=171220261007&fromplace=2350301&toplace=3010011" + tail + "17&transporttypes=Bus,AirportBus"},
        {"bus", false, 10, "?time=171220261007&fromplace=3010011&toplace=2350301" + tail + "10&transporttypes=Bus,AirportBus"},
        {"train", true, 14, "?time=171220261007&fromplace=2350350&toplace=3010011" + tail + "14&transporttypes=Train,AirportTrain"},
        {"train", false, 20, "?time=171220261007&fromplace=3010011&toplace=2350350" + tail + "20&transporttypes=Train,AirportTrain"},
        {nullptr, true, 3, "?time=171220261007&fromplace=2350350&toplace=3010011" + tail + "3&transporttypes=Train,AirportTrain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "unset") + (c.fromAirport ? " from " : " to ") + std::to_string(c.count));
        // Stored before the request is made, because the address is compared as soon as the
        // initialiser returns.
        setType(c.type);
        auto request = TrafficRequest::initWithDelegate(&recorder, "3010011", "171220261007", c.fromAirport, c.count);
        EXPECT_EQ(request->mURL(), standin.url("/travel/Travel/GetTravels/") + c.expected);
        EXPECT_TRUE(request->loading());
        // Each request is finished before the next one starts, so the recorder ends with one call
        // per case, in the order of the table.
        finish(*request);
    }
    // The stand-in reads the same query: the count of trips it gives back.
    ASSERT_EQ(recorder.calls.size(), 5u);
    EXPECT_EQ(recorder.calls[0], "data dictionary 1");
}

TEST_F(TrafficRequestTest, DefaultCountFollowsTheDevice)
{
    // 667 and 666 stand on either side of a limit: the first gives 14 lines, the second 10. The
    // tablet flag gives 20 and 736 gives 17.
    struct Case {
        double height;
        bool tablet;
        int count;
    } cases[] = {{1024, true, 20}, {736, false, 17}, {667, false, 14}, {666, false, 10}, {568, false, 10}};
    for (const Case& c : cases) {
        Utils::setScreenInfo(c.height, c.tablet);
        EXPECT_EQ(TrafficRequest::defaultNumberOfLines(), c.count) << c.height;
    }
    Utils::setScreenInfo(736, false);
    // The count argument is left out, so the default for the 736 phone is used. The search text
    // has an ampersand on both sides, so a count such as 170 would not match.
    auto request = TrafficRequest::initWithDelegate(nullptr, "1", "010120270001", true);
    EXPECT_NE(request->mURL().find("&proposals=17&"), std::string::npos) << request->mURL();
}

TEST_F(TrafficRequestTest, TimeTextKeepsTheCalendarYearAtTheTurnOfTheYear)
{
    // Home zone Europe/Oslo (UTC+1 in winter).
    struct Case {
        // The text is day, month, year, hour and minute in home time. 1767222600 is 23:10 UTC on
        // 31 December 2025, yet the text must be 010120260010, so the year is taken after the
        // change of zone. A week-based year would fail the first two rows, giving 2025 and 2026.
        double utc;
        const char* expected;
    } cases[] = {
        {1735685400, "311220242350"}, // 31 Dec 2024 23:50 home time: its week belongs to 2025
        {1767221400, "311220252350"}, // 31 Dec 2025 23:50, the same
        {1767222600, "010120260010"}, // 1 Jan 2026 00:10
        {1798757400, "311220262350"}, // 31 Dec 2026 23:50
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::getStringDateForTravel(foundation::Date::fromTimeIntervalSince1970(c.utc)), c.expected);
}

TEST_F(TrafficRequestTest, StopTextIsOneSegmentAndIdsKeepTheirCommas)
{
    // In a search text the slash, space, question mark, hash, ampersand and equals sign are all
    // escaped, and ø becomes its two UTF-8 bytes, %C3%B8. In a list of ids the comma separates
    // them and stays as it is, while a slash or space is still escaped.
    struct Case {
        std::string url, expected;
    } cases[] = {
        {TrafficRequest::searchURL("a/b ø?"), "/travel/place/getplaces/a%2Fb%20%C3%B8%3F"},
        {TrafficRequest::searchURL("x#1&y=2"), "/travel/place/getplaces/x%231%26y%3D2"},
        {TrafficRequest::deviationURL("4711,8812"), "/deviation/devirest.svc/json/deviationids/4711,8812"},
        {TrafficRequest::deviationURL("a b,c/d,"), "/deviation/devirest.svc/json/deviationids/a%20b,c%2Fd,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.url, standin.url(c.expected));

    // Sends such a text for real. A bare question mark would end the path and start a query, so
    // the logged path would lack it.
    auto search = TrafficRequest::initWithSearchString(&recorder, "Lille/strøm?");
    finish(*search);
    auto asked = standin.server().requestLog().forPath("/travel/place/getplaces/Lille/strøm?");
    EXPECT_EQ(asked.size(), 1u) << "the server decodes the one segment back to the text";
}

TEST_F(TrafficRequestTest, EachReplyGivesItsCalls)
{
    using Kind = TrafficRequest::Kind;
    using Reply = TravelService::Reply;
    using Endpoint = TravelService::Endpoint;
    // An empty shape keeps the replies the server has after its reset. The expected calls are the
    // whole list, so a second call fails the case. Travel requests turn status 404 and 500 into
    // noData, a 404 for the other kinds gives a wrong call without an error, and a body that
    // cannot be used gives one with an error.
    struct Case {
        const char* name;
        Kind kind;
        std::function<void(TrafficRequestTest&)> shape;
        std::vector<std::string> expected;
    } cases[] = {
        {"travel object", Kind::TravelProposals, {}, {"data dictionary 1"}},
        {"stop list", Kind::StopSearch, {}, {"data list 3"}},
        {"deviation list", Kind::Deviations, {}, {"data list 2"}},
        {"[] is an empty dictionary", Kind::StopSearch,
         [](auto& t) { t.service.setReply(Endpoint::Places, Reply::Body, "[]"); }, {"data dictionary 0"}},
        {"{} is an empty dictionary", Kind::TravelProposals,
         [](auto& t) { t.service.setReply(Endpoint::Travels, Reply::Body, "{}"); }, {"data dictionary 0"}},
        {"a bare list of trips", Kind::TravelProposals,
         [](auto& t) { t.service.setReply(Endpoint::Travels, Reply::Body, R"([{"Stages":[]}])"); }, {"data list 1"}},
        {"empty TravelProposals", Kind::TravelProposals,
         [](auto& t) { t.service.setReply(Endpoint::Travels, Reply::Body, R"({"TravelProposals":[]})"); },
         {"data dictionary 1"}},
        {"HTML page: failure only", Kind::TravelProposals,
         [](auto& t) { t.service.setReply(Endpoint::Travels, Reply::Html); }, {"wrong error"}},
        {"two other characters: failure only", Kind::StopSearch,
         [](auto& t) { t.service.setReply(Endpoint::Places, Reply::Body, "ok"); }, {"wrong error"}},
        {"a top-level number", Kind::Deviations,
         [](auto& t) { t.service.setReply(Endpoint::Deviations, Reply::Body, "4711"); }, {"wrong error"}},
        {"404 travel", Kind::TravelProposals,
         [](auto& t) { t.service.setReply(Endpoint::Travels, Reply::NotFound); }, {"noData"}},
        {"404 stop search", Kind::StopSearch,
         [](auto& t) { t.service.setReply(Endpoint::Places, Reply::NotFound); }, {"wrong"}},
        {"404 deviations", Kind::Deviations,
         [](auto& t) { t.service.setReply(Endpoint::Deviations, Reply::NotFound); }, {"wrong"}},
        {"500 travel", Kind::TravelProposals,
         [](auto& t) { t.standin.server().faults().set("/travel/*", Fault{.serverError = true}); }, {"noData"}},
        {"cut-off body", Kind::StopSearch,
         [](auto& t) { t.standin.server().faults().set("/travel/*", Fault{.truncatedBody = true}); }, {"wrong error"}},
        {"broken body", Kind::TravelProposals,
         [](auto& t) { t.standin.server().faults().set("/travel/*", Fault{.malformedBody = true}); }, {"wrong error"}},
        {"dropped travel", Kind::TravelProposals,
         [](auto& t) { t.standin.server().faults().set("/travel/*", Fault{.offline = true}); }, {"wrong"}},
        {"dropped deviations", Kind::Deviations,
         [](auto& t) { t.standin.server().faults().set("/deviation/*", Fault{.offline = true}); }, {"wrong"}},
        {"unstartable (offline)", Kind::TravelProposals, [](auto&) { foundation::Reachability::setForcedOffline(true); },
         {"wrong"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin.server().reset();
        // The offline flag does not belong to the server, so reset() is not relied on to clear it.
        foundation::Reachability::setForcedOffline(false);
        recorder.calls.clear();
        // Calling an empty std::function throws, so the cases without a shape must be skipped
        // here.
        if (c.shape)
            c.shape(*this);
        TrafficRequestRef request;
        switch (c.kind) {
        case Kind::TravelProposals:
            request = TrafficRequest::initWithDelegate(&recorder, "3010011", "171220261007", true, 1);
            break;
        case Kind::StopSearch: request = TrafficRequest::initWithSearchString(&recorder, "oslo"); break;
        // Three ids are asked and the unshaped reply has two entries, so the list need not match
        // the ids one to one.
        case Kind::Deviations: request = TrafficRequest::initWithDeviationString(&recorder, "4711,8812,9999"); break;
        }
        // At this point the caller has only just received its reference. A call from inside the
        // initialiser would reach a delegate that does not yet know the request.
        EXPECT_TRUE(recorder.calls.empty()) << "nothing is reported from inside the initialiser";
        finish(*request);
        EXPECT_EQ(recorder.calls, c.expected);
        EXPECT_FALSE(request->loading());
    }
}

TEST_F(TrafficRequestTest, CancelOrDropWhileLoadingSilencesAndLaterCancelChangesNothing)
{
    // The delay keeps both requests loading while one is cancelled and the other is dropped.
    standin.server().faults().set("/travel/*", Fault{.delayMs = 200});
    auto cancelled = TrafficRequest::initWithSearchString(&recorder, "oslo");
    auto dropped = TrafficRequest::initWithSearchString(&recorder, "lil");
    cancelled->cancel();
    EXPECT_FALSE(cancelled->loading());
    EXPECT_EQ(cancelled->mDelegate(), nullptr);
    dropped.reset();
    // Started last and under the same delay, so when it is done the two earlier replies have had
    // their time as well. Its delegate is null, so it adds nothing to the recorded calls.
    auto witness = TrafficRequest::initWithSearchString(nullptr, "drammen");
    finish(*witness);
    EXPECT_TRUE(recorder.calls.empty());

    standin.server().faults().clearAll();
    auto done = TrafficRequest::initWithSearchString(&recorder, "oslo");
    finish(*done);
    // Cancelling a finished request leaves the delegate in place, unlike the cancel during loading
    // above, which clears it.
    done->cancel();
    EXPECT_EQ(done->mDelegate(), &recorder);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"data list 3"});
}

TEST_F(TrafficRequestTest, DelegateMayLetGoOfTheRequestInsideItsCall)
{
    TrafficRequestRef request = TrafficRequest::initWithSearchString(&recorder, "oslo");
    // This variable is the test's only reference, so the request is let go while its own delegate
    // call is still running.
    recorder.then = [&] { request.reset(); };
    // The wait looks at the reference and not at loading(), since there is no request left to ask
    // once the hook has run.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request; }, 30));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"data list 3"});
}

TEST_F(TrafficRequestTest, AnAddressThatCannotLoadFailsLaterAndAThrowingDelegateEndsTheRequest)
{
    // No travel service configured: the address is no URL, and the failure still comes, later.
    const Value saved = foundation::Bundle::main().infoDictionary();
    // Only this copy is edited; the test relies on saved staying as it was, so that the
    // configuration can be put back.
    Value changed = saved;
    changed.mutableDictionary()["QXAConfiguration"].mutableDictionary().erase("TravelBaseURL");
    foundation::Bundle::main().setInfoDictionaryForTesting(changed);
    auto unusable = TrafficRequest::initWithSearchString(&recorder, "oslo");
    // Put back at once: the address was built in the initialiser, so the request keeps its
    // unusable one, without host or the leading /travel.
    foundation::Bundle::main().setInfoDictionaryForTesting(saved);
    EXPECT_EQ(unusable->mURL(), "/place/getplaces/oslo");
    EXPECT_TRUE(recorder.calls.empty());
    finish(*unusable);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"wrong"});

    // An exception from the delegate's handler is caught and logged; nothing more is called.
    recorder.calls.clear();
    // The recorder notes the call before this throws, so exactly one entry shows that the
    // exception was not followed by a wrongTrafficResponse call.
    recorder.then = [] { throw std::runtime_error("handler failed"); };
    auto thrown = TrafficRequest::initWithSearchString(&recorder, "oslo");
    finish(*thrown);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"data list 3"});
    EXPECT_FALSE(thrown->loading());
}
