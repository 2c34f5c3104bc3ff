#pragma once
// Whether a label shows its whole text: one line within its width at the font it is drawn in, or
// the text wrapped at its width within its height and its number of lines. Main thread only.

#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"

#include <cmath>
#include <string>

namespace testsupport {

// Empty when the whole text shows, else what is cut.
inline std::string labelCut(const ui::Label& label)
{
    const ui::Size frame = label.frame().size;
    const ui::Font font = label.displayedFont();
    if (label.numberOfLines() == 1) {
        const double width = ui::TextMeasure::lineWidth(label.text(), font);
        return width <= frame.width ? "" : "\"" + label.text() + "\" needs " + std::to_string(width) + " pt on one line";
    }
    const ui::Size wrapped = ui::TextMeasure::boundingSize(label.text(), font, {frame.width, 1e6});
    const int lines = int(std::lround(wrapped.height / std::max(1.0, ui::TextMeasure::sizeWithFont("X", font).height)));
    if (wrapped.height > frame.height)
        return "\"" + label.text() + "\" needs " + std::to_string(wrapped.height) + " pt of height";
    if (label.numberOfLines() > 0 && lines > label.numberOfLines())
        return "\"" + label.text() + "\" needs " + std::to_string(lines) + " lines";
    return "";
}

} // namespace testsupport
