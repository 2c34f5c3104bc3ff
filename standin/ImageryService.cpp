/*
 * Serves map tiles drawn from nothing but their address. The route parses level, row and column;
 * tile checks them against the grid, mixes them into one 32-bit number and takes the field colour
 * and the track from separate bits of it; encode turns the cairo surface into PNG bytes. Nothing
 * is kept between requests.
 */
#include "standin/ImageryService.h"

#include "standin/Server.h"

#include <httplib.h>
#include <cairo.h>

#include <charconv>
#include <cstdint>

namespace standin {

namespace {

std::optional<int> number(const std::string& text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12a" and the empty text give nullopt, as does a value
    // too large for int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A small mix of the address, so neighbouring tiles differ but each always looks the same.
std::uint32_t mix(int level, int row, int column)
{
    std::uint32_t h = 2166136261u;
    for (int v : {level, row, column}) {
        // The multiply after each xor makes the order of the three count; with xor alone, swapping
        // row and column would give the same number. Unsigned overflow wraps.
        h ^= std::uint32_t(v);
        h *= 16777619u;
    }
    return h;
}

std::string encode(cairo_surface_t* surface)
{
    std::string png;
    // cairo hands over the PNG in pieces, so each call appends to the string passed as the
    // closure.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    return png;
}

} // namespace

ImageryService::ImageryService(Server& server)
{
    // Seven digits at most keep the numbers within int. A level such as 25 passes the pattern and
    // is refused by tile.
    server.onPattern(Server::Method::Get, std::string(TilePrefix) + R"((\d{1,2})/(\d{1,7})/(\d{1,7}))",
                     [](const httplib::Request& request, httplib::Response& response) {
                         auto level = number(request.matches[1]);
                         auto row = number(request.matches[2]);
                         auto column = number(request.matches[3]);
                         std::optional<std::string> png;
                         if (level && row && column)
                             png = tile(*level, *row, *column);
                         if (!png) {
                             response.status = 404;
                             response.set_content("No such tile.", "text/plain");
                             return;
                         }
                         response.set_content(*png, "image/png");
                     });
}

std::optional<std::string> ImageryService::tile(int level, int row, int column)
{
    // The level is tested first, which keeps the shifts within int. Level 3 has 1 << 3 = 8 rows
    // and columns, 0 to 7.
    if (level < 0 || level > MaximumLevel || row < 0 || column < 0 || row >= (1 << level) || column >= (1 << level))
        return std::nullopt;
    std::uint32_t h = mix(level, row, column);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, TileSize, TileSize);
    cairo_t* cr = cairo_create(surface);
    // Fields in greens and browns.
    cairo_set_source_rgb(cr, 0.20 + (h & 0x1f) / 255.0, 0.30 + ((h >> 5) & 0x1f) / 255.0, 0.15 + ((h >> 10) & 0x0f) / 255.0);
    cairo_paint(cr);
    // A track across the tile.
    cairo_set_source_rgb(cr, 0.62, 0.60, 0.55);
    cairo_set_line_width(cr, 10);
    // Bits 14 to 21 place the track's left end and bits 22 to 29 its right end; the colour above
    // uses bits 0 to 13.
    cairo_move_to(cr, 0, double((h >> 14) % TileSize));
    cairo_line_to(cr, TileSize, double((h >> 22) % TileSize));
    cairo_stroke(cr);
    // The border, so tiles can be told apart on screen.
    cairo_set_source_rgb(cr, 0.1, 0.15, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 0, 0, TileSize, TileSize);
    cairo_stroke(cr);
    cairo_destroy(cr);
    std::string png = encode(surface);
    cairo_surface_destroy(surface);
    return png;
}

} // namespace standin
