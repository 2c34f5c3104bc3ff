/*
 * Produces new pictures by drawing the input onto a fresh canvas. Scaling, combining and adding an
 * alpha channel go through ui::Image::drawn and work in points, while cropping, flipping and
 * masking use cairo directly and work in pixels. Masking has two steps: the mask becomes an 8-bit
 * coverage map of the picture's size, then the picture is painted through that map. The cairo
 * helpers release the surfaces and contexts they create before returning, apart from the coverage
 * map, which passes to the caller.
 */
#include "core/ImageOperations.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// A new picture of `width` × `height` pixels in the format of `like`, drawn by `draw` in pixels.
std::shared_ptr<ui::Image> redrawn(const ui::Image& like, int width, int height, double scale,
                                   const std::function<void(cairo_t*)>& draw)
{
    auto format = like.hasAlpha() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    // A crop can round down to zero pixels; the canvas is then kept at one pixel per side.
    cairo_surface_t* surface = cairo_image_surface_create(format, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    auto image = ui::Image::fromSurface(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

// 255 where the mask is black, 0 where it is white (transparent counts as white), per pixel of the
// picture's size.
cairo_surface_t* coverageOfMask(const ui::Image& mask, int width, int height, bool interpolate)
{
    cairo_surface_t* grey = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(grey);
    // The white ground shows through transparent parts of the mask, which therefore end with
    // coverage 0.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // A mask 50 pixels wide on a picture 200 wide is scaled by 4. The scale has to be set before
    // the source, since cairo fixes the source's placement by the transformation in force when it
    // is set.
    cairo_scale(cr, double(width) / mask.pixelWidth(), double(height) / mask.pixelHeight());
    cairo_set_source_surface(cr, mask.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), interpolate ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD); // the edges blend with nothing outside
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(grey);

    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    const unsigned char* in = cairo_image_surface_get_data(grey);
    unsigned char* out = cairo_image_surface_get_data(coverage);
    int inStride = cairo_image_surface_get_stride(grey), outStride = cairo_image_surface_get_stride(coverage);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by stride, which can exceed the width in bytes, and a pixel is a native
        // 32-bit word with red, green and blue in its lower 24 bits.
        auto* row = reinterpret_cast<const std::uint32_t*>(in + y * inStride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            // The weights add up to 1000, so white gives exactly 255 and coverage 0. Pure red
            // gives 255 * 299 / 1000 = 76 and coverage 179.
            std::uint32_t luminance = (((pixel >> 16) & 0xff) * 299 + ((pixel >> 8) & 0xff) * 587 + (pixel & 0xff) * 114) / 1000;
            out[y * outStride + x] = static_cast<unsigned char>(255 - luminance);
        }
    }
    // The bytes were written without cairo's drawing calls, so it must be told before it uses the
    // surface again.
    cairo_surface_mark_dirty(coverage);
    cairo_surface_destroy(grey);
    return coverage;
}

std::shared_ptr<ui::Image> masked(const ui::Image& image, const ui::Image& mask, bool interpolate)
{
    int width = image.pixelWidth(), height = image.pixelHeight();
    cairo_surface_t* coverage = coverageOfMask(mask, width, height, interpolate);
    // This format has alpha whatever the input's is, because masking cuts parts away. The new
    // surface starts fully transparent, so coverage 0 leaves nothing behind.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_mask_surface(cr, coverage, 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(coverage);
    auto result = ui::Image::fromSurface(surface, image.scale());
    cairo_surface_destroy(surface);
    return result;
}

} // namespace

std::shared_ptr<ui::Image> imageScaledToSize(const ui::Image& image, ui::Size size)
{
    return ui::Image::drawn(size, ui::Screen::main().scale(), [&](ui::GraphicsContext& context) {
        // The target is the full canvas, and the picture's own proportions are not taken into
        // account.
        context.drawImage(image, ui::Rect{0, 0, size.width, size.height});
    });
}

std::shared_ptr<ui::Image> imageWithMaskImageRef(const ui::Image& image, const ui::Image& mask)
{
    return masked(image, mask, true);
}

std::shared_ptr<ui::Image> imageWithMask(const ui::Image& image, const ui::Image& mask)
{
    return masked(image, mask, false);
}

std::shared_ptr<ui::Image> imageCroppedWithRect(const ui::Image& image, ui::Rect rect, double scale)
{
    double factor = image.scale() > 1 ? image.scale() : 1;
    // Rounds to the nearest pixel: at scale 2, 10.3 points become 20.6 and then 21.
    auto pixels = [factor](double points) { return int(std::lround(points * factor)); };
    return redrawn(image, pixels(rect.size.width), pixels(rect.size.height), scale, [&](cairo_t* cr) {
        // The picture is shifted the opposite way, so that the corner of the rect lands on the
        // canvas origin: an origin of 10 points at scale 2 moves it by -20 pixels.
        cairo_set_source_surface(cr, image.surface(), -pixels(rect.origin.x), -pixels(rect.origin.y));
        cairo_paint(cr);
    });
}

std::shared_ptr<ui::Image> imageCroppedWithRect(const ui::Image& image, ui::Rect rect)
{
    return imageCroppedWithRect(image, rect, image.scale());
}

std::shared_ptr<ui::Image> imageByAddingImage(const ui::Image& image, const ui::Image& added, ui::Point point)
{
    // Width and height are chosen separately: 100 by 20 with 40 by 60 gives 100 by 60. The point
    // does not enlarge the canvas.
    ui::Size size{std::max(image.size().width, added.size().width), std::max(image.size().height, added.size().height)};
    return ui::Image::drawn(size, std::max(image.scale(), added.scale()), [&](ui::GraphicsContext& context) {
        context.drawImage(image, ui::Point{0, 0});
        context.drawImage(added, point);
    });
}

std::shared_ptr<ui::Image> imageByAddingImage(const ui::Image& image, const ui::Image& added)
{
    return imageByAddingImage(image, added, ui::Point{0, 0});
}

std::shared_ptr<ui::Image> imageByAddingImageAtCenter(const ui::Image& image, const ui::Image& added)
{
    // Widths of 101 and 50 give 25.5 and so 25; with the widths swapped, -25.5 becomes -26.
    ui::Point point{std::floor((image.size().width - added.size().width) * 0.5),
                    std::floor((image.size().height - added.size().height) * 0.5)};
    return imageByAddingImage(image, added, point);
}

bool hasAlpha(const ui::Image& image)
{
    return image.hasAlpha();
}

std::shared_ptr<ui::Image> imageWithAlpha(const std::shared_ptr<ui::Image>& image)
{
    // A null picture is handed back as it came.
    if (!image || hasAlpha(*image))
        return image;
    return ui::Image::drawn(image->size(), image->scale(),
                            [&](ui::GraphicsContext& context) { context.drawImage(*image, ui::Point{0, 0}); });
}

std::shared_ptr<ui::Image> flipImageVerically(const ui::Image& image)
{
    int width = image.pixelWidth(), height = image.pixelHeight();
    return redrawn(image, width, height, image.scale(), [&](cairo_t* cr) {
        // The negative scale alone would put the drawing above the canvas; moving down by the
        // height first brings it back, so in a height of 10 the edge at 0 lands at 10 and that at
        // 10 lands at 0.
        cairo_translate(cr, 0, height);
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, image.surface(), 0, 0);
        cairo_paint(cr);
    });
}
