// The older picture cache that no screen uses, and the image-view loads built on it.

#include "core/ImageCaching.h"
#include "core/ImageViewAsyn.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <string>

using standin::PictureService;

namespace {

// Copies by iterator, so zero bytes inside a PNG or JPEG are kept; going through a C string would
// stop at the first one.
foundation::Bytes bytesOf(const std::string& text)
{
    return foundation::Bytes(text.begin(), text.end());
}

class ImageCachingTest : public ::testing::Test {
protected:
    // The caching object is shared by the process, so a memory cache set by one test would
    // otherwise answer in the next. This also runs when an ASSERT ends a test early.
    ~ImageCachingTest() override { caching.setCache(nullptr); }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    ImageCaching& caching = ImageCaching::sharedImageCaching();
};

} // namespace

TEST_F(ImageCachingTest, FilesAreNamedByAHashAndCountOnlyAboveTenThousandBytes)
{
    // Nothing is fetched from this address. It only serves as the key from which the file name is
    // made.
    const std::string url = "http://pictures.example/a.png";
    auto path = caching.getImagePath(url);
    EXPECT_EQ(path.parent_path(), foundation::Paths::documents() / "imageCache");
    // Finding no other character means that the name holds only lower-case hex digits, so slashes
    // or a query in the address can't reach the file system.
    EXPECT_EQ(path.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(path, caching.getImagePath(url));
    EXPECT_NE(path, caching.getImagePath(url + "?2"));

    struct Case {
        std::size_t size;
        bool exists;
    };
    // Both sizes are saved under the same address, so the second save must replace the first.
    // 10000 bytes still count as absent and 10001 are the first to count.
    for (const Case c : {Case{10000, false}, Case{10001, true}}) {
        SCOPED_TRACE(c.size);
        caching.saveImage(foundation::Bytes(c.size, 7), url);
        EXPECT_EQ(caching.isImageExist(url), c.exists);
    }
    caching.deleteImage(url);
    EXPECT_FALSE(caching.isImageExist(url));

    struct Kind {
        std::string bytes;
        const char* mime;
    };
    // The address ends in .png for all three, yet the JPEG is reported as image/jpeg, so the type
    // comes from the bytes. The 13 bytes of HTML also come back, which shows that reading doesn't
    // apply the size limit of isImageExist.
    for (const Kind& k : {Kind{PictureService::smallPng(), "image/png"}, Kind{PictureService::smallJpeg(), "image/jpeg"},
                         Kind{"<html></html>", "application/octet-stream"}}) {
        caching.saveImage(bytesOf(k.bytes), url);
        std::string mime;
        EXPECT_EQ(caching.getImageData(url, mime), bytesOf(k.bytes));
        EXPECT_EQ(mime, k.mime);
    }
    std::string mime;
    EXPECT_FALSE(caching.getImageData("http://never.example/", mime));
    EXPECT_EQ(caching.cache()->count(), 0u);
    EXPECT_NE(caching.cache(), caching.cache()); // no cache set: a new empty one each time
}

// A preload stores a picture, and only a picture; the handler runs either way.
TEST_F(ImageCachingTest, PreloadStoresOnlyPictures)
{
    struct Case {
        const char* path;
        bool stored;
    };
    for (const Case c : {Case{PictureService::SmallPngPath, true}, Case{PictureService::MissingPath, false},
                         Case{PictureService::PlaceholderPath, false}}) {
        SCOPED_TRACE(c.path);
        std::string url = standin.url(c.path);
        bool handled = false;
        // The handler writes to a local by reference, so the loop below must run until it has been
        // called before the next round begins.
        caching.preloadImage(url, [&] { handled = true; });
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return handled; }));
        // Reads the file itself, because isImageExist would also say no to a stored picture of
        // 10000 bytes or fewer.
        EXPECT_EQ(foundation::FileData::read(caching.getImagePath(url)).has_value(), c.stored);
    }

    std::string stored = "http://pictures.example/big.png";
    // 10001 bytes are just enough to count as existing. They are no picture, but the preload goes
    // by existence alone.
    caching.saveImage(foundation::Bytes(10001, 1), stored);
    bool handledAtOnce = false;
    caching.preloadImage(stored, [&] { handledAtOnce = true; });
    // Checked without running the loop: for a stored address the handler is called before
    // preloadImage returns.
    EXPECT_TRUE(handledAtOnce);
}

TEST_F(ImageCachingTest, ImageViewsLoadFromTheMemoryCacheOrTheWeb)
{
    auto memory = std::make_shared<ImageCaching::MemoryCache>();
    auto kept = ui::Image::drawn({4, 4}, 1, [](ui::GraphicsContext&) {});
    memory->setObject("http://pictures.example/kept.png", kept);
    caching.setCache(memory);
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 80, 60});
    // The picture is expected right after the call, with no turn of the run loop, so a hit in the
    // memory cache is shown synchronously.
    asynLoadImageWithURL(*view, "http://pictures.example/kept.png");
    EXPECT_EQ(view->image(), kept);

    std::string url = standin.url(PictureService::SmallJpegPath);
    asynLoadImageWithCacheWithURL(*view, url);
    // The load adds its indicator as the last subview. The view owns it and this plain pointer is
    // used again after the load, so the indicator must stop but remain in the view.
    auto* indicator = dynamic_cast<ui::ActivityIndicatorView*>(view->subviews().back().get());
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->isAnimating());
    // Waits for a picture that is neither the old one nor null, since the view may be emptied
    // before the new one comes.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return view->image() != kept && view->image(); }));
    EXPECT_EQ(view->image()->pixelWidth(), 40);
    EXPECT_FALSE(indicator->isAnimating());
    // The file holds the JPEG exactly as served, not a picture encoded again.
    EXPECT_EQ(foundation::FileData::read(caching.getImagePath(url)), bytesOf(PictureService::smallJpeg()));
}
