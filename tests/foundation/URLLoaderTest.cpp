/*
 * Runs URL loads against a local test server and checks both what the client reports and what the
 * server logged. Synchronous loads hand back error, response and body together. Asynchronous ones
 * report to a RecordingDelegate, whose calls arrive while the test runs the main run loop. Faults
 * set on the server supply delays and error replies, and an empty request log proves that a
 * request was stopped before it was sent.
 */
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLConnection.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLLoader.h"
#include "standin/EchoService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace foundation;

namespace {

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Errors carry their code as a plain number, so the enumerator is cast before the two are
// compared.
long codeOf(URLErrorCode code)
{
    return static_cast<long>(code);
}

// Records the delegate calls in order, each checked to arrive on the main thread.
class RecordingDelegate : public URLConnectionDelegate {
public:
    void didReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        note("response");
        status = response.statusCode();
        // This resets the pointer that owns the connection, so the connection passed in is gone
        // afterwards and must not be touched again.
        if (destroyOnResponse)
            destroyOnResponse->reset();
    }
    void didReceiveData(URLConnection&, const Bytes& data) override
    {
        // Successive chunks count as one event, so the expected order does not depend on how the
        // transport splits the reply.
        if (events.empty() || events.back() != "data")
            note("data");
        // The body still grows with each chunk, so its size shows whether any were lost.
        body += text(data);
    }
    void didFinishLoading(URLConnection&) override { note("finished"); }
    void didFailWithError(URLConnection&, const Error& failure) override
    {
        note("failed");
        error = failure;
    }

    // True once a closing event has arrived, which makes it the condition for running the loop.
    // The check for an empty list comes first because back() needs an element.
    bool ended() const
    {
        return !events.empty() && (events.back() == "finished" || events.back() == "failed");
    }

    std::vector<std::string> events;
    // One call on another thread turns this false for good. It starts true, so it says something
    // only together with recorded events.
    bool allOnMainThread = true;
    long status = 0;
    std::string body;
    std::optional<Error> error;
    // Points at the owner rather than the connection, because the delegate has to exist before the
    // connection does.
    std::unique_ptr<URLConnection>* destroyOnResponse = nullptr;

private:
    void note(std::string event)
    {
        allOnMainThread = allOnMainThread && RunLoop::isMainThread();
        events.push_back(std::move(event));
    }
};

class URLLoaderTest : public ::testing::Test {
protected:
    URLLoaderTest() { RunLoop::main(); }

    URLLoadResult load(URLRequest request) { return URLLoader::sendSynchronousRequest(request); }

    // Runs one connection to its end on the main run loop.
    RecordingDelegate loadAsync(URLRequest request)
    {
        // Declared before the connection, so the connection is destroyed first and does not
        // outlive the delegate it reports to.
        RecordingDelegate delegate;
        auto connection = URLConnection::connectionWithRequest(std::move(request), &delegate);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. If the
        // wait fails, the caller gets the events recorded so far.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return delegate.ended(); }));
        return delegate;
    }

    // A loopback URL where nothing listens any more.
    static std::string closedPortURL()
    {
        // Starting a server yields a real port, and stopping it leaves that port without a
        // listener. The address is read while the server still runs.
        standin::Server server;
        server.start();
        auto url = server.baseURL() + "/_echo";
        server.stop();
        return url;
    }

    // GoogleTest builds a new fixture for each test, and the exact request counts expected below
    // rely on that.
    testsupport::StandinFixture standin;
};

TEST_F(URLLoaderTest, GetSendsEscapedQueryThatServerDecodes)
{
    // Holds the characters that have a meaning in a query, and a letter outside ASCII. Unescaped,
    // "&c=d" would start another parameter and "+" could be read as a space.
    const std::string value = "a b&c=d/e?f+g%h Tromsø";
    auto result = load(URLRequest(standin.url("/_echo?q=") + escapeQueryComponent(value) + "&n=1"));

    ASSERT_FALSE(result.error) << result.error->localizedDescription;
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->statusCode(), 200);
    // The log is searched by path alone; the query of the request plays no part in the match.
    auto seen = standin.server().requestLog().forPath(standin::EchoService::Path);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].param("q"), value);
    EXPECT_EQ(seen[0].param("n"), "1");
}

TEST_F(URLLoaderTest, PostAndDeleteCarryMethodHeadersAndBody)
{
    URLRequest post(standin.url("/_echo"));
    post.setHTTPMethod("POST");
    post.setHeader("Content-Type", "application/json");
    post.setHeader("X-Trace", "one");
    // The name differs from the one above only in case, so both values belong to one field and
    // reach the server as "one, two".
    post.addHeader("x-trace", "two");
    post.setHTTPBody(bytes(R"({"a": "b c"})"));
    auto posted = load(post);

    URLRequest remove(standin.url("/_echo?id=7"));
    remove.setHTTPMethod("DELETE");
    auto removed = load(remove);

    ASSERT_FALSE(posted.error);
    ASSERT_FALSE(removed.error);
    // The service sends back the body it received, so this covers both directions, while the log
    // below covers what was sent.
    EXPECT_EQ(text(posted.body), R"({"a": "b c"})");
    auto seen = standin.server().requestLog().forPath("/_echo");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"a": "b c"})");
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
    EXPECT_EQ(seen[0].header("X-Trace"), "one, two");
    EXPECT_EQ(seen[1].method, "DELETE");
    EXPECT_EQ(seen[1].param("id"), "7");
    // No body was set on the DELETE, and none may be left over from the POST before it.
    EXPECT_EQ(seen[1].body, "");
}

TEST_F(URLLoaderTest, ServerErrorIsACompletedReplyWithItsBody)
{
    // A reply with status 500 is still a complete HTTP exchange. The load therefore has no error,
    // and the status and body are there for the caller to judge.
    standin.server().faults().set("/_echo", {.serverError = true});
    auto result = load(URLRequest(standin.url("/_echo")));

    ASSERT_FALSE(result.error);
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->statusCode(), 500);
    EXPECT_EQ(result.response->mimeType(), "text/xml");
    EXPECT_NE(text(result.body).find("<error>"), std::string::npos);
}

TEST(URLResponse, TheCharsetIsTheContentTypesParameterAsServersWriteIt)
{
    // The expected names are in lower case, without quotes or surrounding spaces. An empty value
    // counts as no charset, and a parameter whose name merely ends in "charset" must not match.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"text/html; charset=ISO-8859-1", "iso-8859-1"},
        {"text/html;charset=\"windows-1252\"", "windows-1252"},
        {"text/html; format=flowed; Charset = utf-8 ", "utf-8"},
        {"text/html", std::nullopt},
        {"text/html; charset=", std::nullopt},
        {"text/html; x-charset=latin1", std::nullopt},
    };
    for (const auto& [contentType, charset] : cases) {
        URLResponse reply("http://127.0.0.1/", 200, {{"Content-Type", contentType}});
        EXPECT_EQ(reply.textEncodingName(), charset) << contentType;
    }
    // Without any Content-Type header there is no charset either.
    EXPECT_EQ(URLResponse("http://127.0.0.1/", 200, {}).textEncodingName(), std::nullopt);
}

TEST_F(URLLoaderTest, FailuresAreURLErrorsWithoutReply)
{
    // The delay of 10 seconds is far beyond the 0.2 seconds the request allows, so the time-out
    // comes first even on a slow machine.
    standin.server().faults().set("/_echo/protected", {.delayMs = 10'000});
    URLRequest slow(standin.url("/_echo/protected"), 0.2);
    URLRequest badHeader(standin.url("/_echo"));
    // Sent as it stands, the line break would end this header and begin another one, so the
    // request has to be refused before anything is sent.
    badHeader.setHeader("X-Injected", "a\r\nHost: elsewhere");
    struct Case {
        const char* name;
        URLRequest request;
        URLErrorCode code;
    };
    const Case cases[] = {
        {"time-out", slow, URLErrorCode::TimedOut},
        {"closed port", URLRequest(closedPortURL()), URLErrorCode::CannotConnectToHost},
        {"no URL", URLRequest(""), URLErrorCode::BadURL},
        {"line break in a header", badHeader, URLErrorCode::BadURL},
        {"file scheme", URLRequest("file:///etc/passwd"), URLErrorCode::UnsupportedURL},
    };
    for (const auto& c : cases) {
        auto result = load(c.request);
        ASSERT_TRUE(result.error) << c.name;
        EXPECT_EQ(result.error->domain, URLErrorDomain) << c.name;
        EXPECT_EQ(result.error->code, codeOf(c.code)) << c.name << ": " << result.error->localizedDescription;
        EXPECT_FALSE(result.error->localizedDescription.empty()) << c.name;
        // A failed load carries neither a response nor a partial body, so callers can tell it from
        // an error status sent by the server.
        EXPECT_FALSE(result.response) << c.name;
        EXPECT_TRUE(result.body.empty()) << c.name;
    }
    // The slow request went to a different path and the closed port belonged to another server. An
    // empty log here shows that the request with the bad header was not sent.
    EXPECT_TRUE(standin.server().requestLog().forPath("/_echo").empty());
}

TEST_F(URLLoaderTest, ForcedOfflineFailsWithoutTouchingTheNetwork)
{
    // The switch is static and holds for the whole process, so it is set back below before other
    // tests load anything.
    Reachability::setForcedOffline(true);
    EXPECT_FALSE(Reachability::isInternetReachable());
    auto result = load(URLRequest(standin.url("/_echo")));
    auto async = loadAsync(URLRequest(standin.url("/_echo")));

    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, codeOf(URLErrorCode::NotConnectedToInternet));
    // Being offline is reported through the delegate like other failures, with one closing event
    // and no response before it.
    EXPECT_EQ(async.events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(async.error->code, codeOf(URLErrorCode::NotConnectedToInternet));
    EXPECT_TRUE(standin.server().requestLog().forPath("/_echo").empty());

    Reachability::setForcedOffline(false);
    EXPECT_TRUE(Reachability::isInternetReachable());
    // The variable works without the switch and is looked up while the process runs, as the answer
    // changes right after it is set.
    setenv("QXA_OFFLINE", "1", 1);
    EXPECT_FALSE(Reachability::isInternetReachable());
    unsetenv("QXA_OFFLINE");
}

TEST_F(URLLoaderTest, ConnectionDeliversInOrderOnTheMainThread)
{
    URLRequest post(standin.url("/_echo"));
    post.setHTTPMethod("POST");
    post.setHeader("Content-Type", "application/octet-stream");
    // Large enough to arrive in several chunks; the delegate folds them into one "data" event, and
    // the size below shows that none went missing.
    post.setHTTPBody(bytes(std::string(200'000, 'x')));
    auto loaded = loadAsync(post);
    auto refused = loadAsync(URLRequest(closedPortURL()));

    EXPECT_EQ(loaded.events, (std::vector<std::string>{"response", "data", "finished"}));
    EXPECT_EQ(loaded.status, 200);
    EXPECT_EQ(loaded.body.size(), 200'000u);
    EXPECT_TRUE(loaded.allOnMainThread);
    // A refused connection has no reply, so the failure is the first and last event.
    EXPECT_EQ(refused.events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(refused.error->code, codeOf(URLErrorCode::CannotConnectToHost));
    EXPECT_TRUE(refused.allOnMainThread);
}

TEST_F(URLLoaderTest, CancelledOrDestroyedConnectionsTellNothingMore)
{
    RecordingDelegate cancelled;
    // A connection built this way waits for start(), unlike one from connectionWithRequest(),
    // which loadAsync() uses without starting it.
    URLConnection cancelledConnection(URLRequest(standin.url("/_echo")), &cancelled);
    cancelledConnection.start();
    // The main loop has not run since start(), so no delegate call can have come through yet. What
    // is tested is that none comes later.
    cancelledConnection.cancel();

    RecordingDelegate destroyed;
    auto destroyedConnection = URLConnection::connectionWithRequest(URLRequest(standin.url("/_echo")), &destroyed);
    destroyedConnection.reset();

    // Destroyed by its own delegate in the middle of a large reply.
    URLRequest large(standin.url("/_echo"));
    // The large body means that data is still to come when the response is reported and the
    // connection is destroyed.
    large.setHTTPMethod("POST");
    large.setHeader("Content-Type", "application/octet-stream");
    large.setHTTPBody(bytes(std::string(200'000, 'x')));
    RecordingDelegate selfDestroyed;
    auto selfDestroyedConnection = URLConnection::connectionWithRequest(large, &selfDestroyed);
    // Set after the connection exists but before the loop runs, and so before the response can be
    // delivered.
    selfDestroyed.destroyOnResponse = &selfDestroyedConnection;
    // Waits for the first event rather than for ended(), which would stay false because the
    // connection is gone after the response.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !selfDestroyed.events.empty(); }));

    // The loads above have ended long before this slow one, so their deliveries, had any been
    // let through, would have run by the time it finishes.
    standin.server().faults().set("/_echo/protected", {.delayMs = 300});
    auto witness = loadAsync(URLRequest(standin.url("/_echo/protected")));

    EXPECT_EQ(witness.events.back(), "finished");
    EXPECT_TRUE(cancelled.events.empty());
    EXPECT_FALSE(cancelledConnection.isRunning());
    EXPECT_TRUE(destroyed.events.empty());
    // The data and the closing event of the large reply must not follow once the delegate has
    // destroyed the connection.
    EXPECT_EQ(selfDestroyed.events, (std::vector<std::string>{"response"}));
    EXPECT_FALSE(selfDestroyedConnection);
}

// The loop is idle only once every exchange has ended and its delivery has run: one started on
// the main thread and one a worker runs.
TEST_F(URLLoaderTest, TransfersInFlightKeepTheLoopBusyUntilDelivered)
{
    // The delay keeps both transfers unfinished while busyWith() is read below.
    standin.server().faults().set("/_echo/protected", {.delayMs = 300});
    RecordingDelegate delegate;
    auto connection = URLConnection::connectionWithRequest(URLRequest(standin.url("/_echo/protected")), &delegate);
    // Written on the worker and read on the main thread, hence atomic. The worker holds it by
    // reference, so the test has to wait for the loop to be idle before it returns.
    std::atomic<bool> workerDone{false};
    dispatchGlobal([&] {
        URLLoader::sendSynchronousRequest(URLRequest(standin.url("/_echo/protected")));
        workerDone = true;
    });
    const std::string busy = RunLoop::main().busyWith();
    EXPECT_NE(busy.find("URL transfer"), std::string::npos) << busy;
    // The worker's block counts whether or not a thread has picked it up yet, so the text does not
    // depend on timing.
    EXPECT_NE(busy.find("1 operation waiting or running"), std::string::npos) << busy;

    ASSERT_TRUE(RunLoop::main().runUntil([] { return RunLoop::main().isIdle(); }, 10)) << RunLoop::main().busyWith();
    ASSERT_FALSE(delegate.events.empty());
    EXPECT_EQ(delegate.events.back(), "finished");
    // Idle must include the worker's block, which sets this flag as its last step.
    EXPECT_TRUE(workerDone);
}

// Sets up two servers that guard the same path with the same login. The server address is then all
// that tells them apart, and a credential sent to the wrong one would be accepted and show up as
// status 200.
class BasicAuthTest : public URLLoaderTest {
protected:
    BasicAuthTest()
    {
        standin.server().requireLogin("/_echo/protected", "qxa", "secret");
        other.requireLogin("/_echo/protected", "qxa", "secret");
        other.start();
    }

    // Gives one entry per logged request, in order, with nullopt where the header was missing. The
    // list therefore shows how many attempts were made as well as what they carried.
    static std::vector<std::optional<std::string>> authorizations(standin::Server& server)
    {
        std::vector<std::optional<std::string>> seen;
        for (const auto& request : server.requestLog().forPath("/_echo/protected"))
            seen.push_back(request.header("Authorization"));
        return seen;
    }

    standin::Server other;
};

TEST_F(BasicAuthTest, CredentialAnswersOnlyItsOwnServersChallenge)
{
    auto credential = URLCredential::forURL(standin.url(), "qxa", "secret");
    ASSERT_TRUE(credential);

    URLRequest own(standin.url("/_echo/protected"));
    own.setCredential(credential);
    auto ownResult = load(own);

    URLRequest otherServer(other.baseURL() + "/_echo/protected");
    otherServer.setCredential(credential);
    auto otherResult = load(otherServer);

    // The target is itself a URL, so it is escaped to pass as a single query value.
    URLRequest redirected(standin.url("/_echo/redirect?to=")
                          + escapeQueryComponent(other.baseURL() + "/_echo/protected"));
    redirected.setCredential(credential);
    auto redirectedResult = load(redirected);

    ASSERT_FALSE(ownResult.error) << ownResult.error->localizedDescription;
    EXPECT_EQ(ownResult.response->statusCode(), 200);
    // Asked without the credential first, then answered the challenge.
    EXPECT_EQ(authorizations(standin.server()),
              (std::vector<std::optional<std::string>>{std::nullopt, "Basic cXhhOnNlY3JldA=="}));

    ASSERT_FALSE(otherResult.error);
    // The credential belongs to the other server and is held back, so the 401 stands as an
    // ordinary reply without an error.
    EXPECT_EQ(otherResult.response->statusCode(), 401);
    ASSERT_FALSE(redirectedResult.error);
    EXPECT_EQ(redirectedResult.response->statusCode(), 401);
    // After a redirect the response names the address that finally answered, not the one first
    // asked for.
    EXPECT_EQ(redirectedResult.response->url(), other.baseURL() + "/_echo/protected");
    // Two requests arrived, the direct one and the redirected one, and neither carried the header.
    // An attempt to answer the challenge would have added a third entry.
    EXPECT_EQ(authorizations(other), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TEST_F(BasicAuthTest, RefusedCredentialIsAFailure)
{
    URLRequest wrong(standin.url("/_echo/protected"));
    // The credential fits the server but its password is wrong, so it is offered and turned down.
    // That makes the load fail, unlike a 401 for which there was no credential to offer.
    wrong.setCredential(URLCredential::forURL(standin.url(), "qxa", "wrong"));
    auto result = load(wrong);
    auto async = loadAsync(wrong);

    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, codeOf(URLErrorCode::UserAuthenticationRequired));
    EXPECT_FALSE(result.response);
    // The delegate is not shown the 401 as a response; the failure is all it hears.
    EXPECT_EQ(async.events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(async.error->code, codeOf(URLErrorCode::UserAuthenticationRequired));
}

} // namespace
