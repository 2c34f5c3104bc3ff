// Drawing one w × h point picture at scale 2 into "<folder>/<name>@2x.jpg", for the bundle pictures
// that are photographs in the real bundle. Scripts that include it link libjpeg.

#pragma once

#include "draw-images.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace drawing {

// Cairo paints the whole picture in memory first, then libjpeg takes it one row at a time. If the
// file cannot be opened, the surface is released and no picture is written.
inline void drawJpeg(const std::string& name, double w, double h, const std::function<void(cairo_t*)>& paint)
{
    const int pw = int(w * 2), ph = int(h * 2);
    // RGB24 has no alpha and starts out black, so anything paint leaves untouched comes out black.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);

    FILE* file = std::fopen((outputFolder + "/" + name + "@2x.jpg").c_str(), "wb");
    if (!file) {
        cairo_surface_destroy(surface);
        return;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler goes in before jpeg_create_compress, which may already report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(pw);
    info.image_height = JDIMENSION(ph);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, and they would overwrite a quality set earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 88, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(std::size_t(pw) * 3);
    while (info.next_scanline < info.image_height) {
        // The stride counts bytes and may exceed pw * 4, so the row is found in bytes before the
        // cast. jpeg_write_scanlines advances next_scanline, which ends the loop.
        const auto* source = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < pw; ++x) {
            // Shifting the whole word works in either byte order: 0x7C2952 gives 0x7C, 0x29, 0x52.
            row[std::size_t(x) * 3] = (source[x] >> 16) & 0xff;
            row[std::size_t(x) * 3 + 1] = (source[x] >> 8) & 0xff;
            row[std::size_t(x) * 3 + 2] = source[x] & 0xff;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    cairo_surface_destroy(surface);
}

} // namespace drawing
