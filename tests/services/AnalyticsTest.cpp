/*
 * Logs a session start and two events into a temporary application directory, then reads the log
 * back line by line, parsing each line as JSON on its own.
 */
#include "platform/services/Analytics.h"

#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

TEST(AnalyticsTest, EventsAreAppendedAsOneJsonObjectPerLine)
{
    testsupport::TempAppDir dir;
    services::Analytics::startSession("GW7RBQ2KXM9DVH4CYP6N");
    services::Analytics::logEvent("MY_FLIGHT_ADDED", {{"DIRECTION", "DEPARTURE"}});
    // A raw line break in the value would split the record over two lines, and a lone 0xff byte is
    // not valid UTF-8.
    services::Analytics::logEvent("CAMPAIGN", {{"name", "line\nbreak \"quoted\" \xff"}});

    std::ifstream in(services::Analytics::logFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("GW7RBQ2KXM9DVH4CYP6N"), std::string::npos) << "project keys are not written";
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "SESSION_STARTED");
    EXPECT_EQ(lines[1]["event"], "MY_FLIGHT_ADDED");
    EXPECT_EQ(lines[1]["parameters"]["DIRECTION"], "DEPARTURE");
    EXPECT_TRUE(lines[1]["time"].is_string());
    // Four letters, the break and five letters make the ten compared.
    EXPECT_EQ(lines[2]["parameters"]["name"].get<std::string>().substr(0, 10), "line\nbreak");
}

} // namespace
