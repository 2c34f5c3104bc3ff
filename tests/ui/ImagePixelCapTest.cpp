/*
 * Checks the two limits an encoded picture must pass before it is decoded: the length of each side
 * and the total number of pixels. The helpers build PNG and JPEG bytes at chosen sizes, and
 * Image::imageWithData answers with a picture or with null for a refusal. The cases sit on a limit
 * or just past it, so an off-by-one in either check shows.
 */
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "standin/PictureService.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

foundation::Bytes bytesOf(const std::string& text)
{
    return foundation::Bytes(text.begin(), text.end());
}

// The scale is 1, so the width and height in points are also the pixel size of the encoded
// picture.
foundation::Bytes encoded(int width, int height, bool jpeg)
{
    auto picture = Image::drawn({double(width), double(height)}, 1, [](GraphicsContext& context) {
        context.setFillColor(Color::redColor());
        context.fillRect({0, 0, 1, 1});
    });
    return jpeg ? picture->jpegData(0.5) : picture->pngData();
}

// A real, tiny PNG of one bit a pixel, however many pixels it has.
foundation::Bytes blankPng(int width, int height)
{
    foundation::Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands its output to this callback piece by piece, and each piece is appended to out
    // through the io pointer. So out has to stay in place until png_write_end returns.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* bytes = static_cast<foundation::Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
    // At one bit a pixel, a 4096 x 4096 picture takes only 2 MB of raw rows, which keeps the test
    // cheap.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed eight pixels to a byte and rounded up: 4096 pixels need 512 bytes, 9 would
    // need 2. The same zeroed row is written for every line.
    std::vector<png_byte> row(std::size_t(width + 7) / 8, 0);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

// Within the side limit both ways, a picture may still hold more pixels than may be decoded.
TEST(ImagePixelCap, PicturesWithMorePixelsThanTheCountAreRefused)
{
    const int side = 4096;
    // Ties the side used here to the limit: if the limit changes, the test stops compiling instead
    // of missing the boundary.
    static_assert(Image::MaximumPixelCount == 4096LL * 4096);
    auto atTheCount = Image::imageWithData(blankPng(side, side));
    ASSERT_TRUE(atTheCount);
    EXPECT_EQ(atTheCount->pixelWidth(), side);
    // 8192 x 2049 is 16,785,408 pixels, one row of 8192 more than the 16,777,216 allowed.
    EXPECT_FALSE(Image::imageWithData(blankPng(2 * side, side / 2 + 1))) << "one row past the count";
}

// A side longer than the cap is refused from the header; one at the cap still decodes.
TEST(ImagePixelCap, PicturesWiderOrTallerThanTheCapAreRefused)
{
    const int cap = Image::MaximumPixelSide;
    struct Case {
        const char* name;
        foundation::Bytes bytes;
        bool decodes;
    };
    // The cases that test a side keep the other at 1 pixel, so their pixel count stays small and
    // the side limit alone can refuse them.
    const Case cases[] = {
        {"PNG at the cap", encoded(cap, 1, false), true},
        {"PNG one pixel wider", encoded(cap + 1, 1, false), false},
        {"PNG one pixel taller", encoded(1, cap + 1, false), false},
        {"JPEG at the cap", encoded(1, cap, true), true},
        {"JPEG one pixel wider", encoded(cap + 1, 1, true), false},
        // Decoding it would take 40 GB: only a refusal before allocating passes.
        {"PNG header claiming 100000 x 100000", bytesOf(standin::PictureService::hugePng()), false},
        {"JPEG within the sides, past the count", encoded(Image::MaximumPixelSide, Image::MaximumPixelSide / 4 + 1, true),
         false},
        {"the stand-in's small PNG", bytesOf(standin::PictureService::smallPng()), true},
        {"the stand-in's small JPEG", bytesOf(standin::PictureService::smallJpeg()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Image::imageWithData(c.bytes);
        EXPECT_EQ(image != nullptr, c.decodes);
    }
}
