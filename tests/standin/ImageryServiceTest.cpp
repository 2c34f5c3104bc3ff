// The stand-in's satellite imagery: 256-pixel PNG tiles at every address of the web-mercator grid,
// the same bytes for the same tile and different ones for its neighbours, 404 off the grid.

#include "platform/foundation/URLLoader.h"
#include "standin/ImageryService.h"
#include "tests/support/StandinFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

using standin::ImageryService;

namespace {

struct Reply {
    long status = 0;
    std::string body;
    std::string type;
};

Reply get(testsupport::StandinFixture& standin, const std::string& path)
{
    auto result = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(path)));
    if (!result.response)
        return {};
    return {result.response->statusCode(), std::string(result.body.begin(), result.body.end()),
            result.response->valueForHTTPHeaderField("Content-Type").value_or("")};
}

// Width and height from the PNG header; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& png)
{
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto be32 = [&](std::size_t at) {
        return int((unsigned char)png[at]) << 24 | int((unsigned char)png[at + 1]) << 16 |
               int((unsigned char)png[at + 2]) << 8 | int((unsigned char)png[at + 3]);
    };
    return {be32(16), be32(20)};
}

} // namespace

TEST(ImageryServiceTest, TilesAreDrawnTheSameForOneAddressAndOnlyOnTheGrid)
{
    testsupport::StandinFixture standin;
    Reply tile = get(standin, "/imagery/tile/15/9424/17394");
    EXPECT_EQ(tile.status, 200);
    EXPECT_EQ(tile.type, "image/png");
    EXPECT_EQ(pngSize(tile.body), (std::pair{256, 256}));
    EXPECT_LT(tile.body.size(), 16u * 1024) << "small";
    EXPECT_EQ(get(standin, "/imagery/tile/15/9424/17394").body, tile.body);
    EXPECT_NE(get(standin, "/imagery/tile/15/9424/17395").body, tile.body);
    EXPECT_EQ(get(standin, "/imagery/tile/0/0/0").status, 200);
    EXPECT_EQ(get(standin, "/imagery/tile/19/524287/524287").status, 200);

    for (const char* off : {"/imagery/tile/20/0/0", "/imagery/tile/1/2/0", "/imagery/tile/1/0/2", "/imagery/tile/3/x/1",
                            "/imagery/tile/3/1"}) {
        SCOPED_TRACE(off);
        EXPECT_EQ(get(standin, off).status, 404);
    }
}
