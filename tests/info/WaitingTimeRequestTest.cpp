#include "InfoTestSupport.h"

#include "info/WaitingTimeRequest.h"
#include "tests/support/ManualClock.h"

namespace {

using infotest::InfoTest;
using infotest::QueueRecorder;
using standin::QueueTimeService;

TEST(WaitingTimeRequestReplyTest, OnlyAnAvailableTextIsAWaitingTime)
{
    struct Case {
        const char* body;
        std::optional<std::string> expected;
    } cases[] = {
        {R"({"available":true,"displayString":"7 min"})", "7 min"},
        {R"({"available":true,"displayString":""})", ""},
        {R"({"available":false,"displayString":"7 min"})", std::nullopt},
        {R"({"displayString":"7 min"})", std::nullopt},
        {R"({"available":true})", std::nullopt},
        {R"({"available":true,"displayString":null})", std::nullopt},
        // Keys of another type than the service's are no waiting time.
        {R"({"available":"true","displayString":"7 min"})", std::nullopt},
        {R"({"available":1,"displayString":"7 min"})", std::nullopt},
        {R"({"available":true,"displayString":7})", std::nullopt},
        {R"({"available":true,"displayString":["7 min"]})", std::nullopt},
        {R"([{"available":true,"displayString":"7 min"}])", std::nullopt},
        {R"("7 min")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        auto result = WaitingTimeRequest::resultFromReply(c.body);
        ASSERT_TRUE(result.has_value()) << c.body;
        EXPECT_EQ(*result, c.expected) << c.body;
    }
    for (const char* notJSON : {"", "<html><body>Service unavailable</body></html>", R"({"available":true,"displ)"})
        EXPECT_FALSE(WaitingTimeRequest::resultFromReply(notJSON).has_value()) << notJSON;
}

class WaitingTimeRequestTest : public InfoTest {};

TEST_F(WaitingTimeRequestTest, TheLoginAnswersTheQueueHostsChallengeAndNeverTravelsInTheAddress)
{
    QueueRecorder delegate;
    auto request = WaitingTimeRequest::sendRequestWithDelegate(&delegate);
    EXPECT_TRUE(delegate.calls.empty()); // nothing is delivered from inside start()
    ASSERT_TRUE(delegate.waitFor());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"4 min"});
    EXPECT_FALSE(request->isLoading());

    EXPECT_EQ(request->urlString(), standin.url(QueueTimeService::Path));
    auto sent = standin.server().requestLog().forPath(QueueTimeService::Path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].header("Authorization")); // the first asks without, the challenge brings it
    EXPECT_EQ(sent[1].header("Authorization"), standin::Server::basicAuthorization("qxaapp", "7t4Rkm905"));
    expectNoCredentialLeaked(addressesOf(*request));
}

TEST_F(WaitingTimeRequestTest, EachLoopAsksEvery120SecondsOnItsOwnScheduleAndKeepsItsDelegate)
{
    testsupport::ManualClock clock(foundation::Date::fromTimeIntervalSince1970(1'800'000'000));
    auto first = std::make_shared<QueueRecorder>();
    std::weak_ptr<QueueRecorder> firstAlive = first;
    WaitingTimeRequest::runRequestInLoopWithDelegate(first);
    first.reset();
    ASSERT_FALSE(firstAlive.expired());
    ASSERT_TRUE(firstAlive.lock()->waitFor(1));

    clock.advance(60);
    auto second = std::make_shared<QueueRecorder>();
    WaitingTimeRequest::runRequestInLoopWithDelegate(second);
    ASSERT_TRUE(second->waitFor(1));

    queue.setReply(R"({"available":false})");
    clock.advance(60); // the first loop's second request
    ASSERT_TRUE(firstAlive.lock()->waitFor(2));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(second->calls.size(), 1u);

    clock.advance(60); // the second loop's second request
    ASSERT_TRUE(second->waitFor(2));
    EXPECT_EQ(firstAlive.lock()->calls, (std::vector<std::string>{"4 min", "nil"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"4 min", "nil"}));

    // The loop goes on after a failure.
    standin.server().faults().set(QueueTimeService::Path, {.serverError = true});
    clock.advance(120);
    ASSERT_TRUE(second->waitFor(3));
    standin.server().faults().clearAll();
    queue.setReply(std::nullopt);
    clock.advance(120);
    ASSERT_TRUE(second->waitFor(4));
    EXPECT_EQ(second->calls[2], "fail: HTTP status 500");
    EXPECT_EQ(second->calls[3], "4 min");
}

} // namespace
