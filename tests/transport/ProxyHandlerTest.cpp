// Which delegate call each outcome of each result operation makes.

#include "transport/ProxyHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each delegate call becomes one string in arrival order, so a whole outcome compares as a vector
// and an empty vector means no call was made.
struct Recorder : ProxyDelegate {
    std::vector<std::string> calls;
    void authorizedWithData(const std::vector<ProxyRow>& rows) override { calls.push_back("rows " + std::to_string(rows.size())); }
    void failedWithReason(const std::string& reason) override { calls.push_back("failed " + reason); }
    void disconnected() override { calls.push_back("disconnected"); }
};

} // namespace

TEST(ProxyHandlerTest, OutcomesReachTheDelegateByOperation)
{
    // Of the error only the description reaches the delegate, not the domain or 404. A fault gives
    // its code, a space, its text and a newline, with the empty detail adding nothing after it.
    const SoapResult error = foundation::Error{"SoapRequest", 404, "Could not create connection"};
    const SoapResult fault = services::SoapFault{"soapenv:Server", "busy", "", ""};
    // The second row has no fields but still counts, hence "rows 2".
    const SoapResult rows = std::vector<ProxyRow>{{{"Omraade", "P1 Ekspress"}}, {}};
    struct Case {
        SoapAction action;
        const SoapResult& result;
        std::vector<std::string> calls;
    } cases[] = {
        {&ProxyHandler::authorized, error, {"failed Could not create connection"}},
        {&ProxyHandler::authorized, fault, {"failed soapenv:Server busy\n"}},
        {&ProxyHandler::authorized, rows, {"rows 2"}},
        {&ProxyHandler::pinged, error, {"failed Could not create connection"}},
        {&ProxyHandler::pinged, rows, {}},
        {&ProxyHandler::disconnected, fault, {"failed soapenv:Server busy\n"}},
        {&ProxyHandler::disconnected, rows, {"disconnected"}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ProxyHandler handler(&recorder);
        (handler.*c.action)(c.result);
        EXPECT_EQ(recorder.calls, c.calls);
        // The second comparison uses the same expected list: one more entry would mean the
        // detached handler still reached the recorder.
        handler.setDelegate(nullptr);
        (handler.*c.action)(c.result); // a handler whose screen has gone drops everything
        EXPECT_EQ(recorder.calls, c.calls);
    }
}
