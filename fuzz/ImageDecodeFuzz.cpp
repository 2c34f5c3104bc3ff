// Picture decoding of bytes from the network (PNG or JPEG): whatever the bytes, a picture comes out
// within the pixel cap, or none does.

#include "fuzz/FuzzSupport.h"

#include "platform/ui/Image.h"

#include <cairo.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto image = ui::Image::imageWithData({data, size}, 2);
    if (!image)
        return 0;
    int width = image->pixelWidth(), height = image->pixelHeight();
    if (width < 1 || height < 1 || width > ui::Image::MaximumPixelSide || height > ui::Image::MaximumPixelSide)
        FuzzSupport::fail("a decoded picture outside the pixel cap");
    if (image->size().width * 2 != width)
        FuzzSupport::fail("the scale is not kept");
    // Every row is there to read.
    cairo_surface_flush(image->surface());
    const unsigned char* pixels = cairo_image_surface_get_data(image->surface());
    int stride = cairo_image_surface_get_stride(image->surface());
    volatile unsigned char last = pixels[std::size_t(height - 1) * stride + std::size_t(width) * 4 - 1];
    (void)last;
    return 0;
}
