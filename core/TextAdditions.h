#pragma once
// Text measuring and styling shared by the screens: the bounded size of a text, the shrinking of a
// multi-line label until its text fits, and the attributed titles of the home screen's boxes.
// Main thread only (they use the text layout context and the views they serve).

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"

#include <optional>
#include <string_view>

// The size of the text laid out with the font within the maximum size, wrapped by the mode and
// counting the font's leading, each measure rounded up to a whole point; zero for an empty text.
ui::Size safeSizeWithFont(std::string_view text, const ui::Font& font, ui::Size constrainedToSize,
                          ui::LineBreakMode lineBreakMode);

// Steps the label's font (always the system font) down one point at a time, from its current size,
// until its text wrapped to the given width is less high than the given height or the next step
// would reach the minimum. The label keeps its frame and ends in the last size tried; the result is
// that size, or one point less when no size above the minimum fitted.
double adjustMultiLineForSize(ui::Label& label, ui::Size size, double withMinFontSize);

// Sets the label to as many lines as needed with tail truncation, then steps its font (keeping the
// family) down one point at a time from the maximum until the text wrapped to the given width fits
// the given height, or the minimum is reached. The character-wrap size is accepted for callers and
// not used.
void setFontSizeOfMultiLineLabel(ui::Label& label, ui::Size toFitSize, double forMaxFontSize,
                                 double andMinFontSize, double startCharacterWrapAtSize);

// The text with its font (the system font of 18 pt when none), its colour (black when none), a
// paragraph style without extra line spacing and no kerning, over its whole length.
ui::AttributedString attributedString(std::string text, std::optional<ui::Color> color,
                                      std::optional<ui::Font> font);
// The same with an alignment, a line height (the paragraph style's line spacing) and a kerning.
ui::AttributedString attributedString(std::string text, std::optional<ui::Color> color, std::optional<ui::Font> font,
                                      ui::TextAlignment alignment, double lineHeight, double kerning);
// The text with ready attributes over its whole length.
ui::AttributedString attributedString(std::string text, const ui::TextAttributes& attributes);
// The text without attributes.
ui::AttributedString attributedString(std::string text);
// A copy of the text with further attributes added over the range.
ui::AttributedString attributedStringByAddingAttributes(const ui::AttributedString& text,
                                                        const ui::TextAttributes& attributes, ui::Range range);

// Adds the attributes of the attributedString() forms over the whole of an existing text.
void updateWithColor(ui::AttributedString& text, std::optional<ui::Color> color, std::optional<ui::Font> font);
void updateWithColor(ui::AttributedString& text, std::optional<ui::Color> color, std::optional<ui::Font> font,
                     ui::TextAlignment alignment, double lineHeight, double kerning);
