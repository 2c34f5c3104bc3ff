#pragma once
// Shared by the information-service tests: the stand-in, a temporary data folder and a capture of
// every log line; recorders of the queue-time and destination delegates; and the check that no
// credential of the configuration shows in an address or a log line.

#include "info/FlightDestinationRequest.h"
#include "info/WaitingTimeRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "standin/AgencyInfoService.h"
#include "standin/QueueTimeService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace infotest {

// Every call as text: "fail: <error>", "nil" or the display text.
struct QueueRecorder : WaitingTimeRequestDelegate {
    std::vector<std::string> calls;
    void operation(WaitingTimeRequest*, const std::string& error) override { calls.push_back("fail: " + error); }
    void operation(WaitingTimeRequest*, const std::optional<std::string>& result) override
    {
        calls.push_back(result ? *result : "nil");
    }
    bool waitFor(std::size_t n = 1)
    {
        return foundation::RunLoop::main().runUntil([&] { return calls.size() >= n; });
    }
};

// Every call: "fail: <error>", "nil" or the destination as a dictionary.
struct DestinationRecorder : FlightDestinationRequestDelegate {
    std::vector<std::string> calls;
    std::optional<foundation::Dictionary> last;
    void operation(FlightDestinationRequest*, const std::string& error) override { calls.push_back("fail: " + error); }
    void operation(FlightDestinationRequest*, const std::optional<foundation::Dictionary>& result) override
    {
        calls.push_back(result ? "dictionary" : "nil");
        last = result;
    }
    bool waitFor(std::size_t n = 1)
    {
        return foundation::RunLoop::main().runUntil([&] { return calls.size() >= n; });
    }
};

class InfoTest : public ::testing::Test {
protected:
    InfoTest()
    {
        foundation::RunLoop::main(); // the test's thread is the main thread
        foundation::setLogCapture(&InfoTest::capture);
    }
    ~InfoTest() override { foundation::setLogCapture(nullptr); }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    standin::AgencyInfoService& agency = standin.server().service<standin::AgencyInfoService>();
    standin::QueueTimeService& queue = standin.server().service<standin::QueueTimeService>();

    static std::vector<std::string>& logged()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    // The configured secrets in every form they could leak in.
    static std::vector<std::string> secrets()
    {
        const foundation::Value& configuration = foundation::Bundle::main().infoDictionary()["QXAConfiguration"];
        std::string user = configuration["QueueServiceUser"].stringValue();
        std::string password = configuration["QueueServicePassword"].stringValue();
        std::string queueLogin = standin::Server::basicAuthorization(user, password).substr(6);
        return {password, user + ":", queueLogin, configuration["AgencyCredential"].stringValue()};
    }

    // No secret in the given addresses (what the requests were built with) or in the log.
    static void expectNoCredentialLeaked(const std::vector<std::string>& addresses)
    {
        std::vector<std::string> seen = addresses;
        seen.insert(seen.end(), logged().begin(), logged().end());
        for (const std::string& secret : secrets()) {
            ASSERT_GE(secret.size(), 4u) << "the configuration lacks a credential";
            for (const std::string& text : seen)
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }

    // What an operation was built with and sent to.
    static std::vector<std::string> addressesOf(const BaseHTTPOperation& operation)
    {
        std::vector<std::string> addresses{operation.urlString()};
        if (operation.theRequest())
            addresses.push_back(operation.theRequest()->url());
        return addresses;
    }

private:
    static void capture(std::string_view line) { logged().emplace_back(line); }
};

} // namespace infotest
