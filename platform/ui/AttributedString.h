#pragma once
// Text with attributes over ranges: font, colour, kerning and paragraph style, as the platform's
// attributed string. Ranges are byte ranges of the UTF-8 text. A plain value; main thread only
// when it holds fonts.

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/Range.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<double> kern; // extra points after each character
    std::optional<ParagraphStyle> paragraphStyle;

    // These attributes with every attribute set in `over` replacing ours.
    TextAttributes merged(const TextAttributes& over) const;
    bool operator==(const TextAttributes&) const = default;
};

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return m_text; }
    std::size_t length() const { return m_text.size(); }

    // Adds attributes over the range (clipped to the text), replacing those of the same kind.
    void addAttributes(const TextAttributes& attributes, Range range);
    // Replaces every attribute over the range.
    void setAttributes(const TextAttributes& attributes, Range range);
    void append(const AttributedString& other);

    // The text cut into runs that each carry one set of attributes, covering it from start to end.
    struct Run {
        Range range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs() const;
    TextAttributes attributesAtIndex(std::size_t index) const;

    bool operator==(const AttributedString&) const = default;

private:
    void apply(const TextAttributes& attributes, Range range, bool replace);

    std::string m_text;
    std::vector<Run> m_runs; // sorted, non-overlapping, covering the whole text
};

} // namespace ui
