/*
 * Paints an airport scene with a clock into an RGB buffer, compresses it to JPEG in memory and
 * serves it on one route. A request reads the configured status first: anything but 200 gets the
 * HTML error page, while 200 takes the next frame number and goes through picture(), which draws
 * and then encodes. The status and the counter are atomics, as request handlers and the
 * controlling code may touch them from different threads.
 */
#include "standin/WebcamService.h"

#include "standin/Server.h"

#include <httplib.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace standin {

namespace {

constexpr const char* ErrorPage = "<html><head><title>Webcam</title></head><body><p>No picture.</p></body></html>";

struct Rgb {
    unsigned char r, g, b;
};

// Pixels lie row by row, three bytes each with no padding, the layout libjpeg reads as JCS_RGB.
// The buffer is 160 * 120 * 3 = 57600 bytes and starts out black.
class Canvas {
public:
    Canvas()
        : m_pixels(std::size_t(WebcamService::Width) * WebcamService::Height * 3)
    {
    }

    // Clips the rectangle to the canvas, so shapes may hang over an edge; a width or height of
    // zero or less paints nothing.
    void fill(int x, int y, int w, int h, Rgb c)
    {
        for (int row = std::max(0, y); row < std::min(WebcamService::Height, y + h); ++row)
            for (int col = std::max(0, x); col < std::min(WebcamService::Width, x + w); ++col) {
                unsigned char* p = &m_pixels[(std::size_t(row) * WebcamService::Width + col) * 3];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
    }

    // Unchecked: `y` must be from 0 to Height - 1, and the pointer is valid while the canvas
    // lives.
    const unsigned char* row(int y) const { return &m_pixels[std::size_t(y) * WebcamService::Width * 3]; }

private:
    std::vector<unsigned char> m_pixels;
};

// Seven-segment digits: bits a b c d e f g.
constexpr std::array<unsigned char, 10> Segments = {0x7e, 0x30, 0x6d, 0x79, 0x33, 0x5b, 0x5f, 0x70, 0x7f, 0x7b};

// Bit 0x40 is segment a, down to 0x01 for g: 7 is 0x70, which lights a, b and c. `value` must not
// be negative.
void digit(Canvas& canvas, int x, int y, int value, Rgb colour)
{
    constexpr int W = 10, H = 18, T = 2;
    const unsigned char bits = Segments[value % 10];
    if (bits & 0x40) canvas.fill(x, y, W, T, colour);                 // a
    if (bits & 0x20) canvas.fill(x + W - T, y, T, H / 2, colour);     // b
    if (bits & 0x10) canvas.fill(x + W - T, y + H / 2, T, H / 2, colour); // c
    if (bits & 0x08) canvas.fill(x, y + H - T, W, T, colour);         // d
    if (bits & 0x04) canvas.fill(x, y + H / 2, T, H / 2, colour);     // e
    if (bits & 0x02) canvas.fill(x, y, T, H / 2, colour);             // f
    if (bits & 0x01) canvas.fill(x, y + H / 2 - 1, W, T, colour);     // g
}

// Later fills cover earlier ones, so the background comes first and the clock last.
void draw(Canvas& canvas, int secondsOfDay)
{
    // The sky brightens towards the horizon; the apron is grey with a yellow taxi line.
    for (int y = 0; y < 80; ++y)
        canvas.fill(0, y, WebcamService::Width, 1, Rgb{(unsigned char)(90 + y), (unsigned char)(140 + y / 2), 220});
    canvas.fill(0, 80, WebcamService::Width, 40, Rgb{96, 100, 104});
    canvas.fill(0, 98, WebcamService::Width, 2, Rgb{230, 200, 40});
    // A terminal and a tower on the horizon.
    canvas.fill(12, 62, 70, 18, Rgb{200, 205, 210});
    canvas.fill(120, 40, 6, 40, Rgb{210, 210, 215});
    canvas.fill(115, 34, 16, 8, Rgb{60, 70, 80});

    const Rgb white{255, 255, 255};
    // 45296 gives 12, 34 and 56; hours wrap at 24, so 86400 reads 00:00:00.
    const int hours = secondsOfDay / 3600 % 24, minutes = secondsOfDay / 60 % 60, seconds = secondsOfDay % 60;
    const int parts[3] = {hours, minutes, seconds};
    // A pair of digits advances x by 28 and a colon by 10, putting the pairs at 22, 60 and 98; the
    // last digit ends at 122, inside the 160 pixels.
    int x = 22;
    for (int i = 0; i < 3; ++i) {
        digit(canvas, x, 8, parts[i] / 10, white);
        digit(canvas, x + 14, 8, parts[i] % 10, white);
        x += 28;
        if (i < 2) {
            canvas.fill(x + 2, 12, 2, 2, white);
            canvas.fill(x + 2, 20, 2, 2, white);
            x += 10;
        }
    }
}

std::string encode(const Canvas& canvas, const std::string& comment)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = WebcamService::Width;
    info.image_height = WebcamService::Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; they also reset the quality,
    // so that is set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only between jpeg_start_compress and the first scanline.
    jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()), unsigned(comment.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(canvas.row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the data and sets the final `buffer` and `size`, so they are read after
    // this. Destroying the compressor does not release the buffer.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

int localSecondsOfDay()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // The reentrant form, since requests may be handled on several threads.
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

} // namespace

WebcamService::WebcamService(Server& server)
{
    server.on(Server::Method::Get, PicturePath, [this](const httplib::Request&, httplib::Response& response) {
        // Read once, so the check and the reply agree even if setStatus() runs meanwhile.
        const int status = m_status;
        response.status = status;
        if (status != 200)
            return response.set_content(ErrorPage, "text/html; charset=utf-8");
        // The atomic increment gives concurrent requests different numbers; error replies do not
        // count.
        response.set_content(picture(localSecondsOfDay(), ++m_served), "image/jpeg");
    });
}

void WebcamService::reset()
{
    // The picture count runs on, so frame numbers do not repeat after a reset.
    m_status = 200;
}

std::string WebcamService::picture(int secondsOfDay, std::uint64_t frame)
{
    Canvas canvas;
    draw(canvas, secondsOfDay);
    return encode(canvas, "QXA webcam frame " + std::to_string(frame));
}

} // namespace standin
