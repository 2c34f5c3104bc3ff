#pragma once
// Measuring text as layout code asks for it: the width of one line, and the size of text wrapped
// within a width, rounded up to whole points. Main thread only (it shares the text layout context).

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

#include <string_view>

namespace ui {

class TextMeasure {
public:
    // The advance of the text on one line, not rounded; 0 for an empty text.
    static double lineWidth(std::string_view text, const Font& font);
    // One line as a label shows it, each measure rounded up; zero for an empty text.
    static Size sizeWithFont(std::string_view text, const Font& font);
    // Wrapped within maxSize.width (lines that would pass maxSize.height are left out, but at
    // least one line is kept), each measure rounded up to a whole point; zero for an empty text.
    static Size boundingSize(std::string_view text, const Font& font, Size maxSize,
                             LineBreakMode mode = LineBreakMode::WordWrap);
    static Size boundingSize(const AttributedString& text, Size maxSize);
};

} // namespace ui
