#pragma once
// A colour as red, green, blue and alpha in 0...1, or a pattern of a tiled image.
// A plain value; the pattern image is shared and immutable, so colours may cross threads.

#include <memory>

namespace ui {

class Image;

class Color {
public:
    Color() = default; // clear
    Color(double red, double green, double blue, double alpha = 1)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha)
    {
    }

    static Color rgb255(int red, int green, int blue, double alpha = 1)
    {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    // 0xRRGGBB, as colour constants are usually written.
    static Color hex(unsigned rgb, double alpha = 1)
    {
        return rgb255(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff), alpha);
    }
    static Color white(double white, double alpha) { return {white, white, white, alpha}; }
    // Tiles the image, as a pattern colour does; a null image is clear.
    static Color patternImage(std::shared_ptr<const Image> image);

    static Color clearColor() { return {}; }
    static Color blackColor() { return {0, 0, 0}; }
    static Color whiteColor() { return {1, 1, 1}; }
    static Color grayColor() { return {0.5, 0.5, 0.5}; }
    static Color darkGrayColor() { return {1 / 3.0, 1 / 3.0, 1 / 3.0}; }
    static Color lightGrayColor() { return {2 / 3.0, 2 / 3.0, 2 / 3.0}; }
    static Color redColor() { return {1, 0, 0}; }
    static Color greenColor() { return {0, 1, 0}; }
    static Color blueColor() { return {0, 0, 1}; }
    static Color yellowColor() { return {1, 1, 0}; }
    static Color orangeColor() { return {1, 0.5, 0}; }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    const std::shared_ptr<const Image>& pattern() const { return m_pattern; }

    Color withAlpha(double alpha) const
    {
        Color c = *this;
        c.m_alpha = alpha;
        return c;
    }
    // Nothing would be drawn: fully transparent and no pattern.
    bool isClear() const { return m_alpha <= 0 && !m_pattern; }

    bool operator==(const Color&) const = default;

private:
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_alpha = 0;
    std::shared_ptr<const Image> m_pattern;
};

} // namespace ui
