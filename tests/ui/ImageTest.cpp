/*
 * Draws small pictures in code and checks what Image makes of them: encoding and decoding, lookup
 * by name in a resource directory, and stretching with fixed caps. Expected values come from
 * reading single pixels straight out of the cairo surface, so the tests need no picture files of
 * their own. The two bundle tests write PNG files to a temporary directory and point the
 * QXA_RESOURCES environment variable at it before the first lookup. Log lines caught during a
 * lookup collect in a list shared by the whole file.
 */
#include "platform/foundation/Log.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace ui;

namespace {

// The colour of one pixel as 0...255 channels (alpha first), unpremultiplied is not needed for
// the opaque pixels these tests read.
std::array<int, 4> pixel(const Image& image, int x, int y)
{
    // Cairo may still hold drawing back; the flush brings it into memory before the bytes are read
    // directly.
    cairo_surface_flush(image.surface());
    // Rows are found by the stride, since cairo may pad each row beyond width times four bytes.
    auto* row = cairo_image_surface_get_data(image.surface()) + y * cairo_image_surface_get_stride(image.surface());
    // Cairo stores a pixel as one 32-bit word in native byte order, so it is read whole and split
    // by shifts, which works on either endianness.
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    if (!image.hasAlpha())
        p |= 0xff000000u;
    // For a surface without alpha the top byte is undefined in cairo, so it has been forced to 255
    // above and opaque pixels compare alike from both formats.
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// Four quadrants: red, green, blue, and half-transparent white.
std::shared_ptr<Image> quadrants()
{
    return Image::drawn({8, 8}, 1, [](GraphicsContext& c) {
        c.setFillColor(Color::redColor());
        c.fillRect({0, 0, 4, 4});
        c.setFillColor(Color::greenColor());
        c.fillRect({4, 0, 4, 4});
        c.setFillColor(Color::blueColor());
        c.fillRect({0, 4, 4, 4});
        c.setFillColor(Color::white(1, 0.5));
        c.fillRect({4, 4, 4, 4});
    });
}

// Filled by the log capture of the bundle test and never cleared, so counts rest on searching for
// particular names and not on the list's size.
std::vector<std::string> logged;

} // namespace

TEST(Images, PngAndJpegBytesDecodeToTheirPixels)
{
    auto original = quadrants();
    auto png = Image::imageWithData(original->pngData(), 2);
    ASSERT_TRUE(png);
    // Scale divides the pixel size only: pixel() below still counts in the 8 x 8 grid.
    EXPECT_EQ(png->size(), (Size{4, 4})) << "8 pixels at scale 2 are 4 points";
    EXPECT_TRUE(png->hasAlpha());
    EXPECT_EQ(pixel(*png, 1, 1), (std::array{255, 255, 0, 0}));
    EXPECT_EQ(pixel(*png, 6, 1), (std::array{255, 0, 255, 0}));
    // Pixel (6, 6) lies in the half-transparent quadrant. Alpha 0.5 x 255 = 127.5 rounds to 128,
    // and premultiplied white carries about the same value in its colour channels, where
    // unpremultiplied white would read 255.
    auto translucent = pixel(*png, 6, 6);
    EXPECT_EQ(translucent[0], 128);
    EXPECT_NEAR(translucent[1], 128, 1) << "kept premultiplied";

    // JPEG has no alpha channel and is lossy even at the best quality, so the colours are checked
    // against bounds and not for equality.
    auto jpeg = Image::imageWithData(original->jpegData(1.0));
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->hasAlpha());
    EXPECT_EQ(jpeg->size(), (Size{8, 8}));
    auto red = pixel(*jpeg, 1, 1);
    EXPECT_GT(red[1], 230);
    EXPECT_LT(red[2], 30);
    auto blue = pixel(*jpeg, 1, 6);
    EXPECT_GT(blue[3], 230);

    // Both arrays begin as a real file of their format does and then break off, so a decoder that
    // judges by the first bytes alone would fail here.
    const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    EXPECT_FALSE(Image::imageWithData(garbage));
    const std::uint8_t truncatedJpeg[] = {0xff, 0xd8, 0xff, 0xe0, 0, 16};
    EXPECT_FALSE(Image::imageWithData(truncatedJpeg));
    EXPECT_FALSE(Image::imageWithData(std::span<const std::uint8_t>{}));
}

TEST(Images, BundlePicturesPreferTwiceTheResolutionAndMissingOnesLogOnceUnlessTheyFallBack)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    auto bundle = std::filesystem::temp_directory_path() / ("qxa-ui-bundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle / "images");
    auto write = [&](const char* name, const std::shared_ptr<Image>& image) {
        auto bytes = image->pngData();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before any lookup reads it.
        std::ofstream(bundle / "images" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    };
    write("tile@2x.png", quadrants());
    write("plain.png", quadrants());
    setenv("QXA_RESOURCES", bundle.c_str(), 1);
    foundation::setLogCapture([](std::string_view line) { logged.emplace_back(line); });

    auto tile = Image::imageNamed("tile");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->scale(), 2);
    EXPECT_EQ(tile->size(), (Size{4, 4}));
    // Comparing shared pointers compares addresses, so this holds only if both lookups return the
    // same object and not two equal decodings.
    EXPECT_EQ(Image::imageNamed("tile.png"), Image::imageNamed("tile.png")) << "cached by name";
    auto plain = Image::imageNamed("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);

    EXPECT_FALSE(Image::imageNamed("missing"));
    EXPECT_FALSE(Image::imageNamed("missing"));
    // Seen from the images directory this path leads back to a file that exists, so an empty
    // result means the name itself was refused.
    EXPECT_FALSE(Image::imageNamed("../images/plain.png")) << "names cannot lead out of the bundle";
    // A name made from data falls back quietly; only a missing fallback is worth a line.
    EXPECT_EQ(Image::imageNamed("made_from_data", "tile"), tile);
    // The first name exists, so the fallback is not used.
    EXPECT_EQ(Image::imageNamed("tile", "plain.png"), tile);
    EXPECT_FALSE(Image::imageNamed("made_from_data", "missing_fallback"));
    foundation::setLogCapture(nullptr);
    // The closing quote in the searched text matters: without it "missing" would also match the
    // line about "missing_fallback". The name made from data is searched without quotes, so any
    // mention of it would count.
    auto lines = [&](const char* name) {
        return std::count_if(logged.begin(), logged.end(), [&](auto& l) { return l.find(name) != std::string::npos; });
    };
    EXPECT_EQ(lines("\"missing\""), 1);
    EXPECT_EQ(lines("made_from_data"), 0);
    EXPECT_EQ(lines("\"missing_fallback\""), 1);
    std::filesystem::remove_all(bundle);
}

TEST(Images, ABundlePictureNoOneHoldsIsFreedUnlessSmallAndRecent)
{
    auto bundle = std::filesystem::temp_directory_path() / ("qxa-ui-named-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle / "images");
    auto write = [&](const char* name, Size size) {
        auto bytes = Image::drawn(size, 1, [&](GraphicsContext& c) {
            c.setFillColor(Color::blueColor());
            c.fillRect({0, 0, size.width, size.height});
        })->pngData();
        std::ofstream(bundle / "images" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    };
    write("launch_backdrop.png", {1200, 1000}); // 4.8 MB of pixels, a launch picture's size
    write("row_icon.png", {30, 30});
    setenv("QXA_RESOURCES", bundle.c_str(), 1);

    // Only a weak pointer is kept, so from here on nothing in the test holds the icon. At 30 x 30
    // x 4 bytes it is 3600 bytes, against 4.8 MB for the backdrop.
    std::weak_ptr<Image> icon = Image::imageNamed("row_icon.png");
    auto backdrop = Image::imageNamed("launch_backdrop.png");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(Image::imageNamed("launch_backdrop.png"), backdrop) << "shared while held";
    // The weak pointer watches the object without keeping it; once the test's own pointer is
    // reset, it would stay alive only if the lookup had kept a strong reference.
    std::weak_ptr<Image> dropped = backdrop;
    backdrop.reset();
    EXPECT_TRUE(dropped.expired()) << "a large picture goes with its last holder";
    EXPECT_TRUE(Image::imageNamed("launch_backdrop.png")) << "and is read again when asked";

    // By now the backdrop has been loaded twice since the icon was asked for, and the icon must
    // have outlasted both.
    EXPECT_FALSE(icon.expired()) << "a small picture asked lately stays decoded, whatever large ones came after";
    EXPECT_EQ(Image::imageNamed("row_icon.png"), icon.lock());
    std::filesystem::remove_all(bundle);
}

TEST(Images, ResizablePictureKeepsItsCapsAndStretchesTheMiddle)
{
    // 12 x 12 points at scale 1: a 4-point red frame around a green middle.
    auto framed = Image::drawn({12, 12}, 1, [](GraphicsContext& c) {
        c.setFillColor(Color::redColor());
        c.fillRect({0, 0, 12, 12});
        c.setFillColor(Color::greenColor());
        c.fillRect({4, 4, 4, 4});
    });
    auto resizable = framed->resizableImageWithCapInsets({4, 4, 4, 4});
    EXPECT_TRUE(resizable->isResizable());
    EXPECT_EQ(resizable->size(), framed->size());

    // Drawn 40 wide, the caps keep x 0 to 3 and 36 to 39, and the green middle grows from 4 points
    // to the 32 between them. The samples at 2, 5, 34 and 37 lie on either side of those two
    // borders.
    auto drawn = Image::drawn({40, 20}, 1, [&](GraphicsContext& c) { c.drawImage(*resizable, Rect{0, 0, 40, 20}); });
    EXPECT_EQ(pixel(*drawn, 2, 10), (std::array{255, 255, 0, 0})) << "left cap keeps its 4 points";
    EXPECT_EQ(pixel(*drawn, 5, 10), (std::array{255, 0, 255, 0})) << "the middle starts at 4 points";
    EXPECT_EQ(pixel(*drawn, 34, 10), (std::array{255, 0, 255, 0}));
    EXPECT_EQ(pixel(*drawn, 37, 10), (std::array{255, 255, 0, 0})) << "right cap keeps its 4 points";
    EXPECT_EQ(pixel(*drawn, 20, 1), (std::array{255, 255, 0, 0}));

    auto stretchable = framed->stretchableImageWithLeftCapWidth(4, 4);
    // Only left and top caps are given; the stretched part is a single point, so the right and
    // bottom caps take the rest: 12 - 4 - 1 = 7.
    EXPECT_EQ(stretchable->capInsets(), (EdgeInsets{4, 4, 7, 7}));
}
