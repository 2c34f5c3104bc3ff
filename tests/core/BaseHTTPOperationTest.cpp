#include "core/BaseHTTPOperation.h"
#include "core/DataParserRequestsQueue.h"

#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "standin/EchoService.h"
#include "standin/FlightFeedService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Records the outcome and the thread it came on.
struct RecordingDelegate : HTTPOperationDelegate {
    std::mutex mutex;
    std::optional<std::string> failure;
    std::optional<std::string> body;
    std::atomic<int> calls{0};
    bool onMainThread = false;

    void operation(BaseHTTPOperation*, const std::string& error) override { record(&failure, error); }
    void operation(BaseHTTPOperation*, const foundation::Bytes& result) override
    {
        record(&body, std::string(result.begin(), result.end()));
    }
    // Both callbacks end here; the slot tells a failure from a body, and the other slot stays as
    // it was.
    void record(std::optional<std::string>* slot, std::string text)
    {
        std::lock_guard lock(mutex);
        *slot = std::move(text);
        onMainThread = foundation::RunLoop::isMainThread();
        // Counted last: the waiting test looks only at this atomic, so once it sees the count, the
        // text and the thread mark are already written.
        ++calls;
    }
    // Runs the main loop instead of blocking, since an operation started on the main thread
    // delivers through it. It is satisfied by any earlier outcome, so a test sets calls back to 0
    // before its next request.
    bool waitForOutcome() { return foundation::RunLoop::main().runUntil([&] { return calls > 0; }); }
};

class BaseHTTPOperationTest : public ::testing::Test {
protected:
    BaseHTTPOperationTest() { foundation::RunLoop::main(); } // the test's thread is the main thread
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    RecordingDelegate delegate;

    std::shared_ptr<BaseHTTPOperation> queued(std::shared_ptr<BaseHTTPOperation> operation)
    {
        // Set before queueing, because a queue thread may start the operation at once. The
        // operation is returned so that a test can look at its error or response afterwards.
        operation->setDelegate(&delegate);
        DataParserRequestsQueue::sharedDataParserRequestsQueue().addOperation(operation);
        return operation;
    }
    std::vector<standin::RecordedRequest> echoed() { return standin.server().requestLog().forPath(standin::EchoService::Path); }
};

TEST_F(BaseHTTPOperationTest, FormFieldsTravelEscapedInTheQueryAndPlainInAPostBody)
{
    queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path),
                                               BaseHTTPOperation::Fields{{"name", "a b&c"}}));
    ASSERT_TRUE(delegate.waitForOutcome());
    delegate.calls = 0;
    queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Post, standin.url(standin::EchoService::Path),
                                               BaseHTTPOperation::Fields{{"name", "a b"}}));
    ASSERT_TRUE(delegate.waitForOutcome());
    delegate.calls = 0;
    queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Delete, standin.url(standin::EchoService::Path),
                                               BaseHTTPOperation::Fields{{"id", "7"}}));
    ASSERT_TRUE(delegate.waitForOutcome());

    auto requests = echoed();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    // The "&" would end the field if it were sent unescaped; the value comes back whole only
    // because the query was escaped.
    EXPECT_EQ(requests[0].param("name"), "a b&c");
    EXPECT_EQ(requests[1].method, "POST");
    // In a POST the fields go into the body as they are, with the space unescaped.
    EXPECT_EQ(requests[1].body, "name=a b");
    EXPECT_EQ(requests[2].method, "DELETE");
    // DELETE carries its fields in the query, as GET does, and sends no body.
    EXPECT_EQ(requests[2].param("id"), "7");
    EXPECT_TRUE(requests[2].body.empty());
    EXPECT_FALSE(delegate.onMainThread);
}

TEST_F(BaseHTTPOperationTest, CancelledBeforeStartSendsAndDeliversNothing)
{
    auto operation = std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path));
    operation->setDelegate(&delegate);
    operation->cancel();
    auto& queue = DataParserRequestsQueue::sharedDataParserRequestsQueue().operationsQueue();
    queue.addOperation(operation);
    // Waits for the queue and then empties the main loop, so that a delivery on either path would
    // have been counted. The cancelled operation must still report itself finished, or this wait
    // would not end.
    queue.waitUntilAllOperationsAreFinished();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(operation->isFinished());
    EXPECT_EQ(delegate.calls, 0);
    EXPECT_TRUE(echoed().empty());
}

TEST_F(BaseHTTPOperationTest, OfflineFailsWithCodeTwoWithoutTouchingTheNetworkAndTheQueueGoesOn)
{
    foundation::Reachability::setForcedOffline(true);
    auto offline = queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path)));
    ASSERT_TRUE(delegate.waitForOutcome());
    EXPECT_EQ(delegate.failure, "No internet connection.");
    ASSERT_TRUE(offline->error());
    EXPECT_EQ(offline->error()->code, BaseHTTPOperation::NoInternetConnection);
    // The failure comes from the reachability check, so nothing reaches the server's log.
    EXPECT_TRUE(echoed().empty());

    // A second operation on the same queue succeeds once the network is back, so a failed one does
    // not hold up those after it.
    foundation::Reachability::setForcedOffline(false);
    delegate.calls = 0;
    queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path)));
    ASSERT_TRUE(delegate.waitForOutcome());
    EXPECT_TRUE(delegate.body);
}

TEST_F(BaseHTTPOperationTest, AnEmptyURLFailsWithCodeThree)
{
    auto operation = queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, ""));
    ASSERT_TRUE(delegate.waitForOutcome());
    EXPECT_EQ(delegate.failure, "Incorrect URL for request.");
    EXPECT_EQ(operation->error()->code, BaseHTTPOperation::IncorrectURL);
}

// An error page is not data: it fails with its status instead of reaching the caller as a reply.
TEST_F(BaseHTTPOperationTest, AServerErrorReplyIsAFailureNamingTheStatus)
{
    standin.server().faults().set(standin::EchoService::Path, {.serverError = true});
    auto operation = queued(std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path)));
    ASSERT_TRUE(delegate.waitForOutcome());
    EXPECT_EQ(delegate.failure, "HTTP status 500");
    EXPECT_FALSE(delegate.body);
    // The response stays available on the operation even though its body is withheld from the
    // delegate.
    EXPECT_EQ(operation->httpResponse()->statusCode(), 500);
}

TEST_F(BaseHTTPOperationTest, StartedOnTheMainThreadItLoadsAsynchronouslyAndDeliversThere)
{
    // This form takes a ready body of bytes instead of fields; the echo sends the same two bytes
    // back.
    auto operation = std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Post, standin.url(standin::EchoService::Path),
                                                         foundation::Bytes{'h', 'i'});
    operation->setDelegate(&delegate);
    operation->start();
    EXPECT_EQ(delegate.calls, 0); // nothing is delivered from inside start()
    ASSERT_TRUE(delegate.waitForOutcome());
    EXPECT_TRUE(delegate.onMainThread);
    EXPECT_EQ(delegate.body, "hi");
    EXPECT_TRUE(operation->isFinished());
    EXPECT_FALSE(operation->isLoading());
}

TEST_F(BaseHTTPOperationTest, AnAsynchronousLoadCancelledMidwayDeliversNothing)
{
    // The delay makes sure the reply is still outstanding when cancel() is called.
    standin.server().faults().set(standin::EchoService::Path, {.delayMs = 300});
    auto operation = std::make_shared<BaseHTTPOperation>(BaseHTTPOperation::Get, standin.url(standin::EchoService::Path));
    operation->setDelegate(&delegate);
    operation->start();
    operation->cancel();
    // Waits a full second, well past the 300 ms delay, so a reply that got through despite the
    // cancel would have arrived. False means that the time ran out without an outcome.
    EXPECT_FALSE(foundation::RunLoop::main().runUntil([&] { return delegate.calls > 0; }, 1.0));
}

} // namespace
