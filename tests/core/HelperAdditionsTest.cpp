// The helpers nothing in the program calls yet: ISO 8601 dates, colour pictures, the session, the
// longer attributed-text forms and the label fitting that keeps its font family.

#include "core/DateAdditions.h"
#include "core/ImageAdditions.h"
#include "core/Session.h"
#include "core/TextAdditions.h"
#include "platform/ui/TextMeasure.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using foundation::Date;

// Each text is checked by the instant it names, not by its wording. Reading takes the offset from
// the text, while writing takes it from the device's zone, so the two directions are tested apart
// and then joined at the end.
TEST(HelperAdditions, ISO8601TextsNameTheInstantOfTheirOwnOffset)
{
    // 2026-12-16T09:30:00Z
    const Date instant = Date::fromTimeIntervalSince1970(1797413400);
    // The first four texts are one instant: 10:30 less one hour and 04:30 plus five hours both
    // give 09:30 UTC. The rest must give no date: one lacks an offset, one has a space for the T,
    // one has text after the offset, and one is empty.
    struct Case {
        const char* text;
        std::optional<Date> expected;
    } cases[] = {
        {"2026-12-16T10:30:00+0100", instant},
        {"2026-12-16T09:30:00+0000", instant},
        {"2026-12-16T09:30:00Z", instant},
        {"2026-12-16T04:30:00-05:00", instant},
        {"2026-12-16T10:30:00", std::nullopt},
        {"2026-12-16 10:30:00+0100", std::nullopt},
        {"2026-12-16T10:30:00+0100 and more", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateFromISO8601String(c.text), c.expected) << c.text;

    // Written in the device's zone (Europe/Oslo in the tests), summer and winter.
    EXPECT_EQ(ISO8601String(instant), "2026-12-16T10:30:00+0100");
    // Half a year from the winter instant, so the same 09:30 UTC must be written as 11:30 with
    // +0200. An offset fixed at +0100 would pass the winter check and fail here.
    const Date summer = Date::fromTimeIntervalSince1970(1781602200); // 2026-06-16T09:30:00Z
    EXPECT_EQ(ISO8601String(summer), "2026-06-16T11:30:00+0200");
    // Writing and reading back must give the same instant, so the writer has to keep to an offset
    // form that the reader accepts.
    EXPECT_EQ(dateFromISO8601String(ISO8601String(summer)), summer);
}

TEST(HelperAdditions, ImageWithColorIsTwoByTwoPixelsOfTheColour)
{
    auto image = imageWithColor(ui::Color::rgb255(255, 0, 0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 2);
    EXPECT_EQ(image->pixelHeight(), 2);
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(image->surface());
    // The stride is in bytes, so it is added to the byte pointer before the cast to 32-bit pixels.
    // One stride down and index 1 across is the last of the four pixels, which a fill of only the
    // first pixel or row would miss.
    const auto* row = cairo_image_surface_get_data(image->surface()) + cairo_image_surface_get_stride(image->surface());
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[1], 0xffff0000u);
}

// The session is static state shared by the whole process. The first two checks hold only if no
// earlier test left a user or token behind, and the closing logout leaves it empty again for later
// ones.
TEST(HelperAdditions, SessionKeepsUserAndTokenUntilLogout)
{
    EXPECT_TRUE(Session::getUser().isNull());
    EXPECT_FALSE(Session::getToken());
    Session::setUser(foundation::Dictionary{{"name", "Kari"}});
    Session::setToken("t-1");
    EXPECT_EQ(Session::getUser()["name"], foundation::Value("Kari"));
    EXPECT_EQ(Session::getToken(), "t-1");
    Session::logout();
    EXPECT_TRUE(Session::getUser().isNull());
    EXPECT_FALSE(Session::getToken());
}

class HelperTextAdditions : public ::testing::Test {
protected:
    // Runs before each test of this fixture, because the fitting test below compares measured
    // heights, which depend on the fonts in use.
    void SetUp() override { uitest::pinFonts(); }
};

TEST_F(HelperTextAdditions, LongerAttributedFormsSetAlignmentSpacingAndKerningOverTheWholeText)
{
    // No font is given here, and the check below expects the system font at 18 points in its
    // place. Colour, alignment, line spacing 4 and kerning 1.5 are given.
    auto text = attributedString("Kø", ui::Color::whiteColor(), std::nullopt, ui::TextAlignment::Center, 4, 1.5);
    auto runs = text.runs();
    ASSERT_EQ(runs.size(), 1u);
    // The end comes from the text's own length and not from a typed number, since ø takes two
    // bytes in UTF-8 and a count by eye could differ.
    EXPECT_EQ(runs[0].range, (ui::Range{0, text.length()}));
    EXPECT_EQ(runs[0].attributes.font, ui::Font::systemFontOfSize(18));
    EXPECT_EQ(runs[0].attributes.kern, 1.5);
    EXPECT_EQ(runs[0].attributes.paragraphStyle,
              (ui::ParagraphStyle{.alignment = ui::TextAlignment::Center, .lineSpacing = 4}));
    // A later text's spacing leaves an earlier text's as it was.
    attributedString("Other", std::nullopt, std::nullopt, ui::TextAlignment::Left, 9, 0);
    EXPECT_EQ(text.attributesAtIndex(0).paragraphStyle->lineSpacing, 4);

    auto plain = attributedString("Webcam");
    EXPECT_EQ(plain.attributesAtIndex(0), ui::TextAttributes{});
    // Changes the text in place. It has six characters, so index 5 in the checks below is the last
    // one and shows that the colour reaches the end.
    updateWithColor(plain, ui::Color::grayColor(), ui::Font::systemFontOfSize(12));
    EXPECT_EQ(plain.runs().size(), 1u);
    EXPECT_EQ(plain.attributesAtIndex(5).foregroundColor, ui::Color::grayColor());
    EXPECT_EQ(plain.attributesAtIndex(5).kern, 0);

    // Returns a changed copy. The range starts at 0 with length 3, so indexes 0 to 2 get the
    // kerning and index 3 is the first without it. The empty font and colour don't erase what is
    // there: the grey stays.
    auto marked = attributedStringByAddingAttributes(plain, {.font = {}, .foregroundColor = {}, .kern = 3, .paragraphStyle = {}}, {0, 3});
    EXPECT_EQ(marked.attributesAtIndex(0).kern, 3);
    EXPECT_EQ(marked.attributesAtIndex(0).foregroundColor, ui::Color::grayColor());
    EXPECT_EQ(marked.attributesAtIndex(3).kern, 0);
    EXPECT_EQ(plain.attributesAtIndex(0).kern, 0) << "the original is not changed";
}

TEST_F(HelperTextAdditions, FittingAMultiLineLabelKeepsItsFamilyAndStopsAtTheMinimum)
{
    ui::Label label(ui::Rect{0, 0, 120, 40});
    label.setFont(ui::Font::fontWithName("Ardane-Bold", 10));
    label.setText("A text that wraps over several lines at the larger sizes");
    const double limit = 60;
    // The label starts at 10 points but the search may go up to 20, so the result doesn't depend
    // on the size the label had, only on its family.
    setFontSizeOfMultiLineLabel(label, {120, limit}, 20, 8, 12);
    EXPECT_EQ(label.numberOfLines(), 0);
    EXPECT_EQ(label.lineBreakMode(), ui::LineBreakMode::TruncateTail);
    EXPECT_EQ(label.font().fontName(), ui::Font::fontWithName("Ardane-Bold", 10).fontName());
    const double size = label.font().pointSize();
    EXPECT_LT(size, 20);
    // The height offered is practically unlimited, so the label reports what the wrapped text
    // really needs at width 120 and not a height cut to the box.
    EXPECT_LE(label.sizeThatFits({120, 1e6}).height, limit);
    // One point more must overflow the limit. Together with the check before it, this shows that
    // the size found is the largest that fits, not just one that does.
    label.setFont(label.font().fontWithSize(size + 1));
    EXPECT_GT(label.sizeThatFits({120, 1e6}).height, limit);

    // 600 letters without a space can't fit a height of 10 even at 8 points, so the search has to
    // end at its lower bound.
    label.setText(std::string(600, 'x'));
    setFontSizeOfMultiLineLabel(label, {120, 10}, 20, 8, 12);
    EXPECT_EQ(label.font().pointSize(), 8) << "a text that never fits ends at the minimum";
}

} // namespace
