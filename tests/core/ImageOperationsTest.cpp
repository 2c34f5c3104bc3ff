/*
 * Checks picture operations by drawing small two-coloured pictures, running one operation and
 * reading single pixels back. Positions are chosen next to a colour edge, so an offset wrong by
 * one pixel changes the colour read. Sizes are given in points while pixels are read by index, so
 * each test has to keep the scale in mind: at scale 2, point 3 is pixel 6. A JPEG stands for
 * pictures without alpha, which the drawn ones can't show.
 */
#include "core/ImageOperations.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using ui::Color;
using ui::Rect;

namespace {

// 0xAARRGGBB of one pixel, premultiplied as stored; opaque for pictures without alpha.
std::uint32_t pixel(const ui::Image& image, int x, int y)
{
    // Finishes pending cairo drawing before the memory is read directly. Rows are then found by
    // stride in bytes, since a row may be padded beyond its pixels.
    cairo_surface_flush(image.surface());
    auto* row = cairo_image_surface_get_data(image.surface()) + y * cairo_image_surface_get_stride(image.surface());
    std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    // Without alpha the top byte of a stored pixel is undefined, so it is set to ff to allow
    // comparison with the opaque constants.
    return image.hasAlpha() ? value : value | 0xff000000u;
}

constexpr std::uint32_t Red = 0xffff0000, Blue = 0xff0000ff, Clear = 0;

// Left half `left`, right half `right` (or top and bottom), in points at the scale.
std::shared_ptr<ui::Image> halves(double width, double height, double scale, Color first, Color second, bool vertical = false)
{
    // The first colour fills the whole picture and the second is painted over one half, so no
    // unpainted gap can remain at the edge between them.
    return ui::Image::drawn({width, height}, scale, [&](ui::GraphicsContext& context) {
        context.setFillColor(first);
        context.fillRect({0, 0, width, height});
        context.setFillColor(second);
        context.fillRect(vertical ? Rect{0, height / 2, width, height / 2} : Rect{width / 2, 0, width / 2, height});
    });
}

} // namespace

TEST(ImageOperations, CropsInPointsAndKeepsOrSetsTheScale)
{
    auto picture = halves(10, 5, 2, Color::redColor(), Color::blueColor()); // 20 x 10 pixels
    // In pixels the crop starts at 6, 2 and is 8 by 4. The colours meet at pixel 10, so the crop's
    // first column is source column 6, red, and its last is column 13, blue.
    auto cropped = imageCroppedWithRect(*picture, Rect{3, 1, 4, 2});
    EXPECT_EQ(cropped->pixelWidth(), 8);
    EXPECT_EQ(cropped->pixelHeight(), 4);
    EXPECT_EQ(cropped->scale(), 2);
    EXPECT_EQ(pixel(*cropped, 0, 0), Red);
    EXPECT_EQ(pixel(*cropped, 7, 3), Blue);

    // A given scale changes only how the pixels are counted: the same 8 by 4 pixels at scale 1
    // measure 8 by 4 points.
    auto rescaled = imageCroppedWithRect(*picture, Rect{3, 1, 4, 2}, 1);
    EXPECT_EQ(rescaled->size(), (ui::Size{8, 4}));

    std::string jpeg = standin::PictureService::smallJpeg();
    auto opaque = ui::Image::imageWithData(foundation::Bytes(jpeg.begin(), jpeg.end()));
    EXPECT_FALSE(imageCroppedWithRect(*opaque, Rect{0, 0, 4, 4})->hasAlpha()); // the format is kept
}

TEST(ImageOperations, CombinesTwoPicturesOnTheLargerCanvas)
{
    struct Case {
        const char* name;
        ui::Size added; // points, at scale 2
        bool centred;
        ui::Size canvas;
        int addedPixelX; // where the added picture's first pixel lands (canvas pixels)
    };
    // The canvas takes the larger width and the larger height separately, so 14 by 2 on 10 by 10
    // gives 14 by 10. Centring 3 in 10 leaves 3.5 points, rounded down to 3, which is pixel 6 at
    // scale 2.
    const Case cases[] = {
        {"at the origin", {4, 4}, false, {10, 10}, 0},
        {"centred, offsets rounded down", {3, 3}, true, {10, 10}, 6},
        {"wider than the picture", {14, 2}, false, {14, 10}, 0},
    };
    auto base = halves(10, 10, 1, Color::redColor(), Color::redColor());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto added = halves(c.added.width, c.added.height, 2, Color::blueColor(), Color::blueColor());
        auto combined = c.centred ? imageByAddingImageAtCenter(*base, *added) : imageByAddingImage(*base, *added);
        EXPECT_EQ(combined->size(), c.canvas);
        EXPECT_EQ(combined->scale(), 2);
        // One number serves for x and y, as the added picture has the same offset both ways in
        // each case.
        EXPECT_EQ(pixel(*combined, c.addedPixelX, c.addedPixelX), Blue);
        // At offset 0 there is no pixel before the added picture. Otherwise the diagonal neighbour
        // must still show the base, which proves that the offset isn't smaller.
        if (c.addedPixelX > 0) {
            EXPECT_EQ(pixel(*combined, c.addedPixelX - 1, c.addedPixelX - 1), Red);
        }
    }
    // Both pictures have scale 1, so here points and pixels are the same numbers.
    auto placed = imageByAddingImage(*base, *halves(2, 2, 1, Color::blueColor(), Color::blueColor()), ui::Point{7, 1});
    EXPECT_EQ(pixel(*placed, 7, 1), Blue);
    EXPECT_EQ(pixel(*placed, 6, 1), Red);
}

// Black in the mask lets the picture through, white cuts it away; the mask is stretched to size.
TEST(ImageOperations, MasksFlipsScalesAndAddsAlpha)
{
    auto picture = halves(8, 8, 1, Color::redColor(), Color::redColor());
    auto mask = halves(2, 1, 1, Color::blackColor(), Color::whiteColor());
    // For both functions only the outer columns are compared, well away from the edge where
    // stretching a two-pixel mask to eight may blend.
    for (auto masked : {imageWithMaskImageRef(*picture, *mask), imageWithMask(*picture, *mask)}) {
        EXPECT_EQ(masked->scale(), 1);
        EXPECT_EQ(pixel(*masked, 0, 4), Red);
        EXPECT_EQ(pixel(*masked, 7, 4), Clear);
    }
    // imageWithMask is held to more: the mask's edge must fall exactly between columns 3 and 4,
    // with no half-transparent pixels.
    auto sharp = imageWithMask(*picture, *mask);
    EXPECT_EQ(pixel(*sharp, 3, 0), Red);
    EXPECT_EQ(pixel(*sharp, 4, 0), Clear);

    // Red is on top before the flip. Four points at scale 2 are eight rows, so row 7 is the last
    // one.
    auto flipped = flipImageVerically(*halves(4, 4, 2, Color::redColor(), Color::blueColor(), true));
    EXPECT_EQ(flipped->scale(), 2);
    EXPECT_EQ(pixel(*flipped, 0, 0), Blue);
    EXPECT_EQ(pixel(*flipped, 0, 7), Red);

    auto scaled = imageScaledToSize(*picture, {3, 2});
    EXPECT_EQ(scaled->size(), (ui::Size{3, 2}));
    // The source has scale 1, so 6 pixels for 3 points can't come from its own scale.
    EXPECT_EQ(scaled->pixelWidth(), 6); // the screen's scale

    std::string jpeg = standin::PictureService::smallJpeg();
    std::shared_ptr<ui::Image> opaque = ui::Image::imageWithData(foundation::Bytes(jpeg.begin(), jpeg.end()));
    EXPECT_FALSE(hasAlpha(*opaque));
    auto withAlpha = imageWithAlpha(opaque);
    EXPECT_TRUE(hasAlpha(*withAlpha));
    EXPECT_EQ(withAlpha->size(), opaque->size());
    // A picture that already has alpha comes back as the same object, not as a copy, so the caller
    // shares it.
    EXPECT_EQ(imageWithAlpha(withAlpha), withAlpha);
}
