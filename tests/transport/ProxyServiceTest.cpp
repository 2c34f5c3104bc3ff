// The parking price client against the stand-in: what goes over the wire, and that every request
// ends in exactly one outcome for its delegate, or none once cancelled or its service is gone.

#include "transport/ProxyService.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"
#include "standin/ParkingService.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using standin::Fault;
using standin::ParkingService;
using Reply = ParkingService::Reply;

// Joins fields in the order the row holds them, so a change of order shows in the comparison. The
// comma goes in only once there is text: A=1 and B=2 give "A=1,B=2".
std::string joined(const ProxyRow& row)
{
    std::string out;
    for (const auto& [field, text] : row)
        out += (out.empty() ? "" : ",") + field + "=" + text;
    return out;
}

// Turns what the service tells its delegate into strings the tests compare by prefix or in full.
// It must outlive the services that are given its address, which is why it is a member of the
// fixture.
struct Recorder : ProxyDelegate {
    std::vector<std::string> calls;
    std::vector<ProxyRow> lastRows;

    // "rows <count>" with the first two rows: enough to tell a list from a record.
    void authorizedWithData(const std::vector<ProxyRow>& rows) override
    {
        // The string describes two rows at most; the whole list is kept for checks further down,
        // such as SumPris in the third row.
        lastRows = rows;
        std::string call = "rows " + std::to_string(rows.size());
        // Both bounds are needed: an empty list gives plain "rows 0", and a list of ten still
        // names only its first two.
        for (std::size_t at = 0; at < rows.size() && at < 2; ++at)
            call += (at == 0 ? ": " : " | ") + joined(rows[at]);
        calls.push_back(call);
    }
    void failedWithReason(const std::string& reason) override { calls.push_back("failed " + reason); }
    void disconnected() override { calls.push_back("disconnected"); }
};

// The capture is a plain function with nowhere to keep lines of its own, so they gather in a
// global. Nothing clears it, so a second test that captures would also see the earlier lines.
std::vector<std::string> g_log;
void captureLog(std::string_view line)
{
    // Copies the text into a string, since the view need not stay valid after the call.
    g_log.emplace_back(line);
}

// 2026-03-28 09:00 UTC (10:00 in Oslo) and two days and three hours later.
const foundation::Date Start = foundation::Date::fromTimeIntervalSince1970(1774688400);
// 183600 seconds, or 51 hours: 12:00 UTC on 30 March. Oslo has changed to summer time by then, so
// the clock there reads 14:00, not 13:00.
const foundation::Date End = Start.addingTimeInterval(2 * 86400 + 3 * 3600);

// Pairs real clients with a local server: the helpers build a service, start a request and run the
// main loop until it is over. Tests then compare what the recorder heard with what the server
// logged.
class ProxyServiceTest : public ::testing::Test {
protected:
    ProxyServiceTest() { foundation::RunLoop::main(); }
    // Stands in the destructor so that the capture is also removed when a failed ASSERT leaves a
    // test early.
    ~ProxyServiceTest() override { foundation::setLogCapture(nullptr); }

    testsupport::StandinFixture standin;
    // Bound to an object inside the server, so it must be declared after the fixture member that
    // owns the server.
    ParkingService& parking = standin.server().service<ParkingService>();
    Recorder recorder;

    // Returned by unique pointer so that a test can end the service while a request is still
    // running. The password can be replaced to provoke a refused login or to check escaping.
    std::unique_ptr<ProxyService> priceList(std::string password = ProxyService::password())
    {
        return std::make_unique<ProxyService>(ProxyService::priceListURL(), ProxyService::userName(), password, &recorder);
    }
    std::unique_ptr<ProxyService> calculator()
    {
        return std::make_unique<ProxyService>(ProxyService::calculatorURL(), ProxyService::CalculatorNamespace,
                                              ProxyService::userName(), ProxyService::password(), &recorder);
    }
    static std::shared_ptr<SoapRequest> askList(ProxyService& service)
    {
        // These arguments come back in the envelope: the number inside Qualification, 0 as
        // startRecord and 10 as maxLimit.
        return service.authorizeWithQualification("0007001", 0, 10);
    }
    static std::shared_ptr<SoapRequest> askPrice(ProxyService& service, const char* house = "1110")
    {
        return service.authorizeWithQualification("0007001", house, Start, End, "ServicePrice");
    }
    // Until the request has let go of itself and everything it posted has run.
    void finish(std::shared_ptr<SoapRequest>&& request)
    {
        // The reference is to the caller's own pointer, so the reset below empties that one. If a
        // test kept a strong pointer, the weak one could not expire and the wait would end at its
        // limit of 30.
        std::weak_ptr<SoapRequest> weak = request;
        request.reset();
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return weak.expired(); }, 30));
        // Runs what is still queued after the request has gone, so that a late second callback is
        // recorded before the test counts the calls.
        foundation::RunLoop::main().runUntilIdle();
    }
    std::vector<standin::RecordedRequest> asked() { return standin.server().requestLog().forPath(ParkingService::Path); }
};

} // namespace

// Covers the login exchange and the exact list envelope. The first half uses the real password to
// check the headers; the second uses one with markup characters to check the body.
TEST_F(ProxyServiceTest, SendsTheExactEnvelopesAndTheCredentialOnlyOnTheChallenge)
{
    auto service = priceList();
    finish(askList(*service));
    ASSERT_EQ(recorder.calls.size(), 1u);
    // Only the start is compared: the count, the whole first row and the beginning of the second.
    EXPECT_TRUE(recorder.calls[0].starts_with(
        "rows 10: Omraade=P0 Økonomi,En_time=15,Per_dogn=80,En_uke=400,To_uker=750,Tre_uker=1050 | Omraade=P1 Ekspress"))
        << recorder.calls[0];

    auto requests = asked();
    ASSERT_EQ(requests.size(), 2u) << "a probe without the credential, then the answer to the challenge";
    EXPECT_FALSE(requests[0].header("Authorization"));
    EXPECT_EQ(requests[1].header("Authorization"), standin::Server::basicAuthorization("QXA", "KVT4829"));
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.param("webService"), "OB:PL:PriceList");
        EXPECT_EQ(request.param("server"), "epn17");
        EXPECT_EQ(request.header("SOAPAction"), "urn:OB:PL:PriceList/GetList");
        EXPECT_EQ(request.header("Content-Type"), "text/xml; charset=utf-8");
    }
    EXPECT_EQ(ProxyService::priceListURL().find("KVT4829"), std::string::npos);

    // A password with markup in it stays one value (the stand-in then refuses the login).
    standin.server().requestLog().clear();
    // The log and the calls are both emptied, so that the first logged request and the only
    // recorded call below belong to the odd password.
    recorder.calls.clear();
    auto odd = priceList("K<&9");
    finish(askList(*odd));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed Could not authenticate this request"});
    // Guards the index that follows: with no request logged there would be no first body to read.
    ASSERT_FALSE(asked().empty());
    EXPECT_EQ(asked()[0].body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns=\"urn:OB:PL:PriceList\"><soap:Body>"
              "<GetList><userName>QXA</userName><password>K&lt;&amp;9</password>"
              "<Qualification>'Facility No' = \"0007001\"</Qualification><startRecord>0</startRecord>"
              "<maxLimit>10</maxLimit></GetList></soap:Body></soap:Envelope>");
}

TEST_F(ProxyServiceTest, CalculatorEnvelopeCarriesHomeTimeAndNoCredential)
{
    // In New York the start would read 05:00, so the 10:00 expected in the envelope shows that the
    // device's zone is not used. The optional lets the zone end before the checks, without another
    // block.
    std::optional<testsupport::ScopedTimeZone> device(std::in_place, "America/New_York");
    auto service = calculator();
    finish(askPrice(*service));
    device.reset();

    EXPECT_EQ(recorder.calls, std::vector<std::string>{"rows 4: Facility_No=0007001 | P-Hus_No=1110"});
    // 51 hours across the night the clocks move on: two days at 210 and three hours at 40.
    ASSERT_EQ(recorder.lastRows.size(), 4u);
    // 2 x 210 + 3 x 40 = 540. Subtracting the clock times 10:00 and 14:00 would give four odd
    // hours instead of three, and 580.
    EXPECT_EQ(recorder.lastRows[2], (ProxyRow{{"SumPris", "540.00"}}));
    auto requests = asked();
    ASSERT_EQ(requests.size(), 2u);
    // The action is the bare namespace here, whereas the price list adds "/GetList" to its own.
    EXPECT_EQ(requests[1].header("SOAPAction"), "urn:OB:KA:Kalkulator");
    EXPECT_EQ(requests[1].param("webService"), "OB:KA:Kalkulator");
    // Unlike GetList, this body carries neither user name nor password, and the end time comes
    // before the start time.
    EXPECT_EQ(requests[1].body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns=\"urn:OB:KA:Kalkulator\"><soap:Body>"
              "<Service><Facility_No>0007001</Facility_No><P-Hus_No>1110</P-Hus_No>"
              "<Til_dato>2026-03-30T14:00:00.000</Til_dato><Fra_dato>2026-03-28T10:00:00.000</Fra_dato>"
              "<zTmpFyrFilter>ServicePrice</zTmpFyrFilter><GatePrice>Yes</GatePrice></Service></soap:Body></soap:Envelope>");
}

// Runs both services through ordinary, odd and broken replies. Each case must give exactly one
// call with the expected start, and the log lines gathered over all cases are then searched for
// the credential.
TEST_F(ProxyServiceTest, EveryReplyEndsInOneCallback)
{
    struct Case {
        const char* name;
        // Picks the service and the matching question: true asks for the price list, false for a
        // price.
        bool list;
        Reply reply;
        Fault fault;
        std::string call; // the start of the one call
    } cases[] = {
        {"list", true, Reply::Normal, {}, "rows 10: Omraade=P0"},
        {"record", false, Reply::Normal, {}, "rows 4: Facility_No=0007001 | P-Hus_No=1110"},
        {"Fault in 200", true, Reply::FaultOk, {}, "failed soapenv:Server ERROR (9093): Service busy\ntry again"},
        {"Fault in 500", false, Reply::Fault, {}, "failed soapenv:Server ERROR (302): Entry does not exist in database\n"},
        {"SOAP-ENV prefix", true, Reply::OtherPrefix, {}, "rows 10: Omraade=P0"},
        {"not XML", true, Reply::Normal, {.malformedBody = true}, "failed "},
        {"no Body", true, Reply::NoBody, {}, "failed The reply holds no SOAP Body"},
        {"HTML 500", true, Reply::Html500, {}, "failed The server answered with status 500"},
        {"empty list", true, Reply::EmptyList, {}, "rows 0"},
        {"short record", false, Reply::ShortRecord, {}, "rows 2: Facility_No=0007001 | P-Hus_No=1110"},
        {"house 1108", false, Reply::House1108, {}, "rows 4: Facility_No=0007001 | P-Hus_No=1108"},
        {"dropped", false, Reply::Normal, {.offline = true}, "failed "},
        {"refused login", true, Reply::Normal, {.refusedLogin = true}, "failed Could not authenticate this request"},
        {"redirect", true, Reply::Redirect, {}, "failed The server answered with status 302"},
    };
    foundation::setLogCapture(captureLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the reply and the fault are set, so that each case starts from
        // the server's initial state and then gets only its own settings.
        standin.server().reset();
        parking.setReply(std::string(ParkingService::BothServices), c.reply);
        standin.server().faults().set(ParkingService::Path, c.fault);
        recorder.calls.clear();
        auto service = c.list ? priceList() : calculator();
        // The question names house 1110 in every price case, so the 1108 expected in one of them
        // can only come from the reply.
        finish(c.list ? askList(*service) : askPrice(*service));
        // The count may be wrong because it is zero, so the message checks for an empty list
        // before it reads the last call.
        ASSERT_EQ(recorder.calls.size(), 1u) << (recorder.calls.empty() ? "" : recorder.calls.back());
        EXPECT_TRUE(recorder.calls[0].starts_with(c.call)) << recorder.calls[0];
        // Some cases expect no more than "failed ", which an empty reason would also satisfy; this
        // asks for at least one character after it.
        if (recorder.calls[0].starts_with("failed ")) {
            EXPECT_GT(recorder.calls[0].size(), std::string("failed ").size()) << "a reason is given";
        }
    }
    // The redirect case is the last in the table, so no later reset of the server comes between it
    // and this check.
    EXPECT_TRUE(standin.server().requestLog().forPath(ParkingService::RedirectTarget).empty()) << "no redirect followed";
    // With no lines captured the loop below would pass without having checked anything.
    ASSERT_FALSE(g_log.empty());
    for (const std::string& line : g_log) {
        EXPECT_EQ(line.find("KVT4829"), std::string::npos) << line;
        // Drops the six characters of "Basic ", so that the encoded credential is found even where
        // it is logged without its scheme.
        EXPECT_EQ(line.find(standin::Server::basicAuthorization("QXA", "KVT4829").substr(6)), std::string::npos) << line;
        EXPECT_EQ(line.find(ParkingService::RedirectTarget), std::string::npos) << line;
    }
    // Compares the whole line, so its prefix and wording are fixed, not just the presence of the
    // message.
    EXPECT_TRUE(std::ranges::any_of(g_log, [](const std::string& line) {
        return line == "ERROR::SoapRequest::handleError:Error: Could not authenticate this request";
    }));
}

TEST_F(ProxyServiceTest, OfflineFailsOnceAndSendsNothing)
{
    foundation::Reachability::setForcedOffline(true);
    auto service = priceList();
    finish(askList(*service));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed The network is not available"});
    // The empty log tells this outcome from a failed attempt: the request ended before anything
    // reached the server.
    EXPECT_TRUE(asked().empty());
}

TEST_F(ProxyServiceTest, AHostThatCannotBeReachedIsNotAvailable)
{
    // Relies on nothing listening on port 1 of this machine. The reason differs from the offline
    // one, because here the network is up and only the host fails.
    ProxyService service("http://127.0.0.1:1/arsys/services/ARService?server=epn17&webService=OB:PL:PriceList",
                         ProxyService::userName(), ProxyService::password(), &recorder);
    finish(askList(service));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed The host is not available"});
}

// Three ways to silence a request: cancelling it, destroying its service while the reply is slow,
// and destroying its service after an offline start. The recorder must stay empty throughout.
TEST_F(ProxyServiceTest, NothingIsHeardAfterCancelOrTheServicesEnd)
{
    // The delay keeps the requests in flight while they are cancelled or lose their service; a
    // quick reply could otherwise come first.
    standin.server().faults().set(ParkingService::Path, {.delayMs = 300});
    auto service = priceList();
    auto cancelled = askList(*service);
    EXPECT_TRUE(cancelled->cancel());
    EXPECT_FALSE(cancelled->cancel()) << "only a running request is stopped";
    finish(std::move(cancelled));

    // Only a weak pointer is kept, so the test does not keep the request alive itself and its
    // expiry shows that the request was released.
    std::weak_ptr<SoapRequest> pending = askList(*service);
    auto calculatorService = calculator();
    std::weak_ptr<SoapRequest> pendingPrice = askPrice(*calculatorService);
    service.reset();
    calculatorService.reset();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return pending.expired() && pendingPrice.expired(); }, 30));
    // Until the slow replies have come back: had they been waited for, they were heard.
    ASSERT_TRUE(standin.waitForAnswers(ParkingService::Path));
    // The message is evaluated only when the expectation fails, and then there is a first call to
    // read.
    EXPECT_TRUE(recorder.calls.empty()) << recorder.calls.front();

    // Offline failures are not heard either once the service is gone.
    foundation::Reachability::setForcedOffline(true);
    auto offline = priceList();
    // The loop does not run between asking and dropping the service, so a queued failure finds the
    // service gone. A failure reported inside the call itself would be recorded too.
    askList(*offline);
    offline.reset();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ProxyServiceTest, TheStandinsControlPathShapesReplies)
{
    // Returns the HTTP status, or 0 when there was no response, so a failed connection matches
    // neither 200 nor 400.
    auto control = [&](const std::string& body) {
        foundation::URLRequest request(standin.url(ParkingService::ControlPath));
        request.setHTTPMethod("POST");
        request.setHTTPBody(foundation::Bytes(body.begin(), body.end()));
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        return result.response ? result.response->statusCode() : 0;
    };
    EXPECT_EQ(control(R"({"webService":"OB:PL:PriceList","reply":"emptyList"})"), 200);
    // This refused request addresses every service and the next one names none. The normal price
    // record below shows that neither changed the calculator's reply.
    EXPECT_EQ(control(R"({"webService":"*","reply":"noSuchReply"})"), 400);
    EXPECT_EQ(control(R"({"reply":"fault"})"), 400);

    auto service = priceList();
    finish(askList(*service));
    auto prices = calculator();
    finish(askPrice(*prices));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rows 0", "rows 4: Facility_No=0007001 | P-Hus_No=1110"}))
        << "only the price list was shaped";
}
