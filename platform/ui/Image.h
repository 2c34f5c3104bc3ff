#pragma once
// A picture: premultiplied pixels with a scale (2 for "@2x" files and the cache's pictures), so its
// size in points is its pixel size divided by the scale. Pictures come from the bundle by name,
// from PNG or JPEG bytes, or from drawing into a new canvas; they never change once made, so one
// may be shared and read from any thread. A resizable copy stretches only what lies between its caps.

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace ui {

class GraphicsContext;

class Image {
public:
    // The widest and tallest picture decoded from bytes: larger ones are refused from their header,
    // before any pixel memory is taken, so a small file that claims a huge picture costs nothing.
    static constexpr int MaximumPixelSide = 8192;
    // The most pixels a decoded picture may have (64 MiB of memory): a picture within the side
    // limit in both directions is still refused from its header when it is larger than this.
    static constexpr long long MaximumPixelCount = 4096LL * 4096;

    // resources/images/<name>(@2x).png (or the extension in the name), the @2x file preferred;
    // cached by name. A missing picture gives nullptr and one log line per name.
    static std::shared_ptr<Image> imageNamed(std::string_view name);
    // For a name made from data, which the bundle may lack: the fallback's picture then, and only a
    // missing fallback is logged.
    static std::shared_ptr<Image> imageNamed(std::string_view name, std::string_view fallback);
    // A file's picture, scale 2 when its name ends in "@2x"; nullptr when missing or undecodable.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::filesystem::path& path);
    // PNG or JPEG bytes; nullptr when they are neither, broken, or larger than MaximumPixelSide or
    // MaximumPixelCount.
    static std::shared_ptr<Image> imageWithData(std::span<const std::uint8_t> data, double scale = 1);
    // A picture of `size` points at `scale` that the function draws (transparent to begin with).
    static std::shared_ptr<Image> drawn(Size size, double scale, const std::function<void(GraphicsContext&)>& draw);
    // Takes a reference to an image surface (ARGB32 or RGB24).
    static std::shared_ptr<Image> fromSurface(cairo_surface_t* surface, double scale);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const;
    double scale() const { return m_scale; }
    int pixelWidth() const;
    int pixelHeight() const;
    bool hasAlpha() const;
    // The bytes its pixels take in memory (the cost of keeping it in a cache).
    std::size_t memoryCost() const;
    EdgeInsets capInsets() const { return m_capInsets; }
    bool isResizable() const { return !m_capInsets.isZero(); }

    // The same pixels, drawn stretched between the caps (in points) when sized.
    std::shared_ptr<Image> resizableImageWithCapInsets(EdgeInsets insets) const;
    // The older form: the caps are the left and top widths; right and bottom leave one pixel row.
    std::shared_ptr<Image> stretchableImageWithLeftCapWidth(double leftCapWidth, double topCapHeight) const;

    foundation::Bytes pngData() const;
    // quality 0...1.
    foundation::Bytes jpegData(double quality) const;

    cairo_surface_t* surface() const { return m_surface; }

private:
    Image(cairo_surface_t* surface, double scale, EdgeInsets caps = {});

    cairo_surface_t* m_surface;
    double m_scale;
    EdgeInsets m_capInsets;
};

} // namespace ui
