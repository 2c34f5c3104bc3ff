#pragma once
// How lines of text are aligned, broken and spaced. Plain values.

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    double lineSpacing = 0; // extra points between lines

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace ui
