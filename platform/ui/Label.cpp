/*
 * Holds text with its style and lays it out through one reused TextLayout. The setters store a
 * value and ask for display through changed(); nothing is measured until sizeThatFits or draw
 * runs. Both load the layout through configure, but sizeThatFits uses the set font while draw uses
 * the possibly smaller one from displayedFont. m_text carries the plain characters of attributed
 * text too, so the checks for emptiness and the width measuring work for either kind.
 */
#include "platform/ui/Label.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextMeasure.h"

#include <cmath>

namespace ui {

Label::Label(Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void Label::changed()
{
    setNeedsDisplay();
}

void Label::setText(std::string text)
{
    // Equal characters are not enough to stop here: if attributed text is set, it must still be
    // dropped so that the plain style returns.
    if (text == m_text && !m_attributedText)
        return;
    m_text = std::move(text);
    m_attributedText.reset();
    changed();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    m_attributedText = std::move(text);
    // Keeps the plain copy in step; passing no value empties the label.
    m_text = m_attributedText ? m_attributedText->string() : std::string();
    changed();
}

void Label::setFont(const Font& font)
{
    m_font = font;
    changed();
}

void Label::setTextColor(const Color& color)
{
    m_textColor = color;
    changed();
}

void Label::setHighlightedTextColor(std::optional<Color> color)
{
    m_highlightedTextColor = color;
    changed();
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    changed();
}

void Label::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    changed();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, which sets no fixed count: draw then limits the text by the
    // label's height instead.
    m_numberOfLines = std::max(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSizeToFitWidth = adjusts;
    changed();
}

void Label::setMinimumScaleFactor(double factor)
{
    m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    changed();
}

void Label::setMinimumFontSize(double size)
{
    // Kept as a ratio to the present font, so set the font first: 12 on a 16-point font stores
    // 0.75, which means 15 once the font becomes 20 points. A font of size 0 stores 0, which turns
    // shrinking off.
    setMinimumScaleFactor(m_font.pointSize() > 0 ? size / m_font.pointSize() : 0);
}

void Label::setPreferredMaxLayoutWidth(double width)
{
    m_preferredMaxLayoutWidth = std::max(0.0, width);
    changed();
}

void Label::setShadowColor(std::optional<Color> color)
{
    m_shadowColor = color;
    changed();
}

void Label::setShadowOffset(Size offset)
{
    m_shadowOffset = offset;
    changed();
}

// Sets each property on every call, because the layout is shared by measuring and drawing and
// would otherwise keep the other's width or height limit. Callers pass -1 for a limit they do not
// want.
void Label::configure(TextLayout& layout, const Font& font, double width, double maxHeight) const
{
    layout.setFont(font);
    if (m_attributedText)
        layout.setAttributedText(*m_attributedText);
    else
        layout.setText(m_text);
    layout.setAlignment(m_alignment);
    layout.setLineBreakMode(m_lineBreakMode);
    layout.setMaxLines(m_numberOfLines);
    layout.setWidth(width);
    layout.setMaxHeight(maxHeight);
}

Font Label::displayedFont() const
{
    double width = bounds().width();
    // Shrinking applies to a single line with a positive factor; in the other cases the set font
    // is used as it is.
    if (!m_adjustsFontSizeToFitWidth || m_numberOfLines != 1 || m_minimumScaleFactor <= 0 || m_text.empty()
        || width <= 0)
        return m_font;
    double natural = TextMeasure::lineWidth(m_text, m_font);
    if (natural <= width)
        return m_font;
    // A font already below the readable size is not shrunk further.
    double minimum = std::max(m_font.pointSize() * m_minimumScaleFactor,
                              std::min(m_font.pointSize(), ReadableMinimumPointSize));
    // Start from the proportional guess and step down in half points until it fits.
    double size = std::max(minimum, std::floor(m_font.pointSize() * width / natural * 2) / 2);
    // Text width need not scale exactly with size, hence the measuring. The loop ends at the
    // minimum even if the text is still too wide.
    while (size > minimum && TextMeasure::lineWidth(m_text, m_font.fontWithSize(size)) > width)
        size = std::max(minimum, size - 0.5);
    return m_font.fontWithSize(size);
}

Size Label::sizeThatFits(Size size) const
{
    if (m_text.empty())
        return {};
    // A single line ignores the offered width and reports its natural one.
    double width = m_numberOfLines != 1 && size.width > 0 ? size.width : -1;
    // The preferred width acts as a cap: with 200 preferred, an offer of 300 or of none gives 200,
    // while 150 stays 150.
    if (m_numberOfLines != 1 && m_preferredMaxLayoutWidth > 0 && (width < 0 || width > m_preferredMaxLayoutWidth))
        width = m_preferredMaxLayoutWidth;
    configure(m_layout, m_font, width, -1);
    Size fitted = m_layout.size();
    // Rounds up to whole points, but takes off a hair first so that rounding noise such as
    // 50.0000000001 gives 50 and not 51.
    return {std::ceil(fitted.width - 1e-9), std::ceil(fitted.height - 1e-9)};
}

void Label::draw(GraphicsContext& context)
{
    if (m_text.empty())
        return;
    Rect b = bounds();
    Font font = displayedFont();
    configure(m_layout, font, b.width(), m_numberOfLines == 0 ? b.height() : -1);
    Size textSize = m_layout.size();

    // One unwrapped line is placed by hand; wrapped text is aligned within the width by the layout.
    double x = 0;
    bool unwrapped = m_numberOfLines == 1 && m_lineBreakMode != LineBreakMode::TruncateHead
        && m_lineBreakMode != LineBreakMode::TruncateMiddle && m_lineBreakMode != LineBreakMode::TruncateTail;
    if (unwrapped) {
        // Text wider than the label gives a negative x, so centred text overhangs equally on both
        // sides and right-aligned text overhangs on the left.
        if (m_alignment == TextAlignment::Center)
            x = (b.width() - textSize.width) / 2;
        else if (m_alignment == TextAlignment::Right)
            x = b.width() - textSize.width;
    }
    // Centred vertically; 30-point-high text in a 20-point label starts 5 points above it and
    // loses as much at the bottom.
    Point origin{b.x() + x, b.y() + (b.height() - textSize.height) / 2};

    Color color = m_textColor;
    if (m_highlighted && m_highlightedTextColor)
        color = *m_highlightedTextColor;
    // Applied after the highlight choice, so it dims either colour, and multiplies the existing
    // alpha: 0.5 becomes 0.22. The shadow keeps its own.
    if (!m_enabled)
        color = color.withAlpha(color.alpha() * 0.44);

    cairo_t* cr = context.cairo();
    // Paired with the restore below; without it the clip would also cut whatever is drawn next in
    // this context.
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    // Drawn first so the text lies on top; the clip cuts a shadow reaching past the bounds.
    if (m_shadowColor && !m_shadowColor->isClear())
        m_layout.draw(cr, {origin.x + m_shadowOffset.width, origin.y + m_shadowOffset.height}, *m_shadowColor);
    m_layout.draw(cr, origin, color);
    cairo_restore(cr);
}

} // namespace ui
