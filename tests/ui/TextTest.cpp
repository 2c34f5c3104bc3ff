/*
 * Checks the way from a font name to a measured and displayed text: font lookup, line measuring
 * and wrapping, label sizing and shrinking, and runs of attributes. The exact widths and heights
 * hold only for the pinned fonts, so the fixture sets those before a test makes its first font.
 * Label results are compared with the text measuring functions or with numbers worked out from the
 * same sample sentence. The last test needs no measuring and follows how attribute runs split,
 * merge and append.
 */
#include "UiTestSupport.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ui;

namespace {
// The expected widths, line counts and shrunk sizes below depend on this exact sentence.
const char* Pangram = "The quick brown fox jumps over the lazy dog";
}

class Text : public ::testing::Test {
protected:
    // Must run before a test creates a font, because fontconfig takes its file from the
    // environment when it loads its configuration.
    void SetUp() override { uitest::pinFonts(); }
};

// Family and file are checked separately because two weights can share a family: "Ardane-Bold" and
// "Ardane-Medium" differ only in the file. Just the file name is compared, so the folder where the
// fonts are installed does not matter.
TEST_F(Text, FontNamesMapToInstalledFamiliesOfLikeWeight)
{
    struct Case {
        const char* name;
        const char* family;
        const char* file;
    };
    const Case cases[] = {
        {"Ardane-Bold", "DejaVu Sans Condensed", "DejaVuSansCondensed-Bold.ttf"},
        {"Ardane-Medium", "DejaVu Sans Condensed", "DejaVuSansCondensed.ttf"},
        {"Ardane-Light", "DejaVu Sans", "DejaVuSans-ExtraLight.ttf"},
        {"Arial-BoldMT", "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"HelveticaNeue", "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Helvetica-Bold", "Liberation Sans", "LiberationSans-Bold.ttf"},
    };
    for (const Case& c : cases) {
        Font font = Font::fontWithName(c.name, 20);
        EXPECT_EQ(font.familyName(), c.family) << c.name;
        EXPECT_EQ(std::filesystem::path(font.fontFile()).filename(), c.file) << c.name;
        EXPECT_EQ(font.pointSize(), 20);
    }
    EXPECT_EQ(Font::systemFontOfSize(15).familyName(), "Liberation Sans");
    // Fonts compare by value: two made separately with the same name and size are equal, and
    // another size makes them differ.
    EXPECT_EQ(Font::fontWithName("Ardane-Bold", 20), Font::fontWithName("Ardane-Bold", 20));
    EXPECT_FALSE(Font::fontWithName("Ardane-Bold", 20) == Font::fontWithName("Ardane-Bold", 19));
    EXPECT_FALSE(Font::fontWithName("Unknown-Face", 12).familyName().empty()) << "falls back to an installed face";
}

TEST_F(Text, MeasuresOneLineAndWrappedTextRoundedUp)
{
    Font font = Font::systemFontOfSize(17);
    double width = TextMeasure::lineWidth(Pangram, font);
    EXPECT_NEAR(width, 336.41, 0.01);
    // Both sides are rounded up to whole points: 336.41 to 337 and the line height of 18.99 to 19.
    EXPECT_EQ(TextMeasure::sizeWithFont(Pangram, font), (Size{337, 19}));
    EXPECT_EQ(TextMeasure::sizeWithFont("", font), (Size{0, 0}));

    // Four lines of 18.99 points within 120 points; the widest line is not wider than the limit.
    Size wrapped = TextMeasure::boundingSize(Pangram, font, {120, 9999});
    // 4 * 18.99 = 75.96, rounded up to 76.
    EXPECT_EQ(wrapped, (Size{112, 76}));
    // A height limit keeps only whole lines (at least one).
    EXPECT_EQ(TextMeasure::boundingSize(Pangram, font, {120, 40}).height, 38);
    EXPECT_EQ(TextMeasure::boundingSize(Pangram, font, {120, 5}).height, 19);
    // A word longer than the width is broken inside.
    Size longWord = TextMeasure::boundingSize("Lufthavnsekspressen", font, {60, 9999});
    EXPECT_LE(longWord.width, 60);
    // Two lines or more, which shows that the word was broken and not cut off.
    EXPECT_GE(longWord.height, 38);
}

// The label is never given a font, so the comparison with the 17 pt system font also holds its
// default in place.
TEST_F(Text, LabelSizesToItsTextAndLineLimit)
{
    Font font = Font::systemFontOfSize(17);
    Label label(Rect{0, 0, 50, 10});
    label.setText(Pangram);
    label.sizeToFit();
    EXPECT_EQ(label.frame().size, (Size{337, 19})) << "one line is never wrapped";

    label.setNumberOfLines(0);
    // Zero lines means no line limit, and the height of 0 in the offered size does not limit the
    // result either.
    EXPECT_EQ(label.sizeThatFits({120, 0}), TextMeasure::boundingSize(Pangram, font, {120, 9999}));
    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits({120, 0}).height, 38);

    label.setText("");
    EXPECT_EQ(label.sizeThatFits({120, 0}), (Size{0, 0}));
    EXPECT_EQ(label.textContent(), "");
}

TEST_F(Text, OneLineLabelShrinksDownToItsMinimumScale)
{
    Label label(Rect{0, 0, 260, 20});
    label.setFont(Font::fontWithName("Ardane-Bold", 20));
    label.setText(Pangram);
    EXPECT_EQ(label.displayedFont().pointSize(), 20) << "no shrinking unless asked";

    label.setAdjustsFontSizeToFitWidth(true);
    // The lowest size allowed is 0.3 * 20 = 6 pt, low enough for the sentence to fit into 260 pt.
    label.setMinimumScaleFactor(0.3);
    Font shrunk = label.displayedFont();
    EXPECT_LT(shrunk.pointSize(), 20);
    EXPECT_GE(shrunk.pointSize(), 6);
    EXPECT_LE(TextMeasure::lineWidth(Pangram, shrunk), 260);
    EXPECT_EQ(shrunk.fontName(), "Ardane-Bold");

    label.setMinimumScaleFactor(0.75);
    // 0.75 * 20 = 15.
    EXPECT_EQ(label.displayedFont().pointSize(), 15) << "stops at the minimum even when it does not fit";
}

// The widths are far too small for the sentence, so shrinking runs down to its lower bound. That
// bound is the larger of point size times scale and the readable size, but never more than the
// font's own size: 14 * 0.75 = 10.5 holds, while 9 pt stays 9 although 0.5 would allow 4.5.
TEST_F(Text, NoLabelShrinksBelowTheReadableSize)
{
    struct Case {
        double pointSize, minimumScale, width, expected;
    };
    const Case cases[] = {
        {20, 0.3, 100, Label::ReadableMinimumPointSize}, // 6 pt would be asked for
        {14, 0.1, 60, Label::ReadableMinimumPointSize},
        {14, 0.75, 60, 10.5}, // a minimum above the readable size holds
        {9, 0.5, 60, 9},      // a small font is not shrunk at all
    };
    for (const Case& c : cases) {
        Label label(Rect{0, 0, c.width, 20});
        label.setFont(Font::fontWithName("Ardane-Regular", c.pointSize));
        label.setText(Pangram);
        label.setAdjustsFontSizeToFitWidth(true);
        label.setMinimumScaleFactor(c.minimumScale);
        EXPECT_EQ(label.displayedFont().pointSize(), c.expected) << c.pointSize << " pt at scale " << c.minimumScale;
    }
    Label older(Rect{0, 0, 60, 20});
    older.setFont(Font::fontWithName("Ardane-Regular", 16));
    older.setText(Pangram);
    older.setAdjustsFontSizeToFitWidth(true);
    // The limit is given here in points, not as a scale, and 4 lies below the readable size.
    older.setMinimumFontSize(4);
    EXPECT_EQ(older.displayedFont().pointSize(), Label::ReadableMinimumPointSize) << "the point-size form too";
}

TEST_F(Text, AttributedStringKeepsRunsApartAndMergesEqualNeighbours)
{
    Color purple = Color::rgb255(124, 41, 82);
    AttributedString text("Gate 12 boarding", {.font = Font::systemFontOfSize(14), .foregroundColor = {}, .kern = {}, .paragraphStyle = {}});
    // Covers the "12", which splits the text into runs of 5, 2 and 9 characters. The fields left
    // empty do not touch what is already set.
    text.addAttributes({.font = {}, .foregroundColor = purple, .kern = {}, .paragraphStyle = {}}, {5, 2});
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (Range{5, 2}));
    EXPECT_EQ(runs[1].attributes.foregroundColor, purple);
    EXPECT_EQ(runs[1].attributes.font, Font::systemFontOfSize(14)) << "adding keeps the other attributes";

    // Setting replaces where adding merges: the purple goes, the three runs become equal and join
    // into one.
    text.setAttributes({.font = Font::systemFontOfSize(14), .foregroundColor = {}, .kern = {}, .paragraphStyle = {}}, {0, 100}); // clipped to the text
    EXPECT_EQ(text.runs().size(), 1u);

    AttributedString tail(" now", {.font = {}, .foregroundColor = {}, .kern = 0.0, .paragraphStyle = {}});
    text.append(tail);
    EXPECT_EQ(text.string(), "Gate 12 boarding now");
    // The first text ends at index 15, so 17 lies in the appended part. A kern set to zero is kept
    // apart from one left unset, as index 3 shows.
    EXPECT_EQ(text.attributesAtIndex(17).kern, 0.0);
    EXPECT_FALSE(text.attributesAtIndex(3).kern);
}
