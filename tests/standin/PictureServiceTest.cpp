// The stand-in's pictures as a caching client meets them: validators on every picture, 304 Not
// Modified to a request that names the copy it holds, and a picture changed on the server.

#include "standin/PictureService.h"

#include "platform/foundation/URLLoader.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using standin::PictureService;

namespace {

// Status stays 0 when no response arrived, so a failed load cannot pass for a 200 or a 304. A
// header that is absent is stored as an empty string, so an absent and an empty validator look
// alike here.
struct Reply {
    long status = 0;
    std::string body, entityTag, lastModified;
};

class PictureServiceTest : public ::testing::Test {
protected:
    testsupport::StandinFixture standin;
    // Declared after standin because members are initialised in declaration order and this
    // reference is taken from the server standin holds.
    PictureService& pictures = standin.server().service<PictureService>();

    // Loads the path synchronously, setting each pair in conditions as a request header. With no
    // pairs the request is unconditional.
    Reply get(const char* path, const std::vector<std::pair<std::string, std::string>>& conditions = {})
    {
        foundation::URLRequest request(standin.url(path));
        for (const auto& [field, value] : conditions)
            request.setHeader(field, value);
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        Reply reply;
        if (result.response) {
            reply.status = result.response->statusCode();
            reply.entityTag = result.response->valueForHTTPHeaderField("ETag").value_or("");
            reply.lastModified = result.response->valueForHTTPHeaderField("Last-Modified").value_or("");
        }
        reply.body.assign(result.body.begin(), result.body.end());
        return reply;
    }
};

TEST_F(PictureServiceTest, AConditionalRequestForTheCopyHeldIsAnswered304UntilThePictureChanges)
{
    const Reply first = get(PictureService::WidePngPath);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.entityTag, PictureService::entityTag(first.body));
    EXPECT_EQ(first.lastModified, PictureService::BuiltInLastModified);
    EXPECT_EQ(get(PictureService::MissingPath).entityTag, "") << "an error page carries no validators";

    // The tag "x" is one the picture does not have. Listed beside the right tag it shows that one
    // match in the list is enough; sent with the right date it shows that the date cannot bring a
    // 304 once If-None-Match has failed.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> conditions;
        long status;
    } cases[] = {
        {"its ETag", {{"If-None-Match", first.entityTag}}, 304},
        {"its ETag among others", {{"If-None-Match", "\"x\", " + first.entityTag}}, 304},
        {"another ETag", {{"If-None-Match", "\"x\""}}, 200},
        {"another ETag and its date: the ETag decides", {{"If-None-Match", "\"x\""}, {"If-Modified-Since", first.lastModified}}, 200},
        {"its date", {{"If-Modified-Since", first.lastModified}}, 304},
        {"an earlier date", {{"If-Modified-Since", "Sun, 31 May 2026 08:00:00 GMT"}}, 200},
    };
    for (const Case& c : cases) {
        const Reply reply = get(PictureService::WidePngPath, c.conditions);
        EXPECT_EQ(reply.status, c.status) << c.name;
        // A 304 must come without a body and a 200 with one, so the client either keeps its copy
        // or gets a whole new one.
        EXPECT_EQ(reply.body.empty(), c.status == 304) << c.name;
    }

    // The picture is swapped directly in the running service. Its tag is worked out from its
    // bytes, as the comparison with entityTag(first.body) showed, so the tag held from before must
    // now bring the full picture.
    pictures.replacePicture(PictureService::WidePngPath, PictureService::drawnPng(30, 10));
    const Reply changed = get(PictureService::WidePngPath, {{"If-None-Match", first.entityTag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, PictureService::drawnPng(30, 10));
    EXPECT_NE(changed.entityTag, first.entityTag);
    EXPECT_EQ(get(PictureService::WidePngPath, {{"If-Modified-Since", first.lastModified}}).status, 200)
        << "a change is later than the built-in date";
    EXPECT_EQ(get(PictureService::WidePngPath, {{"If-None-Match", changed.entityTag}}).status, 304);

    standin.server().reset();
    EXPECT_EQ(get(PictureService::WidePngPath).body, first.body) << "a reset serves the built-in picture again";
}

} // namespace
