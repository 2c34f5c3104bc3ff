#pragma once
// A web page reduced to what the web view draws: blocks of styled text (paragraphs, headings,
// list items) and pictures, with the page's links. Made from untrusted bytes with libxml2's
// forgiving HTML parser (no network, no external entities): an HTML string of the program's own
// is UTF-8, a fetched page is read in the charset its reply or its meta element names; scripts,
// frames, forms and everything in the head but the title and
// the style sheets are dropped, so their text never shows. The page's style elements and style
// attributes give each run its font and colour and each block its spacing (see ElementStyle);
// nothing a sheet names is ever fetched.
// A plain value: parse on any thread, hand it to the main thread.

#include "platform/ui/Color.h"
#include "platform/ui/ParagraphStyle.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct HTMLPage {
    struct Run {
        std::string text;
        bool bold = false;
        bool italic = false;
        int link = -1; // index into links, -1 for plain text
        std::string fontFamily; // as the page names it; empty: the system font
        double fontSize = 15;
        std::optional<ui::Color> color; // none: the view's text colour
        bool operator==(const Run&) const = default;
    };

    enum class BlockKind { Paragraph, Heading, ListItem, Image };

    struct Block {
        BlockKind kind = BlockKind::Paragraph;
        int level = 0;       // heading 1..6; list nesting depth from 1
        int number = 0;      // position in an ordered list, 0 for a bulleted item
        std::vector<Run> runs;
        std::string imageURL; // Image blocks: the resolved address
        ui::TextAlignment alignment = ui::TextAlignment::Natural;
        bool breakAnywhere = false; // long words break at any character
        // Space above the block (margins collapsed as a browser does, padding added) and its
        // distances from the page's left and right edges; a block is never wider than `width`.
        double spaceBefore = 0;
        double insetLeft = 0;
        double insetRight = 0;
        std::optional<double> width;
        std::string text() const;
    };

    // Links and pictures whose address is not http or https (after resolving) are left out.
    // An HTML string of the program's own: UTF-8 whatever it declares (the program's templates
    // declare utf-16 and are not).
    static HTMLPage parse(std::string_view html, std::string_view baseURL);
    // A page as a server sent it: in `charset` (the reply's Content-Type charset) when the parser
    // knows it, else in the charset of the page's own meta element (charset, or http-equiv
    // Content-Type), else UTF-8 (bytes that are no UTF-8 are then read as Latin-1).
    static HTMLPage parseFetched(std::string_view bytes, std::string_view baseURL,
                                 const std::optional<std::string>& charset);

    std::string title;
    std::vector<Block> blocks;
    std::vector<std::string> links;
    // Space below the last block.
    double spaceAfter = 0;

    // Every block's text, one block to a line.
    std::string text() const;
};

// `reference` resolved against `base`; "" when the result is not an http or https address.
std::string resolveWebURL(std::string_view reference, std::string_view base);

} // namespace web
