#pragma once
// A view that shows a text, plain or attributed: font, colour, alignment, number of lines, line
// breaking, shrinking to a minimum scale, shadow. The laid-out text is kept between draws and
// laid out again only when text, font or width change. Main thread only.

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

#include <optional>

namespace ui {

class Label : public View {
public:
    explicit Label(Rect frame = {});

    const std::string& text() const { return m_text; }
    // Replaces any attributed text.
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }
    // Also sets text() to the attributed text's characters.
    void setAttributedText(std::optional<AttributedString> text);

    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    const std::optional<Color>& highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0 for as many lines as needed.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);

    // One-line labels may shrink their font down to minimumScaleFactor × its size to fit the width,
    // but never below ReadableMinimumPointSize: a text still too long is truncated instead.
    static constexpr double ReadableMinimumPointSize = 10;
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);
    // The older form of the same limit, as a point size.
    void setMinimumFontSize(double size);

    // The widest a wrapping label asks to be when it is sized to fit (0: the width offered).
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width);

    const std::optional<Color>& shadowColor() const { return m_shadowColor; }
    void setShadowColor(std::optional<Color> color);
    Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Size offset);

    // The font the text is drawn in at the current width (smaller than font() when shrunk).
    Font displayedFont() const;

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context) override;
    std::string textContent() const override { return m_text; }

private:
    void changed();
    void configure(TextLayout& layout, const Font& font, double width, double maxHeight) const;

    std::string m_text;
    std::optional<AttributedString> m_attributedText;
    Font m_font = Font::systemFontOfSize(17);
    Color m_textColor = Color::blackColor();
    std::optional<Color> m_highlightedTextColor;
    bool m_highlighted = false;
    bool m_enabled = true;
    TextAlignment m_alignment = TextAlignment::Natural;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    bool m_adjustsFontSizeToFitWidth = false;
    double m_minimumScaleFactor = 0;
    double m_preferredMaxLayoutWidth = 0;
    std::optional<Color> m_shadowColor;
    Size m_shadowOffset{0, -1};
    mutable TextLayout m_layout;
};

} // namespace ui
