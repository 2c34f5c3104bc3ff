// Frame helpers, two-colour text, title labels and the text measuring helpers, against the fonts
// pinned by the UI tests' fontconfig file.

#include "core/BicolorTextView.h"
#include "core/TextAdditions.h"
#include "core/TitleLabel.h"
#include "core/ViewSizes.h"
#include "platform/foundation/Log.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using ui::Rect;

namespace {

// The fonts are pinned before each test because the tests compare measured text widths and
// heights, which depend on the installed fonts.
class ScreenBaseViews : public ::testing::Test {
protected:
    void SetUp() override { uitest::pinFonts(); }
};

// Shared by the tests of this file, so a test clears it before capturing.
std::vector<std::string>& capturedLog()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

TEST_F(ScreenBaseViews, FrameSettersReplaceOneMeasureAndGettersReadThePositiveFrame)
{
    ui::View view(Rect{10, 20, 50, 30});
    setWidth(view, 100);
    EXPECT_EQ(view.frame(), (Rect{10, 20, 100, 30}));
    // The right edge follows the new width: 10 + 100 = 110, while the origin stays where it was.
    EXPECT_EQ(maxX(view), 110);
    setHeight(view, 40);
    setX(view, 1);
    setY(view, 2);
    EXPECT_EQ(view.frame(), (Rect{1, 2, 100, 40}));
    setOrigin(view, {5, 6});
    setSize(view, {7, 8});
    EXPECT_EQ(view.frame(), (Rect{5, 6, 7, 8}));
    EXPECT_EQ(maxY(view), 14);

    // A frame stored with a negative size reads as the rectangle it covers.
    ui::View flipped(Rect{100, 50, -40, -20});
    // x and y give the stored origin, not the left and top edges. This frame covers 60 to 100
    // across and 30 to 50 down, so maxX is 100 although x plus width would be 140.
    EXPECT_EQ(x(flipped), 100);
    EXPECT_EQ(y(flipped), 50);
    EXPECT_EQ(width(flipped), 40);
    EXPECT_EQ(height(flipped), 20);
    EXPECT_EQ(maxX(flipped), 100);
    EXPECT_EQ(maxY(flipped), 50);
}

TEST_F(ScreenBaseViews, BicolorTextCentresThePairWithTheSecondTextTouchingTheFirst)
{
    auto view = BicolorTextView::fromInterfaceFile(Rect{0, 0, 320, 21});
    EXPECT_EQ(view->bicolorType(), 1);
    EXPECT_EQ(view->firstLabel()->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(view->secondLabel()->textColor(), ui::Color::rgb255(124, 41, 82));

    struct Case {
        std::string first, second;
    };
    // Both texts, each one alone, and a pair wider than the view. An empty text has to count as
    // zero width, which leaves the other one centred alone.
    for (const Case& c : {Case{"Photo: ", "Avinor"}, Case{"Only the first", ""}, Case{"", "Only the second"},
                          Case{std::string(60, 'W'), "and a text far wider than the view"}}) {
        SCOPED_TRACE(c.first + "|" + c.second);
        view->setFirtsText(c.first);
        view->setSecondText(c.second);
        // Measured with each label's own font, so the expected layout does not rest on the two
        // labels sharing one.
        double a = ui::TextMeasure::lineWidth(c.first, view->firstLabel()->font());
        double b = ui::TextMeasure::lineWidth(c.second, view->secondLabel()->font());
        Rect pair = view->subview()->frame();
        EXPECT_DOUBLE_EQ(pair.width(), a + b);
        // With widths of 60 and 40 the pair starts at (320 - 100) * 0.5 = 110. A pair 400 wide
        // starts at -40 and sticks out by 40 at each side.
        EXPECT_DOUBLE_EQ(pair.x(), (320 - a - b) * 0.5); // negative when too wide: cut evenly
        EXPECT_DOUBLE_EQ(view->firstLabel()->frame().width(), a);
        EXPECT_DOUBLE_EQ(view->secondLabel()->frame().x(), a);
        EXPECT_DOUBLE_EQ(view->secondLabel()->frame().width(), b);
        EXPECT_EQ(view->firstLabel()->text(), c.first);
        EXPECT_EQ(view->secondLabel()->text(), c.second);
    }
}

TEST_F(ScreenBaseViews, BicolorTextReportsATapOnTheSecondTextOnlyToADelegate)
{
    struct Recorder : BicolorTextViewDelegate {
        std::vector<BicolorTextView*> presses;
        void pressedOnSecondLabel(BicolorTextView* view) override { presses.push_back(view); }
    } recorder;

    // Taps are delivered through a window, so the view has to be in one that is visible.
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto view = window->addSubview(BicolorTextView::fromInterfaceFile(Rect{0, 100, 320, 21}));
    view->setFirtsText("Photo: ");
    view->setSecondText("Avinor");
    ui::TestDriver driver(window);

    EXPECT_TRUE(driver.tap(*view->secondLabelButton())); // no delegate: ignored
    view->setDelegate(&recorder);
    EXPECT_TRUE(driver.tap(*view->secondLabelButton()));
    ASSERT_EQ(recorder.presses.size(), 1u);
    // The view passes itself along, so one delegate could tell several views apart.
    EXPECT_EQ(recorder.presses[0], view.get());
}

TEST_F(ScreenBaseViews, BicolorTextMadeInCodeLogsAndStaysEmpty)
{
    capturedLog().clear();
    foundation::setLogCapture([](std::string_view line) { capturedLog().emplace_back(line); });
    // Only the constructor runs under the capture, so the single line counted below is its own. It
    // builds no labels, and setting a text afterwards has to cope with their absence.
    BicolorTextView view(Rect{0, 0, 320, 21});
    foundation::setLogCapture(nullptr);

    EXPECT_TRUE(view.subviews().empty());
    view.setFirtsText("text");
    EXPECT_EQ(view.subview(), nullptr);
    ASSERT_EQ(capturedLog().size(), 1u);
    EXPECT_NE(capturedLog()[0].find("ERROR::-[BicolorTextView initWithFrame:]:Inomplemt implementation"), std::string::npos);
}

TEST_F(ScreenBaseViews, TitleLabelShowsCapitalsInTheTitleFont)
{
    TitleLabel label;
    EXPECT_EQ(label.font(), ui::Font::fontWithName("Ardane-Bold", 20));
    // The capitals have to cover letters beyond ASCII as well: ø becomes Ø. The label stores the
    // converted text, so the original spelling cannot be read back.
    label.setText("Avganger fra Ørland");
    EXPECT_EQ(label.text(), "AVGANGER FRA ØRLAND");
    // A missing text reads back as an empty one.
    label.setText(std::nullopt);
    EXPECT_EQ(label.text(), "");
    label.setFont(ui::Font::fontWithName("Ardane-Bold", 17.5));
    EXPECT_EQ(label.font().pointSize(), 17.5);
}

TEST_F(ScreenBaseViews, SafeSizeWrapsWithinTheWidthAndRoundsUp)
{
    auto font = ui::Font::systemFontOfSize(15);
    std::string text = "The security queue is short now, so there is time for a coffee before boarding.";
    // A width of 1000 leaves the short text on one line, which gives the line height to compare
    // with.
    ui::Size oneLine = safeSizeWithFont("Gate 12", font, {1000, 1000}, ui::LineBreakMode::WordWrap);
    ui::Size wrapped = safeSizeWithFont(text, font, {150, 1000}, ui::LineBreakMode::WordWrap);

    EXPECT_GT(oneLine.width, 0);
    // Equal to its own ceiling, so the width is a whole number of points.
    EXPECT_EQ(oneLine.width, std::ceil(oneLine.width));
    EXPECT_GE(oneLine.height, std::floor(font.lineHeight()));
    EXPECT_LE(wrapped.width, 150);
    EXPECT_EQ(wrapped.height, std::ceil(wrapped.height));
    // Rounding explains the 2. With a line height of 17.1 one line gives 18, three times that is
    // 54, but three lines together give 51.3 rounded up to 52.
    EXPECT_GE(wrapped.height, 3 * oneLine.height - 2); // three lines at least
    EXPECT_EQ(safeSizeWithFont("", font, {150, 1000}, ui::LineBreakMode::WordWrap), (ui::Size{0, 0}));
}

TEST_F(ScreenBaseViews, AdjustMultiLineShrinksTheSystemFontUntilTheTextFits)
{
    auto label = std::make_shared<ui::Label>(Rect{4, 8, 200, 60});
    label->setNumberOfLines(0);
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 17));

    // Fits at once: the label only changes to the system font.
    label->setText("Short");
    // The answer is the size that fitted, here the starting size itself.
    EXPECT_EQ(adjustMultiLineForSize(*label, {200, 60}, 10), 17);
    EXPECT_EQ(label->font(), ui::Font::systemFontOfSize(17));
    EXPECT_EQ(label->frame(), (Rect{4, 8, 200, 60}));

    // Never fits: the label stops one point above the minimum, and the answer is one point lower.
    label->setFont(ui::Font::systemFontOfSize(17));
    // Two unbroken words and a height of 10 make sure that no size down to the minimum can fit.
    label->setText(std::string(400, 'x') + " " + std::string(400, 'y'));
    EXPECT_EQ(adjustMultiLineForSize(*label, {200, 10}, 10), 10);
    EXPECT_EQ(label->font().pointSize(), 11);
    // The size passed in is only a limit for the text: the label's own frame stays as it was.
    EXPECT_EQ(label->frame(), (Rect{4, 8, 200, 60}));

    // Fits part way down: the first size whose wrapped height is below the limit.
    label->setFont(ui::Font::systemFontOfSize(17));
    label->setText("Two lines of text at the largest size");
    // Taking the height at 17 as the limit rules out 17 itself, because a text has to be lower
    // than the limit and not equal to it.
    double limit = ui::TextMeasure::boundingSize(label->text(), ui::Font::systemFontOfSize(17), {120, 1000}).height;
    double size = adjustMultiLineForSize(*label, {120, limit}, 8);
    EXPECT_LT(size, 17);
    EXPECT_LT(ui::TextMeasure::boundingSize(label->text(), ui::Font::systemFontOfSize(size), {120, 1000}).height, limit);
    // One point larger does not fit, so the search went down in steps of one point and stopped at
    // the first size that did.
    EXPECT_GE(ui::TextMeasure::boundingSize(label->text(), ui::Font::systemFontOfSize(size + 1), {120, 1000}).height, limit);
}

TEST_F(ScreenBaseViews, AttributedStringCarriesFontColourStyleAndKerningOverTheWholeText)
{
    // With no colour and no font given, black and the system font at 18 points are filled in.
    auto plain = attributedString("Queue", std::nullopt, std::nullopt);
    auto runs = plain.runs();
    // A single run from 0 over 5 characters is the whole of "Queue", so no part of the text is
    // left without attributes.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].range, (ui::Range{0, 5}));
    EXPECT_EQ(runs[0].attributes.font, ui::Font::systemFontOfSize(18));
    EXPECT_EQ(runs[0].attributes.foregroundColor, ui::Color::blackColor());
    EXPECT_EQ(runs[0].attributes.kern, 0);
    ASSERT_TRUE(runs[0].attributes.paragraphStyle);
    EXPECT_EQ(runs[0].attributes.paragraphStyle->lineSpacing, 0);

    auto styled = attributedString("Webcam", ui::Color::rgb255(163, 231, 214), ui::Font::fontWithName("Ardane-Bold", 14));
    // Index 5 is the last letter of "Webcam" and index 0 the first, so the two checks look at both
    // ends of the text.
    EXPECT_EQ(styled.attributesAtIndex(5).font, ui::Font::fontWithName("Ardane-Bold", 14));
    EXPECT_EQ(styled.attributesAtIndex(0).foregroundColor, ui::Color::rgb255(163, 231, 214));
}
