/*
 * Answers size questions by loading text and style into one shared Pango-backed layout and reading
 * back what it computes. The layout keeps whatever the previous measurement left in it, so a
 * measurement has to set the properties it depends on before asking for a size. Wrapped text ends
 * in measure(), which leaves out lines that pass the height limit and rounds the result up.
 */
#include "platform/ui/TextMeasure.h"

#include "platform/ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace ui {

namespace {

// One layout reused for every measurement.
TextLayout& measuringLayout()
{
    // Allocated on first use and never deleted, so no destructor runs for it at process exit.
    static TextLayout* layout = new TextLayout;
    return *layout;
}

// The height of the lines whose bottoms lie within the limit (at least the first line).
double fittingHeight(PangoLayout* layout, double limit)
{
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    double height = 0;
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        double bottom = y1 / double(PANGO_SCALE);
        // The height test lets the first line through even when it is too tall. With lines ending
        // at 20, 40 and 60, a limit of 50 gives 40 and a limit of 10 gives 20.
        if (bottom > limit && height > 0)
            break;
        height = bottom;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return height;
}

Size measure(TextLayout& layout, Size maxSize)
{
    layout.setMaxLines(0);
    layout.setMaxHeight(-1);
    layout.setWidth(maxSize.width > 0 ? maxSize.width : -1);
    Size size = layout.size();
    if (size.width == 0 && size.height == 0)
        return {};
    double height = size.height;
    if (maxSize.height > 0 && height > maxSize.height)
        height = fittingHeight(layout.pangoLayout(), maxSize.height);
    // Taking off 1e-9 absorbs floating-point noise: 20.0000000001 rounds to 20, not 21, while 20.3
    // still becomes 21.
    return {std::ceil(size.width - 1e-9), std::ceil(height - 1e-9)};
}

} // namespace

double TextMeasure::lineWidth(std::string_view text, const Font& font)
{
    if (text.empty())
        return 0;
    TextLayout& layout = measuringLayout();
    layout.setText(std::string(text));
    layout.setFont(font);
    layout.setAlignment(TextAlignment::Left);
    layout.setLineBreakMode(LineBreakMode::Clip);
    layout.setMaxLines(1);
    layout.setWidth(-1);
    return layout.size().width;
}

Size TextMeasure::sizeWithFont(std::string_view text, const Font& font)
{
    if (text.empty())
        return {};
    // Called for its side effect: it leaves the shared layout holding this text as one line, whose
    // full size is read next.
    lineWidth(text, font);
    Size size = measuringLayout().size();
    return {std::ceil(size.width - 1e-9), std::ceil(size.height - 1e-9)};
}

Size TextMeasure::boundingSize(std::string_view text, const Font& font, Size maxSize, LineBreakMode mode)
{
    if (text.empty())
        return {};
    TextLayout& layout = measuringLayout();
    layout.setText(std::string(text));
    layout.setFont(font);
    layout.setAlignment(TextAlignment::Left);
    // Modes other than CharWrap measure as WordWrap, so Clip, for example, still wraps.
    layout.setLineBreakMode(mode == LineBreakMode::CharWrap ? mode : LineBreakMode::WordWrap);
    return measure(layout, maxSize);
}

Size TextMeasure::boundingSize(const AttributedString& text, Size maxSize)
{
    if (text.length() == 0)
        return {};
    TextLayout& layout = measuringLayout();
    layout.setAttributedText(text);
    layout.setAlignment(TextAlignment::Left);
    layout.setLineBreakMode(LineBreakMode::WordWrap);
    return measure(layout, maxSize);
}

} // namespace ui
