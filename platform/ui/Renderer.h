#pragma once
// Draws a view tree with Cairo: hidden views and their subviews are skipped, alpha fades a view
// with everything in it, clipping and rounded corners cut, backgrounds (colours or pattern
// pictures) go below a view's own drawing and its border above its subviews; a shadow lies under
// the background; a view turned by quarter turns is drawn turned within its superview. Headless: the result
// is an image or a PNG file. Main thread only.

#include "platform/foundation/Error.h"
#include "platform/ui/Image.h"

#include <cairo.h>

#include <expected>
#include <filesystem>
#include <memory>

namespace ui {

class GraphicsContext;
class View;

class Renderer {
public:
    // Lays the tree out, then draws the view (its bounds at the origin) into a new image of its
    // size at the scale (2 pixels a point on the devices).
    static std::shared_ptr<Image> render(View& view, double scale = 2);
    // Draws the view's tree into the context at its current transform, the view's bounds origin
    // at the current origin (for front ends that own a surface).
    static void draw(View& view, cairo_t* cairo);
    static std::expected<void, foundation::Error> writePNG(View& view, const std::filesystem::path& path,
                                                           double scale = 2);

private:
    static void drawTree(View& view, cairo_t* cairo);
    static void drawShadow(View& view, GraphicsContext& context);
};

} // namespace ui
