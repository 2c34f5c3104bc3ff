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
    if (fontSize > withMinFontSize) {
        for (;;) {
            label.setFont(ui::Font::systemFontOfSize(fontSize));
            label.setFrame({0, 0, size.width, 0});
            label.sizeToFit();
            if (label.frame().height() < size.height)
                break;
            fontSize -= 1;
            if (fontSize <= withMinFontSize)
                break;
        }
    }
    label.setFrame(remembered);
    return fontSize;
}

ui::AttributedString attributedString(std::string text, std::optional<ui::Color> color,
                                      std::optional<ui::Font> font)
{
    ui::TextAttributes attributes;
    attributes.font = font ? *font : ui::Font::systemFontOfSize(18);
    attributes.foregroundColor = color ? *color : ui::Color::blackColor();
    attributes.paragraphStyle = ui::ParagraphStyle{.lineSpacing = 0};
    attributes.kern = 0;
    return ui::AttributedString(std::move(text), attributes);
}
