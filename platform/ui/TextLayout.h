#pragma once
// One block of laid-out text (a Pango layout) that a label, button or text field keeps between
// draws: setters change it only when a value really changes, so an unchanged label is never laid
// out twice. Main thread only.

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

#include <cairo.h>

typedef struct _PangoLayout PangoLayout;

namespace ui {

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void setText(const std::string& text);
    void setAttributedText(const AttributedString& text); // its paragraph style wins over the setters
    void setFont(const Font& font);
    void setAlignment(TextAlignment alignment);
    void setLineBreakMode(LineBreakMode mode);
    // 0: as many lines as the width and maximum height allow.
    void setMaxLines(int lines);
    // Wrapping width in points; negative for one unbroken line per paragraph.
    void setWidth(double width);
    // With maxLines 0 and a truncating mode, the text is cut to the lines that fit this height.
    void setMaxHeight(double height);
    void setLineSpacing(double spacing);

    // The extent of the shown lines in points (not rounded).
    Size size();
    int lineCount();
    // Draws with the top left corner of the text at the point, in the colour where no run has one.
    void draw(cairo_t* cairo, Point origin, const Color& color);

    PangoLayout* pangoLayout() { return m_layout; }

private:
    void applyParagraph();
    double shownHeight();

    PangoLayout* m_layout;
    std::string m_text;
    std::optional<AttributedString> m_attributed;
    Font m_font;
    TextAlignment m_alignment = TextAlignment::Natural;
    LineBreakMode m_lineBreakMode = LineBreakMode::WordWrap;
    int m_maxLines = 1;
    double m_width = -1;
    double m_maxHeight = -1;
    double m_lineSpacing = 0;
};

} // namespace ui
