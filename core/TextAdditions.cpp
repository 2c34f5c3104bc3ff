/*
 * Measures text, finds a font size for a label by trial layout, and styles attributed texts. Both
 * label functions change the label they are given while they search: one puts the frame back and
 * returns a size, the other leaves its result in the label alone. The styling functions that take
 * a colour and a font all end in one attribute builder, so new and updated texts share the same
 * defaults.
 */
#include "core/TextAdditions.h"

#include "platform/ui/TextMeasure.h"

ui::Size safeSizeWithFont(std::string_view text, const ui::Font& font, ui::Size constrainedToSize,
                          ui::LineBreakMode lineBreakMode)
{
    if (text.empty())
        return {};
    return ui::TextMeasure::boundingSize(text, font, constrainedToSize, lineBreakMode);
}

double adjustMultiLineForSize(ui::Label& label, ui::Size size, double withMinFontSize)
{
    const ui::Rect remembered = label.frame();
    double fontSize = label.font().pointSize();
    // A label already at or below the minimum skips the search: it keeps its own font, and its
    // present size is returned.
    if (fontSize > withMinFontSize) {
        for (;;) {
            label.setFont(ui::Font::systemFontOfSize(fontSize));
            // Each trial starts again from the full width, because sizeToFit may have changed the
            // frame in the one before.
            label.setFrame({0, 0, size.width, 0});
            label.sizeToFit();
            // A text exactly as high as the limit does not count as fitting here, whereas
            // setFontSizeOfMultiLineLabel accepts it.
            if (label.frame().height() < size.height)
                break;
            // From 20 with a minimum of 12 the sizes tried are 20 down to 13; if 13 is still too
            // high, 12 is returned while the label stays at 13.
            fontSize -= 1;
            if (fontSize <= withMinFontSize)
                break;
        }
    }
    label.setFrame(remembered);
    return fontSize;
}

void setFontSizeOfMultiLineLabel(ui::Label& label, ui::Size toFitSize, double forMaxFontSize,
                                 double andMinFontSize, double startCharacterWrapAtSize)
{
    label.setNumberOfLines(0);
    label.setLineBreakMode(ui::LineBreakMode::TruncateTail);
    const ui::Font family = label.font();
    for (double size = forMaxFontSize;; size -= 1) {
        label.setFont(family.fontWithSize(size));
        // The minimum is tested first, so the last size is kept without measuring: from 20 with a
        // minimum of 12.5 that is 13, since 12 would be below it. The height of 1e6 leaves the
        // layout practically unbounded, so the text's full height is compared.
        if (size - 1 < andMinFontSize || label.sizeThatFits({toFitSize.width, 1e6}).height <= toFitSize.height)
            return;
    }
}

namespace {

// The attributes every attributedString() and updateWithColor() form applies. Each text gets its
// own copy of the paragraph style, so a later text's spacing never changes an earlier one.
ui::TextAttributes boxTitleAttributes(std::optional<ui::Color> color, std::optional<ui::Font> font,
                                      ui::TextAlignment alignment, double lineHeight, double kerning)
{
    ui::TextAttributes attributes;
    attributes.font = font ? *font : ui::Font::systemFontOfSize(18);
    attributes.foregroundColor = color ? *color : ui::Color::blackColor();
    attributes.paragraphStyle = ui::ParagraphStyle{.alignment = alignment, .lineSpacing = lineHeight};
    attributes.kern = kerning;
    return attributes;
}

} // namespace

ui::AttributedString attributedString(std::string text, std::optional<ui::Color> color,
                                      std::optional<ui::Font> font)
{
    return attributedString(std::move(text), color, font, ui::ParagraphStyle().alignment, 0, 0);
}

ui::AttributedString attributedString(std::string text, std::optional<ui::Color> color, std::optional<ui::Font> font,
                                      ui::TextAlignment alignment, double lineHeight, double kerning)
{
    return ui::AttributedString(std::move(text), boxTitleAttributes(color, font, alignment, lineHeight, kerning));
}

ui::AttributedString attributedString(std::string text, const ui::TextAttributes& attributes)
{
    return ui::AttributedString(std::move(text), attributes);
}

ui::AttributedString attributedString(std::string text)
{
    return ui::AttributedString(std::move(text));
}

ui::AttributedString attributedStringByAddingAttributes(const ui::AttributedString& text,
                                                        const ui::TextAttributes& attributes, ui::Range range)
{
    // addAttributes changes the object it is called on, so the caller's text is spared by working
    // on a copy.
    ui::AttributedString copy = text;
    copy.addAttributes(attributes, range);
    return copy;
}

void updateWithColor(ui::AttributedString& text, std::optional<ui::Color> color, std::optional<ui::Font> font)
{
    updateWithColor(text, color, font, ui::ParagraphStyle().alignment, 0, 0);
}

void updateWithColor(ui::AttributedString& text, std::optional<ui::Color> color, std::optional<ui::Font> font,
                     ui::TextAlignment alignment, double lineHeight, double kerning)
{
    // A missing colour or font stands for black or the 18 pt system font, not for keeping what the
    // text had.
    text.addAttributes(boxTitleAttributes(color, font, alignment, lineHeight, kerning), ui::Range{0, text.length()});
}
