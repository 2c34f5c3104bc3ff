#pragma once
// A typeface by name and point size, as screens ask for it ("Ardane-Bold" at 20 pt, the system font
// at 15 pt). The system's own typefaces are mapped to installed open fonts of similar weight and
// resolved through fontconfig; names nobody maps fall back to the closest installed family.
// A cheap value (the resolved face is shared). Make and use fonts on the main thread.

#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

class Font {
public:
    static Font fontWithName(std::string_view name, double size);
    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    static Font italicSystemFontOfSize(double size);

    // The system font of 17 pt, the default of labels.
    Font();

    const std::string& fontName() const;
    // The installed family the name resolved to ("DejaVu Sans Condensed").
    const std::string& familyName() const;
    // The file fontconfig picked for it (for diagnostics and tests).
    const std::string& fontFile() const;
    double pointSize() const { return m_size; }
    Font fontWithSize(double size) const;

    // Vertical metrics in points: ascender above the baseline, descender below it (negative),
    // and the height of one line.
    double ascender() const;
    double descender() const;
    double lineHeight() const;

    // Pango's description of this font at its size (points are user units: 72 dpi).
    const PangoFontDescription* pangoDescription() const;

    bool operator==(const Font& other) const;

    // The process-wide Pango context for measuring and laying out text (hinting of metrics off,
    // so sizes do not depend on the screen's scale).
    static PangoContext* pangoContext();

    struct Face;
    struct Sized;

private:
    Font(std::shared_ptr<const Sized> sized, double size) : m_sized(std::move(sized)), m_size(size) {}
    std::shared_ptr<const Sized> m_sized;
    double m_size = 17;
};

} // namespace ui
