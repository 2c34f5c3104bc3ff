// The stand-in's listening port: never shared with another server, free again at once after a
// stop, and the same for every stand-in of a test process (whose configuration is read once).

#include "standin/Server.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

namespace {

TEST(StandinServer, APortAnotherServerListensOnIsRefusedAndFreeAgainRightAfterItStops)
{
    standin::Server first;
    ASSERT_TRUE(first.start());
    const int port = first.port();
    // The server closes each connection itself, which leaves the port in TIME_WAIT.
    httplib::Client client("127.0.0.1", port);
    ASSERT_TRUE(client.Get("/no-such-service"));

    standin::Server second;
    EXPECT_FALSE(second.start(port)) << "two servers on one port would share its requests";
    first.stop();
    EXPECT_TRUE(second.start(port));
    EXPECT_EQ(second.port(), port);
}

TEST(StandinServer, EveryStandinOfATestProcessListensWhereTheConfigurationPointsFromTheStart)
{
    const char* reserved = std::getenv("QXA_STANDIN_URL");
    ASSERT_TRUE(reserved) << "the test programs' main reserves the port";
    const std::string processURL = reserved;
    for (int round = 0; round < 2; ++round) {
        testsupport::StandinFixture standin;
        EXPECT_EQ(standin.url(), processURL);
        EXPECT_EQ(std::getenv("QXA_STANDIN_URL"), processURL);
    }
    EXPECT_EQ(std::getenv("QXA_STANDIN_URL"), processURL) << "restored";
}

} // namespace
