#pragma once
// The style of one element of a page after the cascade, limited to what the web view draws:
// font family, size, weight and slant, text colour and alignment, breaking of long words,
// margins, padding, a block's width and whether it shows at all. Values the view does not
// understand are ignored, as a browser ignores them. A plain value.

#include "platform/ui/Color.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/web/StyleSheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

struct BoxSides {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
    bool operator==(const BoxSides&) const = default;
};

class ElementStyle {
public:
    // Bounds that keep a hostile sheet from making huge or unbounded layouts.
    static constexpr double MinimumFontSize = 1;
    static constexpr double MaximumFontSize = 200;
    static constexpr double MaximumSpace = 2000;

    // Inherited by children.
    std::string fontFamily; // the first family named, as written ("Arial-BoldMT"); empty: the system font
    double fontSize = 15;
    bool bold = false;
    bool italic = false;
    std::optional<ui::Color> color; // none: the view's text colour
    ui::TextAlignment textAlign = ui::TextAlignment::Natural;
    bool breakAnywhere = false;

    // The element's own.
    BoxSides margin;
    BoxSides padding;
    std::optional<double> width;
    bool displayNone = false;

    // The style a child starts from: the inherited properties kept, the others reset.
    ElementStyle inheritedByChild() const;
    // Applies one declaration; `parentFontSize` resolves relative font sizes.
    void apply(const StyleDeclaration& declaration, double parentFontSize);

    // "#rgb", "#rrggbb" and a few colour names.
    static std::optional<ui::Color> parseColor(std::string_view value);
    // "12px", "1.5em" (of `fontSize`), "0"; none for anything else.
    static std::optional<double> parseLength(std::string_view value, double fontSize);

private:
    bool applySides(BoxSides& sides, std::string_view value);
};

} // namespace web
