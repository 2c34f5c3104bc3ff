/*
 * Checks that a reply larger than the request accepts fails the load, in both the synchronous and
 * the delegate-based form. The tests fetch one small picture whose size is known and set the limit
 * around it. The server sends it either with its length announced or in chunks, so the limit has
 * to hold before the body arrives as well as while it does.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLConnection.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLLoader.h"
#include "standin/PictureService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace foundation;

namespace {

class URLResponseLimit : public ::testing::Test {
protected:
    testsupport::StandinFixture standin;
    // The exact size of the served body, from which the limits one byte below, equal and half are
    // derived.
    const std::size_t pictureSize = standin::PictureService::smallPng().size();
};

} // namespace

// A reply larger than the request accepts fails, whether the server announces its length or not.
TEST_F(URLResponseLimit, ABodyOverTheLimitFailsTheLoad)
{
    struct Case {
        const char* name;
        std::size_t limit; // 0: the default
        bool chunked;
        bool fails;
    };
    // The limit is inclusive: a body of exactly pictureSize bytes passes, and one byte less makes
    // it fail.
    const Case cases[] = {
        {"the default limit", 0, false, false},
        {"a limit of exactly the body", pictureSize, true, false},
        {"an announced length over the limit", pictureSize - 1, false, true},
        {"a chunked body over the limit", pictureSize - 1, true, true},
        {"a tiny limit", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A chunked reply has no announced length, so the excess can be noticed only by counting
        // the bytes received.
        URLRequest request(standin.url(standin::PictureService::SmallPngPath) + (c.chunked ? "?chunked=1" : ""));
        // Zero leaves the request untouched, which is how the default limit gets tested.
        if (c.limit > 0)
            request.setMaximumResponseSize(c.limit);
        auto result = URLLoader::sendSynchronousRequest(request);
        if (!c.fails) {
            ASSERT_FALSE(result.error) << result.error->localizedDescription;
            EXPECT_EQ(result.body.size(), pictureSize);
            continue;
        }
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, static_cast<long>(URLErrorCode::ResponseTooLarge));
        EXPECT_NE(result.error->localizedDescription.find("larger than the request accepts"), std::string::npos);
        // Bytes received before the limit was passed are not handed out.
        EXPECT_TRUE(result.body.empty());
    }
    EXPECT_EQ(URLRequest().maximumResponseSize(), URLRequest::DefaultMaximumResponseSize);
}

TEST_F(URLResponseLimit, AnAsynchronousLoadFailsTheSameWay)
{
    class Delegate : public URLConnectionDelegate {
    public:
        // Finishing ends the wait too, so a load that wrongly succeeds fails at the check for an
        // error instead of holding up the loop.
        void didFinishLoading(URLConnection&) override { ended = true; }
        void didFailWithError(URLConnection&, const Error& failure) override
        {
            error = failure;
            ended = true;
        }
        std::optional<Error> error;
        bool ended = false;
    } delegate;
    URLRequest request(standin.url(standin::PictureService::SmallPngPath) + "?chunked=1");
    request.setMaximumResponseSize(pictureSize / 2);
    auto connection = URLConnection::connectionWithRequest(request, &delegate);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate.ended; }));
    ASSERT_TRUE(delegate.error);
    EXPECT_EQ(delegate.error->code, static_cast<long>(URLErrorCode::ResponseTooLarge));
}
