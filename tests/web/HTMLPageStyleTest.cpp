/*
 * Checks how HTMLPage::parse turns markup and style sheets into blocks of styled text runs. Most
 * results are flattened into one short string by the describe helpers, so that a whole style can
 * be compared and read in a single expected value. The tests go from the full details template,
 * through text decoding, to a table of small sheets that each isolate one rule, and end with block
 * properties and the placing of sheets. No view or font is involved: sizes and margins are those
 * the parser computed.
 */
#include "platform/web/HTMLPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using web::HTMLPage;

// The place details page as the map's details screen builds it.
std::string detailsPage(std::string_view name, std::string_view description)
{
    return std::string("<!DOCTYPE html><html><head>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
                       "<style type=\"text/css\">body { margin: 0 !important; } "
                       "p { font-family: \"Arial\" !important; font-size: 15.5px !important; color: #373737 !important; "
                       "margin: 0px 16px 20px 16px !important; } "
                       "p.title { font-family: \"Arial-BoldMT\" !important; font-size: 17.5px !important; "
                       "color: #373737 !important; margin: 16px 16px 10px 16px !important; }"
                       "</style></head><body><p class=\"title\">")
        + std::string(name) + "</p>" + std::string(description) + "</body></html>";
}

// %g drops trailing zeros, so 16 prints as "16" and 15.5 as "15.5", which keeps the expected
// strings short.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A missing colour prints as "-", which keeps "no colour set" apart from an explicit black,
// "#000000".
std::string hex(const std::optional<ui::Color>& color)
{
    if (!color)
        return "-";
    // Room for "#", six digits and the closing zero.
    char text[8];
    // Rounds instead of cutting off: 0x37 is 55, and 55 / 255 * 255 may come out just below 55.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(color->red() * 255)),
                  int(std::lround(color->green() * 255)), int(std::lround(color->blue() * 255)));
    return text;
}

// "text|family size colour flags" of a run.
std::string describe(const HTMLPage::Run& run)
{
    // An empty family leaves nothing between the bar and the space, hence expected texts such as
    // "x| 15 -".
    std::string out = run.text + "|" + run.fontFamily + " " + number(run.fontSize) + " " + hex(run.color);
    if (run.bold)
        out += " b";
    if (run.italic)
        out += " i";
    // A negative link means the run is not part of one.
    if (run.link >= 0)
        out += " link";
    return out;
}

// The first run of the first block, then "space before, left and right insets" of that block and
// the space after the page.
std::string describe(const HTMLPage& page)
{
    // Guards the indexing below, so that a page without text gives a readable mismatch.
    if (page.blocks.empty() || page.blocks[0].runs.empty())
        return "no text";
    const HTMLPage::Block& block = page.blocks[0];
    return describe(block.runs[0]) + "|" + number(block.spaceBefore) + " " + number(block.insetLeft) + " "
        + number(block.insetRight) + "|" + number(page.spaceAfter);
}

TEST(HTMLPageStyle, ThePlaceDetailsTemplateStylesTitleAndDescription)
{
    // The title and the paragraph take different rules from the sheet: the title matches both p
    // and p.title, and the one with the class wins.
    const auto page = HTMLPage::parse(
        detailsPage("Kafé Østre", "<p>Fresh bread, <b>coffee</b> and <a href=\"https://example.org/menu\">the menu</a>.</p>"),
        "");
    ASSERT_EQ(page.blocks.size(), 2u);
    EXPECT_EQ(page.text(), "Kafé Østre\nFresh bread, coffee and the menu.");
    EXPECT_EQ(describe(page.blocks[0].runs[0]), "Kafé Østre|Arial-BoldMT 17.5 #373737");
    EXPECT_EQ(page.blocks[0].spaceBefore, 16);
    EXPECT_EQ(page.blocks[0].insetLeft, 16);
    EXPECT_EQ(page.blocks[0].insetRight, 16);

    // A new run starts where the style changes. The space between two words goes to the start of
    // the following run, so " coffee" carries it and "Fresh bread," does not.
    std::vector<std::string> runs;
    for (const auto& run : page.blocks[1].runs)
        runs.push_back(describe(run));
    // The link keeps the link colour: the paragraph's colour is inherited, the link's own is not.
    EXPECT_EQ(runs, (std::vector<std::string>{"Fresh bread,|Arial 15.5 #373737", " coffee|Arial 15.5 #373737 b",
                                              " and|Arial 15.5 #373737", " the menu|Arial 15.5 #4080e0 link",
                                              ".|Arial 15.5 #373737"}));
    EXPECT_EQ(page.blocks[1].spaceBefore, 10); // the title's 10 below and the paragraph's 0 above collapse
    EXPECT_EQ(page.blocks[1].insetLeft, 16);
    // The paragraph's bottom margin of 20 is what remains at the end, as the body's own margin is
    // 0.
    EXPECT_EQ(page.spaceAfter, 20);
}

// The page reaches the parser as UTF-8 text already, so a declared charset must be ignored.
// Obeying one would garble the letters outside ASCII, which is why the sample is full of them. The
// empty entry checks a page that declares nothing.
TEST(HTMLPageStyle, BytesAreReadAsUTF8WhateverThePageDeclares)
{
    for (const char* declaration : {
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">",
             "<meta charset=\"UTF-16\">",
             "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">",
             "<meta charset=\"windows-1252\">",
             "",
         }) {
        SCOPED_TRACE(declaration);
        const auto page = HTMLPage::parse(
            std::string("<html><head>") + declaration + "</head><body><p>Blåbær på Værøy, «ø»</p></body></html>", "");
        EXPECT_EQ(page.text(), "Blåbær på Værøy, «ø»");
    }
}

// Each case puts one sheet in the head and one fragment in the body, and compares the first block.
// The default is size 15 with no family or colour, and the body's 8 and the paragraph's 8 collapse
// into a single 8.
TEST(HTMLPageStyle, RulesApplyByImportanceSpecificityAndOrder)
{
    struct Case {
        // A class beats an element name in either order, an id beats two classes, and between
        // equals the later rule wins. A style attribute beats them all except !important.
        // Selectors with combinators, attributes or pseudo-classes match nothing, and a malformed
        // value is dropped on its own, leaving the default. At-rules are skipped without losing
        // the rule behind them.
        const char* css;
        // Relative sizes build on the parent: 2em in a body of 10px is 20. A size of 9000px is
        // held to 200.
        const char* body;
        // The sides follow the shorthand's order: "1px 2px 3px 4px" is top, right, bottom, left,
        // and the later margin-right turns the 2 into 7, giving "1 4 7|3". With padding between
        // them the margins add up: 3 + 5 + 2 = 10 on each side. A negative body margin takes
        // nothing off: the 1em of padding still gives 15.
        const char* expected; // describe(page)
    } cases[] = {
        // Without a sheet the view's own look: 8 around the body and below each block.
        {"", "<p>x</p>", "x| 15 -|8 8 8|8"},
        {"", "<h2>x</h2>", "x| 21 - b|8 8 8|8"},
        {"p { color: #111111 } .a { color: #222222 }", "<p class=\"a\">x</p>", "x| 15 #222222|8 8 8|8"},
        {".a { color: #222222 } p { color: #111111 }", "<p class=\"a\">x</p>", "x| 15 #222222|8 8 8|8"},
        {"p { color: #111111 } p { color: #333333 }", "<p>x</p>", "x| 15 #333333|8 8 8|8"},
        {"p { color: #111111 !important } p.a { color: #222222 }", "<p class=\"a\">x</p>", "x| 15 #111111|8 8 8|8"},
        {"p.a { color: #111111 }", "<p class=\"a\" style=\"color: #444444\">x</p>", "x| 15 #444444|8 8 8|8"},
        {"p { color: #111111 ! IMPORTANT }", "<p style=\"color: #444444\">x</p>", "x| 15 #111111|8 8 8|8"},
        {"#main { color: #555555 } p.a.b { color: #222222 }", "<p id=\"main\" class=\"b a\">x</p>", "x| 15 #555555|8 8 8|8"},
        {"h1, P.a , .zzz { color: #f00 }", "<p class=\"a\">x</p>", "x| 15 #ff0000|8 8 8|8"},
        {"div p, p:first-child, p[lang], p > b, p~p { color: #111111 }", "<div><p lang=\"en\">x</p></div>", "x| 15 -|8 8 8|8"},
        {"/* p { color: #111111 } */ @import url(/web/first.html); @media screen { p { color: #222222 } } p { color: #333333 }",
         "<p>x</p>", "x| 15 #333333|8 8 8|8"},
        {"<!-- p { color: #333333 } -->", "<p>x</p>", "x| 15 #333333|8 8 8|8"},
        {"p { color: rgb(1,2,3); color: #37373; font: black; font-size: huge; margin: 1px sideways }", "<p>x</p>",
         "x| 15 -|8 8 8|8"},
        {"body { font-family: 'Helvetica Neue', sans-serif; font-size: 20px }", "<p>x</p>", "x|Helvetica Neue 20 -|8 8 8|8"},
        {"body { font-size: 10px } p { font-size: 2em } b { font-size: 50% }", "<p>x</p>", "x| 20 -|8 8 8|8"},
        {"p { font-family: sans-serif; font-size: 9000px; font-weight: 700; font-style: italic }", "<p>x</p>",
         "x| 200 - b i|8 8 8|8"},
        {"h2 { font-weight: normal; font-size: 12px }", "<h2>x</h2>", "x| 12 -|8 8 8|8"},
        {"body { margin: 0 } p { margin: 4px 6px }", "<p>x</p>", "x| 15 -|4 6 6|4"},
        {"body { margin: 0 } p { margin: 1px 2px 3px }", "<p>x</p>", "x| 15 -|1 2 2|3"},
        {"body { margin: 0 } p { margin: 1px 2px 3px 4px; margin-right: 7px }", "<p>x</p>", "x| 15 -|1 4 7|3"},
        // Padding keeps margins from collapsing; insets add up through the containers.
        {"body { margin: 0 } div { margin: 3px; padding: 5px } p { margin: 2px }", "<div><p>x</p></div>",
         "x| 15 -|10 10 10|10"},
        {"body { margin: -5px 0 } p { margin: 0; padding-top: 1em }", "<p>x</p>", "x| 15 -|15 0 0|0"},
        {"br { display: none }", "<p>one<br>two</p>", "onetwo| 15 -|8 8 8|8"},
        {"p.hidden { display: none }", "<p class=\"hidden\">x</p><p>y</p>", "y| 15 -|8 8 8|8"},
    };
    for (const Case& c : cases) {
        // Names the sheet and body in a failure, since the cases share one check.
        SCOPED_TRACE(std::string(c.css) + " | " + c.body);
        const auto page = HTMLPage::parse(std::string("<html><head><style>") + c.css + "</style></head><body>" + c.body
                                              + "</body></html>",
                                          "");
        EXPECT_EQ(describe(page), c.expected);
    }
}

TEST(HTMLPageStyle, BlocksCarryAlignmentBreakingAndWidth)
{
    const auto page = HTMLPage::parse("<style>div { text-align: center; width: 200px } a { word-break: break-all }"
                                      " p.plainText { word-break: break-all; text-align: justify }</style>"
                                      "<div><span style=\"text-align: right\">centred</span></div>"
                                      "<p id=\"descriptionText\" class=\"plainText\">breaks</p>",
                                      "");
    // The span stays within the div's block, so there are two blocks and not three.
    ASSERT_EQ(page.blocks.size(), 2u);
    EXPECT_EQ(page.blocks[0].alignment, ui::TextAlignment::Center); // an inline element's own is no block's
    // The break-all rule for links must not spill over to a block that holds none.
    EXPECT_FALSE(page.blocks[0].breakAnywhere);
    EXPECT_EQ(page.blocks[0].width, 200);
    EXPECT_EQ(page.blocks[1].alignment, ui::TextAlignment::Justified);
    EXPECT_TRUE(page.blocks[1].breakAnywhere);
    // No width is set rather than a width of 0, so a caller can tell "as wide as there is room"
    // from a real limit.
    EXPECT_FALSE(page.blocks[1].width);
}

TEST(HTMLPageStyle, StyleSheetsNeverShowAndApplyWhereverTheyStand)
{
    // The sheet stands after the paragraph it styles, so rules can only be applied once the whole
    // page has been read. The p::after rule must neither add its text nor upset the rule before
    // it, and the sheet inside the svg must not turn the text white.
    const auto page = HTMLPage::parse("<p class=\"late\">x</p><style>p.late { color: #123456 } p::after { content: 'SHOWN' }</style>"
                                      "<svg><style>p { color: #ffffff }</style></svg>",
                                      "");
    EXPECT_EQ(page.text(), "x");
    EXPECT_EQ(describe(page), "x| 15 #123456|8 8 8|8");
}

} // namespace
