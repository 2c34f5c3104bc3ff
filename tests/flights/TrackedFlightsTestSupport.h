#pragma once
// Shared by the tracked-flight refresh and poll tests: home-time instants, feed flights, tracking
// a flight, a fixture with the stand-in on a winter morning, the log written during a test, and
// the check that no configured secret went out.

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "standin/FlightFeedService.h"
#include "standin/HomeDay.h"
#include "standin/Server.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trackedtest {

inline foundation::Date homeTime(int month, int day, int hour, int minute = 0)
{
    auto calendar = foundation::Calendar::gregorian(foundation::TimeZone::named("Europe/Oslo"));
    return *calendar.date({2026, month, day, hour, minute, 0});
}

inline standin::FeedFlight feedFlight(std::string number, std::string arrDep, foundation::Date scheduled,
                                      std::string gateStatus = {})
{
    standin::FeedFlight flight;
    flight.uniqueID = number + arrDep;
    flight.airline = number.substr(0, 2);
    flight.flightId = std::move(number);
    flight.domInt = "S";
    flight.arrDep = std::move(arrDep);
    flight.airport = "CPH";
    flight.gate = flight.arrDep == "D" ? "B7" : "";
    flight.belt = flight.arrDep == "A" ? "4" : "";
    flight.gateStatus = std::move(gateStatus);
    flight.scheduleTime = scheduled;
    return flight;
}

// Tracks a flight entered by number and time, as the future-flight screen does.
inline MyFlightRef track(const std::string& number, foundation::Date time, bool departure = true)
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    EXPECT_TRUE(storage.setMyFlight(time, number, departure));
    return storage.hasInMyFlights(number, Utils::dateFormatter().string(time), departure);
}

// A data folder, the stand-in and the manual clock at 10:30 on a winter day, when the home zone is
// one hour ahead of UTC.
class TrackedFlightsTest : public ::testing::Test {
protected:
    TrackedFlightsTest() { foundation::RunLoop::main(); } // the test's thread is the main thread

    // The board feed's flights of the day holding `day`, which the per-flight feed answers from.
    void serve(foundation::Date day, std::vector<standin::FeedFlight> flights)
    {
        standin.server().service<standin::FlightFeedService>().setFlights(standin::HomeDay::containing(day),
                                                                           std::move(flights));
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{homeTime(12, 16, 10, 30)};
};

using testsupport::LogCapture;

// Every credential, password or key text of the configuration.
inline std::vector<std::string> configuredSecrets()
{
    std::vector<std::string> secrets;
    const auto* configuration = foundation::Bundle::main().infoDictionary()["QXAConfiguration"].dictionary();
    if (!configuration)
        return secrets;
    for (const auto& [key, value] : *configuration) {
        bool secret = key.find("Credential") != std::string::npos || key.find("Password") != std::string::npos
            || key.find("Key") != std::string::npos;
        if (secret && value.string() && !value.string()->empty())
            secrets.push_back(*value.string());
    }
    return secrets;
}

// No request to `path` carried a credential, and no secret reached its query or the log.
inline void expectNoCredentialSent(standin::Server& server, const std::string& path, const LogCapture& log)
{
    auto secrets = configuredSecrets();
    ASSERT_FALSE(secrets.empty());
    for (const auto& request : server.requestLog().forPath(path)) {
        EXPECT_FALSE(request.header("Authorization")) << path;
        for (const auto& [key, value] : request.params)
            for (const auto& secret : secrets)
                EXPECT_EQ(value.find(secret), std::string::npos) << key;
    }
    for (const auto& line : log.all())
        for (const auto& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace trackedtest
