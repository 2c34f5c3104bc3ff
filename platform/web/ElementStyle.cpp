/*
 * Turns style declarations, one at a time, into the typed fields of an element's style. A child
 * starts from inheritedByChild, and apply is then called for each declaration in cascade order, so
 * a later one overwrites an earlier one. Lengths become plain numbers at once, and spacing and
 * font sizes are clamped on the way in. A value that does not parse leaves the field as it was,
 * which lets an earlier valid declaration stand.
 */
#include "platform/web/ElementStyle.h"

#include "platform/web/CssText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace web {

namespace {

using css::isSpace;
using css::lowercase;
using css::trimmed;
using css::words;

// Accepts the text only if all of it is one finite number: from_chars stops at the first foreign
// character, so the end check refuses "12abc", and isfinite refuses "inf" and "nan", which
// from_chars itself reads.
std::optional<double> number(std::string_view text)
{
    // from_chars takes a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Returns -1 for a character that is no hex digit, which parseColor uses as its validity test.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Negative lengths become 0 and large ones stop at the maximum: -10 gives 0 and 5000 gives 2000.
double space(double value)
{
    return std::clamp(value, 0.0, ElementStyle::MaximumSpace);
}

// The first family of a list, unquoted; generic names map to the families the program has.
std::string firstFamily(std::string_view value)
{
    // Without a comma find returns npos, and substr then takes the whole value.
    std::string_view first = trimmed(value.substr(0, value.find(',')));
    // The size check keeps a lone quote from matching itself as both the opening and the closing
    // one.
    if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') && first.back() == first.front())
        first = trimmed(first.substr(1, first.size() - 2));
    const std::string generic = lowercase(first);
    if (generic == "sans-serif" || generic == "system-ui" || generic == "-apple-system")
        return {};
    if (generic == "serif")
        return "Times New Roman";
    if (generic == "monospace")
        return "Courier";
    // The name keeps its case but is cut at 100 bytes, so a page cannot make it arbitrarily long.
    return std::string(first.substr(0, 100));
}

} // namespace

ElementStyle ElementStyle::inheritedByChild() const
{
    // Fields not copied here keep their initial values: no margins or padding, no set width, and
    // shown. A new inherited property has to be added to this list.
    ElementStyle child;
    child.fontFamily = fontFamily;
    child.fontSize = fontSize;
    child.bold = bold;
    child.italic = italic;
    child.color = color;
    child.textAlign = textAlign;
    child.breakAnywhere = breakAnywhere;
    return child;
}

std::optional<ui::Color> ElementStyle::parseColor(std::string_view value)
{
    const std::string text = lowercase(trimmed(value));
    if (text == "black")
        return ui::Color::blackColor();
    if (text == "white")
        return ui::Color::whiteColor();
    if (text == "gray" || text == "grey")
        return ui::Color::rgb255(128, 128, 128);
    if (text == "transparent")
        return ui::Color::clearColor();
    // The length test comes first because the code below indexes up to text[3] or text[6].
    if (text.size() != 4 && text.size() != 7)
        return std::nullopt;
    if (text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; }))
        return std::nullopt;
    // Multiplying by 17 doubles a digit, as the short form asks: "#f80" gives 15 * 17 = 255, 8 *
    // 17 = 136 and 0.
    if (text.size() == 4)
        return ui::Color::rgb255(hexDigit(text[1]) * 17, hexDigit(text[2]) * 17, hexDigit(text[3]) * 17);
    // Reads two digits as one byte, so "#4080e0" gives 64, 128 and 224.
    auto pair = [&](int at) { return hexDigit(text[at]) * 16 + hexDigit(text[at + 1]); };
    return ui::Color::rgb255(pair(1), pair(3), pair(5));
}

std::optional<double> ElementStyle::parseLength(std::string_view value, double fontSize)
{
    const std::string text = lowercase(trimmed(value));
    if (text.ends_with("px"))
        return number(std::string_view(text).substr(0, text.size() - 2));
    // The result is relative to the size passed in: "1.5em" with 16 gives 24.
    if (text.ends_with("em") && !text.ends_with("rem"))
        if (auto n = number(std::string_view(text).substr(0, text.size() - 2)))
            return *n * fontSize;
    // Zero is the one number valid without a unit; "12" alone gives none.
    if (auto n = number(text); n && *n == 0)
        return 0.0;
    return std::nullopt;
}

// "a", "a b", "a b c" or "a b c d" as top, right, bottom, left; "auto" counts as 0. All or nothing.
bool ElementStyle::applySides(BoxSides& sides, std::string_view value)
{
    // Values are gathered here first, so a bad word late in the list leaves the sides untouched.
    std::vector<double> values;
    for (std::string_view word : words(value)) {
        if (lowercase(word) == "auto") {
            values.push_back(0);
            continue;
        }
        const auto length = parseLength(word, fontSize);
        if (!length)
            return false;
        values.push_back(space(*length));
    }
    switch (values.size()) {
    case 1: sides = {values[0], values[0], values[0], values[0]}; return true;
    // Sides not named copy their opposite: "4px 8px" gives 4 above and below, and 8 right and
    // left.
    case 2: sides = {values[0], values[1], values[0], values[1]}; return true;
    case 3: sides = {values[0], values[1], values[2], values[1]}; return true;
    case 4: sides = {values[0], values[1], values[2], values[3]}; return true;
    default: return false;
    }
}

void ElementStyle::apply(const StyleDeclaration& declaration, double parentFontSize)
{
    const std::string& property = declaration.property;
    // Keywords and units are matched in lower case; font-family goes back to the declaration's own
    // text to keep the case of the name.
    const std::string value = lowercase(declaration.value);
    // What these keywords ask is what an inherited property already has and close enough to the
    // defaults for the others.
    if (value == "inherit" || value == "initial" || value == "unset")
        return;
    // Sets one side; an unreadable length leaves the value from an earlier declaration or
    // shorthand.
    auto side = [&](double& target) {
        if (value == "auto")
            target = 0;
        else if (auto length = parseLength(value, fontSize))
            target = space(*length);
    };
    if (property == "font-family") {
        fontFamily = firstFamily(declaration.value);
    } else if (property == "font-size") {
        // Relative sizes go by the parent and not by fontSize, which may already hold a heading's
        // default.
        std::optional<double> size = parseLength(value, parentFontSize);
        // parseLength knows no percentages, so they are resolved here: "120%" of 15 gives 18.
        if (!size && value.ends_with('%'))
            if (auto percent = number(std::string_view(value).substr(0, value.size() - 1)))
                size = *percent / 100 * parentFontSize;
        // Half points are as fine as the view needs, and they keep the font cache small.
        if (size && *size > 0)
            fontSize = std::round(std::clamp(*size, MinimumFontSize, MaximumFontSize) * 2) / 2;
    } else if (property == "font-weight") {
        // Weight is a single flag, so "bolder" and "lighter" do not look at the parent's weight,
        // and numbers divide at 600: "600" is bold, "500" is not.
        if (value == "bold" || value == "bolder")
            bold = true;
        else if (value == "normal" || value == "lighter")
            bold = false;
        else if (auto weight = number(value))
            bold = *weight >= 600;
    } else if (property == "font-style") {
        if (value == "italic" || value == "oblique")
            italic = true;
        else if (value == "normal")
            italic = false;
    } else if (property == "color") {
        if (auto parsed = parseColor(value))
            color = parsed;
    } else if (property == "text-align") {
        if (value == "left")
            textAlign = ui::TextAlignment::Left;
        else if (value == "right")
            textAlign = ui::TextAlignment::Right;
        else if (value == "center")
            textAlign = ui::TextAlignment::Center;
        else if (value == "justify")
            textAlign = ui::TextAlignment::Justified;
        else if (value == "start")
            textAlign = ui::TextAlignment::Natural;
    } else if (property == "word-break") {
        if (value == "break-all")
            breakAnywhere = true;
        else if (value == "normal" || value == "keep-all")
            breakAnywhere = false;
    } else if (property == "display") {
        // Any value but "none" shows the element again, undoing an earlier "none".
        displayNone = value == "none";
    } else if (property == "width") {
        if (value == "auto")
            width.reset();
        else if (auto length = parseLength(value, fontSize))
            width = space(*length);
    } else if (property == "margin") {
        applySides(margin, value);
    } else if (property == "padding") {
        applySides(padding, value);
    } else if (property == "margin-top") {
        side(margin.top);
    } else if (property == "margin-right") {
        side(margin.right);
    } else if (property == "margin-bottom") {
        side(margin.bottom);
    } else if (property == "margin-left") {
        side(margin.left);
    } else if (property == "padding-top") {
        side(padding.top);
    } else if (property == "padding-right") {
        side(padding.right);
    } else if (property == "padding-bottom") {
        side(padding.bottom);
    } else if (property == "padding-left") {
        side(padding.left);
    }
}

} // namespace web
