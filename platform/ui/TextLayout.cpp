/*
 * Keeps one Pango layout in step with a block of plain or attributed text and answers how large it
 * is and how it is drawn. The paragraph setters store a value and hand over to applyParagraph(),
 * which works out width, wrapping, ellipsis, height and alignment together because they depend on
 * one another. Setting new text runs it as well, since an attributed text may bring its own
 * paragraph style. size() and draw() then read the layout, and both cut off lines beyond the limit
 * through shownHeight(), so the measured and the painted height agree.
 */
#include "platform/ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace ui {

namespace {

// Pango measures in whole units of 1/PANGO_SCALE (1024) point, so 1.5 points become 1536.
int toPango(double points)
{
    return int(std::lround(points * PANGO_SCALE));
}

// Colour parts outside 0 to 1 are clamped first, as they would otherwise wrap round in 16 bits;
// 0.5 gives 32768.
guint16 channel(double c)
{
    return guint16(std::lround(std::clamp(c, 0.0, 1.0) * 65535));
}

bool truncates(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle
        || mode == LineBreakMode::TruncateTail;
}

// The caller owns the returned list and must unref it. Range positions go to Pango unchanged,
// which reads them as byte offsets into the text with the end excluded.
PangoAttrList* pangoAttributes(const AttributedString& text)
{
    PangoAttrList* list = pango_attr_list_new();
    auto add = [&](PangoAttribute* a, const Range& r) {
        a->start_index = guint(r.location);
        a->end_index = guint(r.end());
        // The list takes ownership of the attribute, so it is not freed here.
        pango_attr_list_insert(list, a);
    };
    for (const auto& run : text.runs()) {
        const TextAttributes& at = run.attributes;
        if (at.font)
            add(pango_attr_font_desc_new(at.font->pangoDescription()), run.range);
        if (at.foregroundColor) {
            const Color& c = *at.foregroundColor;
            add(pango_attr_foreground_new(channel(c.red()), channel(c.green()), channel(c.blue())), run.range);
            // Pango's foreground colour carries no alpha, so opacity needs an attribute of its
            // own.
            add(pango_attr_foreground_alpha_new(channel(c.alpha())), run.range);
        }
        if (at.kern && *at.kern != 0)
            add(pango_attr_letter_spacing_new(toPango(*at.kern)), run.range);
    }
    return list;
}

} // namespace

TextLayout::TextLayout()
    : m_layout(pango_layout_new(Font::pangoContext()))
{
    pango_layout_set_font_description(m_layout, m_font.pangoDescription());
    applyParagraph();
}

TextLayout::~TextLayout()
{
    g_object_unref(m_layout);
}

// The early return holds only for plain text: the same string after an attributed one must still
// go through, to drop the old fonts and colours. The attributed copy is reset before
// applyParagraph(), which would otherwise keep using its paragraph style.
void TextLayout::setText(const std::string& text)
{
    if (!m_attributed && text == m_text)
        return;
    m_attributed.reset();
    m_text = text;
    pango_layout_set_attributes(m_layout, nullptr);
    pango_layout_set_text(m_layout, m_text.data(), int(m_text.size()));
    applyParagraph();
}

void TextLayout::setAttributedText(const AttributedString& text)
{
    if (m_attributed && *m_attributed == text)
        return;
    m_attributed = text;
    // The plain string is kept too, because size() and draw() test it for emptiness.
    m_text = text.string();
    pango_layout_set_text(m_layout, m_text.data(), int(m_text.size()));
    PangoAttrList* list = pangoAttributes(text);
    pango_layout_set_attributes(m_layout, list);
    // The layout holds its own reference by now, so this one is released.
    pango_attr_list_unref(list);
    applyParagraph();
}

// applyParagraph() is not needed here, as nothing it computes depends on the font.
void TextLayout::setFont(const Font& font)
{
    if (font == m_font)
        return;
    m_font = font;
    pango_layout_set_font_description(m_layout, font.pangoDescription());
}

void TextLayout::setAlignment(TextAlignment alignment)
{
    if (alignment != m_alignment) {
        m_alignment = alignment;
        applyParagraph();
    }
}

void TextLayout::setLineBreakMode(LineBreakMode mode)
{
    if (mode != m_lineBreakMode) {
        m_lineBreakMode = mode;
        applyParagraph();
    }
}

void TextLayout::setMaxLines(int lines)
{
    if (lines != m_maxLines) {
        m_maxLines = lines;
        applyParagraph();
    }
}

void TextLayout::setWidth(double width)
{
    if (width != m_width) {
        m_width = width;
        applyParagraph();
    }
}

void TextLayout::setMaxHeight(double height)
{
    if (height != m_maxHeight) {
        m_maxHeight = height;
        applyParagraph();
    }
}

void TextLayout::setLineSpacing(double spacing)
{
    if (spacing != m_lineSpacing) {
        m_lineSpacing = spacing;
        applyParagraph();
    }
}

// Turns alignment, breaking and line limits into Pango's terms. An attributed text's paragraph
// style (that of its first run) decides over the layout's own settings.
void TextLayout::applyParagraph()
{
    TextAlignment alignment = m_alignment;
    LineBreakMode mode = m_lineBreakMode;
    double spacing = m_lineSpacing;
    // An empty attributed text has no first character to take a style from, so the layout's own
    // settings apply.
    if (m_attributed && m_attributed->length() > 0)
        if (auto style = m_attributed->attributesAtIndex(0).paragraphStyle) {
            alignment = style->alignment;
            mode = style->lineBreakMode;
            spacing = style->lineSpacing;
        }

    bool oneLine = m_maxLines == 1;
    // A single line that may not be truncated gets no width, or Pango would break it. With width
    // 200 and one line, WordWrap passes -1 and the text runs on past 200, while TruncateTail
    // passes 204800 and gets its ellipsis there.
    bool wraps = m_width >= 0 && !(oneLine && !truncates(mode));
    pango_layout_set_width(m_layout, wraps ? toPango(m_width) : -1);
    pango_layout_set_wrap(m_layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    // Keeps a newline in the text from starting a second line when just one is allowed.
    pango_layout_set_single_paragraph_mode(m_layout, oneLine);

    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    if (mode == LineBreakMode::TruncateHead)
        ellipsize = PANGO_ELLIPSIZE_START;
    else if (mode == LineBreakMode::TruncateMiddle)
        ellipsize = PANGO_ELLIPSIZE_MIDDLE;
    else if (mode == LineBreakMode::TruncateTail)
        ellipsize = PANGO_ELLIPSIZE_END;
    // Pango ellipsizes to one line when no limit is given; unlimited text must wrap instead.
    bool limited = m_maxLines > 0 || m_maxHeight >= 0;
    pango_layout_set_ellipsize(m_layout, wraps && limited ? ellipsize : PANGO_ELLIPSIZE_NONE);
    // A negative height is a number of lines per paragraph, not for the whole text: with a limit
    // of 2, two long paragraphs can still yield four lines. That is why the limit is enforced
    // again when measuring and drawing. A line limit also takes precedence over the maximum
    // height.
    if (m_maxLines > 0)
        pango_layout_set_height(m_layout, -m_maxLines);
    else
        pango_layout_set_height(m_layout, m_maxHeight >= 0 ? toPango(m_maxHeight) : -1);

    switch (alignment) {
    case TextAlignment::Center: pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER); break;
    case TextAlignment::Right: pango_layout_set_alignment(m_layout, PANGO_ALIGN_RIGHT); break;
    default: pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT); break;
    }
    pango_layout_set_justify(m_layout, alignment == TextAlignment::Justified);
    pango_layout_set_spacing(m_layout, toPango(spacing));
}

// Lines beyond the limit (when nothing was ellipsized to enforce it) are not shown.
double TextLayout::shownHeight()
{
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    int count = pango_layout_get_line_count(m_layout);
    if (m_maxLines <= 0 || count <= m_maxLines)
        return logical.height / double(PANGO_SCALE);
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    // The iterator starts on the first line, so a limit of 3 takes two steps, and y1 is then the
    // bottom of the third line.
    for (int i = 1; i < m_maxLines; ++i)
        pango_layout_iter_next_line(iter);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    pango_layout_iter_free(iter);
    return y1 / double(PANGO_SCALE);
}

// Empty text takes no room at all, whereas Pango would report the height of one blank line.
Size TextLayout::size()
{
    if (m_text.empty())
        return {};
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    double width = logical.width / double(PANGO_SCALE);
    if (m_maxLines > 0 && pango_layout_get_line_count(m_layout) > m_maxLines) {
        // Only the shown lines count for the width too.
        width = 0;
        for (int i = 0; i < m_maxLines; ++i) {
            PangoRectangle line;
            pango_layout_line_get_extents(pango_layout_get_line_readonly(m_layout, i), nullptr, &line);
            width = std::max(width, line.width / double(PANGO_SCALE));
        }
    }
    return {width, shownHeight()};
}

// Unlike size(), this makes no exception for empty text, which counts as one line.
int TextLayout::lineCount()
{
    int count = pango_layout_get_line_count(m_layout);
    return m_maxLines > 0 ? std::min(count, m_maxLines) : count;
}

void TextLayout::draw(cairo_t* cairo, Point origin, const Color& color)
{
    if (m_text.empty())
        return;
    cairo_save(cairo);
    if (m_maxLines > 0 && pango_layout_get_line_count(m_layout) > m_maxLines) {
        // The clip is meant to cut by height alone, so it reaches 10000 points to either side of
        // the origin. Save and restore keep it, and the colour set below, from affecting later
        // drawing.
        cairo_rectangle(cairo, origin.x - 1e4, origin.y, 2e4, shownHeight());
        cairo_clip(cairo);
    }
    cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cairo, origin.x, origin.y);
    pango_cairo_show_layout(cairo, m_layout);
    cairo_restore(cairo);
}

} // namespace ui
