/*
 * Makes pictures from PNG or JPEG bytes, from drawing or from an existing Cairo surface, and
 * writes them back as PNG or JPEG. A lookup by name tries the shared map, then findInBundle,
 * loadFile and imageWithData, which picks a decoder by the first bytes. Both decoders check the
 * size in the header before they create a surface, and return nullptr on failure after releasing
 * what they hold. An Image owns one reference to its surface, so resizable copies share pixels
 * instead of duplicating them.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Cache.h"
#include "platform/foundation/Log.h"
#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <png.h>
#include <set>
#include <vector>

#include <jpeglib.h>

namespace ui {

namespace {

// The decoders hand over bytes in B, G, R, A order, which matches Cairo's native 32-bit pixels
// only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "pixel byte orders below assume little-endian");

// Bytes of named pictures kept decoded while no one holds them.
constexpr std::size_t RecentlyNamedBytes = 4 * 1024 * 1024;

// Sides are tested first, which keeps the product small. 8192 by 2048 is exactly the permitted
// count and passes; 8192 by 4096 passes on both sides but is refused for its count.
bool fitsPixelCap(unsigned long width, unsigned long height)
{
    return width <= unsigned(Image::MaximumPixelSide) && height <= unsigned(Image::MaximumPixelSide)
        && (long long)width * (long long)height <= Image::MaximumPixelCount;
}

// --- PNG ---

cairo_surface_t* decodePng(std::span<const std::uint8_t> data)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return nullptr;
    if (!fitsPixelCap(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    int w = int(image.width), h = int(image.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        png_image_free(&image);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Read straight into the surface in its byte order (no second copy of a large picture's
    // pixels), then premultiplied in place.
    unsigned char* out = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The header read fills in the file's own format; replacing it before the final read makes
    // libpng convert palette, grey and 16-bit pictures to this one, with opaque alpha where the
    // file has none.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, out, stride, nullptr)) {
        png_image_free(&image);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pixel = row[x], a = pixel >> 24;
            // Multiplies with rounding to the nearest value: colour 200 at alpha 128 gives (25600
            // + 127) / 255 = 100. Cairo expects colours already multiplied by alpha.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((pixel >> 16) & 0xff) << 16) | (pre((pixel >> 8) & 0xff) << 8) | pre(pixel & 0xff);
        }
    }
    // Cairo has to be told that its pixels were changed directly.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Cairo delivers the PNG in several pieces, so each call appends to the bytes passed as the
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<foundation::Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// --- JPEG (libjpeg reports failures by longjmp, so these functions keep only plain locals) ---

struct JpegError {
    // Must stay the first member: onJpegError gets a pointer to the manager and casts it to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// An error handler must not return to libjpeg, and the library's default one ends the process. The
// jump lands at the setjmp of the running decode or encode.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces the default output, which prints libjpeg's messages to stderr.
void quietJpeg(j_common_ptr) {}

cairo_surface_t* decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct info;
    JpegError error;
    // Changed after setjmp and read after the jump back, so it must be volatile to have a defined
    // value there. It is still null if the failure came before the surface was made.
    cairo_surface_t* volatile surface = nullptr;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = quietJpeg;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface)
            cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!fitsPixelCap(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Set between the two calls because reading the header chooses a default output format and
    // starting the decompression fixes it.
    info.out_color_space = JCS_EXT_BGRX; // cairo's RGB24 byte order
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(info.output_width), int(info.output_height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        // Rows go straight into the surface; the stride, not width times 4, gives the distance
        // between them. libjpeg advances output_scanline itself.
        JSAMPROW row = pixels + std::size_t(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Writes BGRX rows (alpha ignored, as a JPEG has none); returns a buffer from libjpeg or nullptr.
unsigned char* encodeJpeg(cairo_surface_t* surface, int quality, unsigned long* size)
{
    jpeg_compress_struct info;
    JpegError error;
    unsigned char* volatile buffer = nullptr;
    unsigned long length = 0;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = quietJpeg;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return nullptr;
    }
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    jpeg_mem_dest(&info, &out, &length);
    info.image_width = JDIMENSION(cairo_image_surface_get_width(surface));
    info.image_height = JDIMENSION(cairo_image_surface_get_height(surface));
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so that is set first; they also install
    // default tables, so the quality comes after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = pixels + std::size_t(info.next_scanline) * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Finishing the compression flushes the last bytes and stores the final address and length, so
    // neither is taken before it. The buffer comes from malloc, and the caller releases it with
    // free.
    buffer = out;
    jpeg_destroy_compress(&info);
    *size = length;
    return buffer;
}

// The length is tested first so that short data is not read past its end.
bool isPng(std::span<const std::uint8_t> d)
{
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return d.size() >= 8 && std::equal(signature, signature + 8, d.begin());
}

bool isJpeg(std::span<const std::uint8_t> d)
{
    return d.size() >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff;
}

// Reads the whole file into memory; one that can't be opened gives nullptr, as undecodable content
// does.
std::shared_ptr<Image> loadFile(const std::filesystem::path& path, double scale)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Image::imageWithData(bytes, scale);
}

// Bundle names come from code and, for some pictures, from replies: only a plain file name is
// looked up, and the bundle itself refuses anything that leads out of it.
std::shared_ptr<Image> findInBundle(std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return nullptr;
    std::filesystem::path file(name);
    std::string stem = file.stem().string();
    std::vector<std::string> extensions;
    if (file.has_extension())
        extensions.push_back(file.extension().string());
    else
        extensions = {".png", ".jpg", ".jpeg"};
    auto& bundle = foundation::Bundle::main();
    for (const std::string& ext : extensions) {
        if (auto path = bundle.resourcePath("images/" + stem + "@2x" + ext))
            if (auto image = loadFile(*path, 2))
                return image;
        if (auto path = bundle.resourcePath("images/" + stem + ext))
            if (auto image = loadFile(*path, stem.ends_with("@2x") ? 2 : 1))
                return image;
    }
    return nullptr;
}

} // namespace

// Takes over the caller's reference to the surface; a caller that wants to keep its own adds one
// first. A scale of zero or less becomes 1, so size() can divide by it.
Image::Image(cairo_surface_t* surface, double scale, EdgeInsets caps)
    : m_surface(surface)
    , m_scale(scale > 0 ? scale : 1)
    , m_capInsets(caps)
{
}

Image::~Image()
{
    cairo_surface_destroy(m_surface);
}

std::shared_ptr<Image> Image::imageNamed(std::string_view name)
{
    return imageNamed(name, {});
}

std::shared_ptr<Image> Image::imageNamed(std::string_view name, std::string_view fallback)
{
    // Pictures by name are shared while anyone holds them; of those no one holds, only the most
    // recently asked keep their pixels, up to RecentlyNamedBytes, so a launch picture or a screen's
    // backdrop goes with its screen while the small icons that screens come back to stay decoded.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Image>, std::less<>> shared;
    // Never deleted, so it frees no pictures while the program's statics are being destroyed.
    static auto* recent = [] {
        auto* cache = new foundation::Cache<Image>();
        cache->setTotalCostLimit(RecentlyNamedBytes);
        return cache;
    }();
    static std::set<std::string, std::less<>> reported;
    // Held through file reading and decoding too, so two threads asking for the same name decode
    // it once, while calls for other names wait.
    std::lock_guard lock(mutex);
    // An entry whose picture has died is loaded again and its weak pointer refreshed. Names that
    // aren't found get no entry, so each request searches the bundle again.
    auto cachedOrFound = [&](std::string_view wanted) -> std::shared_ptr<Image> {
        auto it = shared.find(wanted);
        std::shared_ptr<Image> image = it != shared.end() ? it->second.lock() : nullptr;
        if (!image)
            image = findInBundle(wanted);
        if (!image)
            return nullptr;
        if (it == shared.end())
            shared.emplace(std::string(wanted), image);
        else
            it->second = image;
        // Asking again stores the picture again, even on a hit. A 1024 by 1024 picture at 4 bytes
        // a pixel is exactly 4 MiB and still goes in.
        if (image->memoryCost() <= RecentlyNamedBytes) // a larger one would only push the others out
            recent->setObject(std::string(wanted), image, image->memoryCost());
        return image;
    };
    if (auto image = cachedOrFound(name))
        return image;
    std::string_view last = name;
    if (!fallback.empty()) {
        if (auto image = cachedOrFound(fallback))
            return image;
        last = fallback;
    }
    // Inserting succeeds only the first time, which limits the log to one line per name.
    if (reported.emplace(last).second)
        foundation::logLine("ui::Image: no picture named \"" + std::string(last) + "\" in the bundle");
    return nullptr;
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::filesystem::path& path)
{
    return loadFile(path, path.stem().string().ends_with("@2x") ? 2 : 1);
}

// The leading bytes decide the format, so a JPEG stored under a .png name still loads.
std::shared_ptr<Image> Image::imageWithData(std::span<const std::uint8_t> data, double scale)
{
    cairo_surface_t* surface = nullptr;
    if (isPng(data))
        surface = decodePng(data);
    else if (isJpeg(data))
        surface = decodeJpeg(data.data(), data.size());
    if (!surface)
        return nullptr;
    return std::shared_ptr<Image>(new Image(surface, scale));
}

std::shared_ptr<Image> Image::drawn(Size size, double scale, const std::function<void(GraphicsContext&)>& draw)
{
    scale = scale > 0 ? scale : 1;
    // Rounds partial pixels up: 10.2 points at scale 2 is 20.4, so 21 pixels. The small
    // subtraction keeps a product such as 21.0000000001 at 21 instead of 22. An empty size still
    // gives one pixel.
    int w = std::max(1, int(std::ceil(size.width * scale - 1e-9)));
    int h = std::max(1, int(std::ceil(size.height * scale - 1e-9)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Lets the function draw in points whatever the scale.
    cairo_scale(cr, scale, scale);
    GraphicsContext context(cr);
    draw(context);
    // Drawing is finished and flushed before the surface becomes a picture, so later direct reads
    // of its pixels see everything.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::shared_ptr<Image>(new Image(surface, scale));
}

// Other surface types are refused because the size, stride and pixel reads here work on image
// surfaces only. The caller keeps its own reference.
std::shared_ptr<Image> Image::fromSurface(cairo_surface_t* surface, double scale)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    return std::shared_ptr<Image>(new Image(cairo_surface_reference(surface), scale));
}

Size Image::size() const
{
    return {pixelWidth() / m_scale, pixelHeight() / m_scale};
}

int Image::pixelWidth() const
{
    return cairo_image_surface_get_width(m_surface);
}

int Image::pixelHeight() const
{
    return cairo_image_surface_get_height(m_surface);
}

// Uses the stride, so any padding at the end of rows is counted.
std::size_t Image::memoryCost() const
{
    return std::size_t(cairo_image_surface_get_stride(m_surface)) * std::size_t(pixelHeight());
}

// Tells the pixel format, not whether a pixel is transparent: a decoded PNG gives true even when
// opaque, a decoded JPEG false.
bool Image::hasAlpha() const
{
    return cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_ARGB32;
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(EdgeInsets insets) const
{
    return std::shared_ptr<Image>(new Image(cairo_surface_reference(m_surface), m_scale, insets));
}

// For a picture 20 points wide at scale 2 with a left cap of 8, the right cap is 20 - 8 - 0.5 =
// 11.5, leaving one pixel to stretch. A zero cap leaves both caps of that direction at zero, so
// the full extent stretches.
std::shared_ptr<Image> Image::stretchableImageWithLeftCapWidth(double leftCapWidth, double topCapHeight) const
{
    Size s = size();
    double pixel = 1 / m_scale;
    EdgeInsets caps{topCapHeight, leftCapWidth, topCapHeight > 0 ? s.height - topCapHeight - pixel : 0,
                    leftCapWidth > 0 ? s.width - leftCapWidth - pixel : 0};
    return resizableImageWithCapInsets(caps);
}

foundation::Bytes Image::pngData() const
{
    foundation::Bytes bytes;
    cairo_surface_write_to_png_stream(m_surface, appendBytes, &bytes);
    return bytes;
}

// Quality 0.8 becomes 80, and 0 is raised to 1. Colours are stored multiplied by alpha and JPEG
// drops the alpha, so transparent areas come out black. A failed encoding gives empty bytes.
foundation::Bytes Image::jpegData(double quality) const
{
    unsigned long size = 0;
    int q = int(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    unsigned char* buffer = encodeJpeg(m_surface, std::max(q, 1), &size);
    if (!buffer)
        return {};
    foundation::Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace ui
