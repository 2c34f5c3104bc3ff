#include "platform/foundation/URLLoader.h"
#include "standin/HomeDay.h"
#include "standin/QueueFeedService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace standin;

namespace {

std::string body(const testsupport::StandinFixture& standin)
{
    auto result = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(QueueFeedService::Path)));
    EXPECT_FALSE(result.error);
    return std::string(result.body.begin(), result.body.end());
}

TEST(QueueFeedServiceTest, TheQueueFeedListsTheSecurityPointUnlessShaped)
{
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{HomeDay{2026, 12, 16}.at(7, 40)};
    std::string generated = body(standin);
    EXPECT_TRUE(std::regex_search(generated, std::regex(
        "^<\\?xml[^>]*>\\s*<bliptrack><analyses>.*<analysis><name>MAZE1234</name><waitingtime_min>[0-9]+</waitingtime_min>"
        "</analysis>.*</analyses></bliptrack>")));

    auto& queue = standin.server().service<QueueFeedService>();
    // An empty string gives a waitingtime_min element with nothing in it, while nullopt leaves the
    // element out. The ampersand in A&B must arrive escaped.
    queue.setPoints(std::vector<QueuePoint>{{"MAZE1234", ""}, {"A&B", std::nullopt}});
    EXPECT_NE(body(standin).find("<analysis><name>MAZE1234</name><waitingtime_min></waitingtime_min></analysis>"
                                 "<analysis><name>A&amp;B</name></analysis>"),
              std::string::npos);
    standin.server().reset();
    EXPECT_EQ(body(standin), generated);
}

} // namespace
