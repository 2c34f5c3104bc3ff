// The self-made search bar's delegate calls and its open and close animation over the manual clock,
// and the restyled platform search bar.

#include "core/CustomSearchBar.h"
#include "core/NewCustomSearchBar.h"
#include "core/Utils.h"
#include "platform/foundation/Log.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using ui::Rect;

namespace {

// Writes down every call, with the field's text at the time where it matters, and refuses what it
// is told to.
struct Recorder : NewCustomSearchBarDelegate {
    // Questions and reports go into one list, so a comparison also checks their order.
    std::vector<std::string> calls;
    bool allowBegin = true;
    bool allowEnd = true;
    bool allowReturn = true;
    // Compared with the whole replacement: typing "#" is refused, while a longer text containing
    // it would pass.
    std::string refused = "#";

    // The comma writes the call down before the answer is given, so a refused question is recorded
    // as well.
    bool customSearchBarShouldBeginEditing(NewCustomSearchBar*) override { return note("shouldBegin"), allowBegin; }
    void customSearchBarDidBeginEditing(NewCustomSearchBar*) override { note("didBegin"); }
    bool customSearchBarShouldEndEditing(NewCustomSearchBar*) override { return note("shouldEnd"), allowEnd; }
    void customSearchBarDidEndEditing(NewCustomSearchBar*) override { note("didEnd"); }
    bool customSearchBar(NewCustomSearchBar*, ui::Range range, const std::string& replacement) override
    {
        // Written as location+length and the new text: "1+0 'b'" inserts b at position 1, "1+1 ''"
        // deletes the character there.
        note("shouldChange " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" + replacement + "'");
        return replacement != refused;
    }
    bool customSearchBarShouldClear(NewCustomSearchBar*) override { return note("shouldClear"), false; }
    bool customSearchBarShouldReturn(NewCustomSearchBar*) override { return note("shouldReturn"), allowReturn; }
    void customSearchBar(NewCustomSearchBar* bar, const std::string& text) override
    {
        // Puts the announced text beside what the bar still holds, which shows that the report
        // comes before the field changes.
        note("textDidChange '" + text + "' showing '" + bar->text() + "'");
    }
    void customSearchBarDidCancel(NewCustomSearchBar*) override { note("didCancel"); }

    void note(std::string call) { calls.push_back(std::move(call)); }
    // Hands over the list and leaves an empty one behind, so each comparison covers only the calls
    // since the previous take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class ScreenBaseSearchBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<ui::Window>(Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
        bar = window->addSubview(std::make_shared<NewCustomSearchBar>(Rect{0, 64, 320, 44}));
        // The bar gets a plain pointer to the fixture's recorder, whose flags a test can change at
        // any point afterwards.
        bar->setDelegate(&recorder);
        // Made here and not as a plain member, because it needs the window, which exists only from
        // this point.
        driver = std::make_unique<ui::TestDriver>(window);
    }

    // Open means that the text field has given up exactly the width of the cancel button, which
    // stands fully visible in the freed space while the right icon is gone. The values are
    // compared exactly, so a bar halfway through its animation is neither open nor closed.
    bool isOpen() const
    {
        double container = bar->containerView()->frame().width();
        double cancel = bar->cancelButton()->frame().width();
        return bar->textFieldContainerView()->frame().width() == container - cancel
            && bar->cancelButton()->frame().x() == container - cancel && bar->cancelButton()->alpha() == 1
            && bar->rightIconImageView()->alpha() == 0;
    }
    // Closed means that the text field fills the container and the invisible cancel button waits
    // just past its right edge.
    bool isClosed() const
    {
        double container = bar->containerView()->frame().width();
        return bar->textFieldContainerView()->frame() == Rect(0, 0, container, bar->containerView()->frame().height())
            && bar->cancelButton()->frame().x() == container && bar->cancelButton()->alpha() == 0
            && bar->rightIconImageView()->alpha() == 1;
    }

    // Declared first, so it is in place before the window and the bar are made and is still there
    // when they are destroyed.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<NewCustomSearchBar> bar;
    Recorder recorder;
    std::unique_ptr<ui::TestDriver> driver;
};

} // namespace

TEST_F(ScreenBaseSearchBar, StartsClosedInsideItsInsetContainer)
{
    // Insets of 8 at the sides and 2 above and below: 320 - 16 = 304 and 44 - 4 = 40.
    EXPECT_EQ(bar->containerView()->frame(), (Rect{8, 2, 304, 40}));
    EXPECT_EQ(bar->cancelButton()->titleForState(ui::ControlStateNormal), "Cancel");
    EXPECT_TRUE(isClosed());
    EXPECT_FALSE(bar->isAnimating());

    bar->setPlaceholder("search departures today");
    bar->setText("SK");
    EXPECT_EQ(bar->textField()->placeholder(), "search departures today");
    EXPECT_EQ(bar->textField()->text(), "SK");

    // The container follows the bar's size.
    bar->setFrame({0, 64, 375, 44});
    EXPECT_GT(bar->containerView()->frame().width(), 304);
}

TEST_F(ScreenBaseSearchBar, TapOpensOverThreeTenthsOfASecondAndTypingReportsTheNewTextFirst)
{
    ASSERT_TRUE(driver->tap(*bar->textField()));
    // Both calls come during the tap itself, before any time has passed on the clock.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldBegin", "didBegin"}));
    EXPECT_TRUE(bar->textField()->isFirstResponder());
    EXPECT_TRUE(bar->isAnimating());

    // Halfway through the 0.3 seconds. The next step brings the total to 0.35, past the end.
    driver->advance(0.15);
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_FALSE(isOpen());
    driver->advance(0.2);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_TRUE(isOpen());

    ASSERT_TRUE(driver->type("a#b"));
    // The refused '#' never enters the field, so 'b' is again offered at position 1. Each accepted
    // key gives a question and then a report, and the report still finds the old text in the bar.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{
                                   "shouldChange 0+0 'a'", "textDidChange 'a' showing ''",
                                   "shouldChange 1+0 '#'", // refused: no change reported
                                   "shouldChange 1+0 'b'", "textDidChange 'ab' showing 'a'"}));
    EXPECT_EQ(bar->text(), "ab");
    ASSERT_TRUE(driver->deleteBackward());
    // A deletion is asked about like typing, as a range of one character replaced by nothing.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldChange 1+1 ''", "textDidChange 'a' showing 'ab'"}));
}

TEST_F(ScreenBaseSearchBar, RefusedBeginLeavesTheBarClosedAndTheKeyboardAway)
{
    recorder.allowBegin = false;
    driver->tap(*bar->textField());
    // No didBegin follows: the refusal stops both the editing and the opening.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldBegin"}));
    EXPECT_FALSE(bar->textField()->isFirstResponder());
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_TRUE(isClosed());
}

TEST_F(ScreenBaseSearchBar, ClearButtonEmptiesTheFieldWithoutATextChange)
{
    driver->tap(*bar->textField());
    // Lets the opening finish, so the clear button is at its final place when its position is
    // worked out.
    driver->advance(0.3);
    driver->type("osl");
    recorder.take();

    auto field = bar->textField();
    // The clear button is known only as a rectangle inside the field, so its centre is converted
    // to window coordinates and tapped as a point.
    ui::Point clear = field->convertPointToWindow(field->clearButtonRect().center());
    ASSERT_TRUE(driver->tap(clear));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldClear"})); // its "no" is ignored
    EXPECT_EQ(bar->text(), "");
}

TEST_F(ScreenBaseSearchBar, CancelClosesEndsEditingThenReportsTheCancelAndKeepsTheText)
{
    driver->tap(*bar->textField());
    driver->advance(0.3);
    driver->type("KL");
    recorder.take();

    ASSERT_TRUE(driver->tap(*bar->cancelButton()));
    // Editing has already ended when the cancel is reported, and no textDidChange appears because
    // the text is kept.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldEnd", "didEnd", "didCancel"}));
    EXPECT_FALSE(bar->textField()->isFirstResponder());
    EXPECT_EQ(bar->text(), "KL");
    EXPECT_TRUE(bar->isAnimating());
    driver->advance(0.3);
    EXPECT_TRUE(isClosed());
}

TEST_F(ScreenBaseSearchBar, ReturnClosesUnlessTheDelegateSaysNo)
{
    driver->tap(*bar->textField());
    driver->advance(0.3);
    recorder.take();

    recorder.allowReturn = false;
    driver->pressReturn();
    driver->advance(0.3);
    // A refused return stops at the question: editing is not asked to end and the bar does not
    // move.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldReturn"}));
    EXPECT_TRUE(bar->textField()->isFirstResponder());
    EXPECT_TRUE(isOpen());

    recorder.allowReturn = true;
    driver->pressReturn();
    // Closing by return goes through the same end of editing as cancel, but reports no didCancel.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldReturn", "shouldEnd", "didEnd"}));
    EXPECT_FALSE(bar->textField()->isFirstResponder());
    driver->advance(0.3);
    EXPECT_TRUE(isClosed());
}

TEST_F(ScreenBaseSearchBar, RefusedEndKeepsEditingAndTheBarOpen)
{
    driver->tap(*bar->textField());
    driver->advance(0.3);
    recorder.take();

    recorder.allowEnd = false;
    // The refusal reaches the caller as false, and neither didEnd nor a closing animation follows.
    EXPECT_FALSE(bar->textField()->resignFirstResponder());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldEnd"}));
    EXPECT_TRUE(bar->textField()->isFirstResponder());
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_TRUE(isOpen());
}

// A running animation is not turned round. The tap starts editing, but its opening is dropped, so
// the field ends up being edited in a closed bar.
TEST_F(ScreenBaseSearchBar, ATapDuringTheCloseAnimationEditsWithoutOpeningAgain)
{
    driver->tap(*bar->textField());
    driver->advance(0.3);
    driver->tap(*bar->cancelButton());
    recorder.take();

    driver->advance(0.1);
    ASSERT_TRUE(bar->isAnimating());
    driver->tap(*bar->textField());
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"shouldBegin", "didBegin"}));
    EXPECT_TRUE(bar->textField()->isFirstResponder());
    // 0.1 and 0.3 seconds together are past the end of the closing, so a late opening would show
    // here.
    driver->advance(0.3);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_TRUE(isClosed());

    // With no animation running, the next toggle moves the bar again.
    bar->toggleSearch(true);
    driver->advance(0.3);
    EXPECT_TRUE(isOpen());
}

// With no delegate to ask, each question counts as a yes: the tap opens, the typing is accepted
// and return closes.
TEST_F(ScreenBaseSearchBar, WithoutADelegateTheBarOpensClosesAndAcceptsEverything)
{
    bar->setDelegate(nullptr);
    driver->tap(*bar->textField());
    driver->advance(0.3);
    EXPECT_TRUE(isOpen());
    driver->type("bgo");
    EXPECT_EQ(bar->text(), "bgo");
    driver->pressReturn();
    driver->advance(0.3);
    EXPECT_TRUE(isClosed());
    EXPECT_FALSE(bar->textField()->isFirstResponder());
}

namespace {

// One list for the whole run, so the test empties it before it starts to capture.
std::vector<std::string>& capturedLog()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

TEST(ScreenBaseCustomSearchBar, RestylesThePlatformCancelButtonByType)
{
    uitest::pinFonts();
    // This setting is not tied to a bar and awakeFromNib depends on it, so each test sets it
    // before making its own. With these values the search text is moved 8 points to the right.
    Utils::setScreenInfo(568, false);
    CustomSearchBar bar(Rect{0, 0, 320, 44});
    // Called by hand, because a bar made in code is not loaded from an interface file.
    bar.awakeFromNib();
    EXPECT_EQ(bar.searchTextPositionAdjustment(), (ui::Offset{8, 0}));

    // Hiding a cancel button that was never made: logged, the platform's look stays.
    capturedLog().clear();
    foundation::setLogCapture([](std::string_view line) { capturedLog().emplace_back(line); });
    bar.setShowsCancelButton(false);
    // Ended before the ASSERT below, which could leave the test early with the capture still on.
    foundation::setLogCapture(nullptr);
    ASSERT_EQ(capturedLog().size(), 1u);
    // Looked for within the line, so whatever the log puts around the message does not matter.
    EXPECT_NE(capturedLog()[0].find("ERROR::-[CustomSearchBar setShowsCancelButton:]::_customrCancelButton == nil"),
              std::string::npos);

    bar.setShowsCancelButton(true, false);
    auto cancel = bar.cancelButton();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->titleLabel()->font(), ui::Font::fontWithName("HelveticaNeue", 14));
    EXPECT_EQ(cancel->titleColorForState(ui::ControlStateNormal), ui::Color::whiteColor());
    EXPECT_TRUE(cancel->backgroundImageForState(ui::ControlStateNormal));

    // Setting the type is followed by another setShowsCancelButton, the call that applies the
    // style. The button is not fetched again: the one held since the first call is restyled in
    // place and also loses its background picture.
    bar.setCustomType(1);
    bar.setShowsCancelButton(true, false);
    EXPECT_EQ(cancel->titleLabel()->font(), ui::Font::fontWithName("Ardane-Light", 15));
    EXPECT_EQ(cancel->titleColorForState(ui::ControlStateNormal), ui::Color::rgb255(163, 231, 214));
    EXPECT_FALSE(cancel->backgroundImageForState(ui::ControlStateNormal));
    EXPECT_FALSE(cancel->backgroundImageForState(ui::ControlStateHighlighted));
}

TEST(ScreenBaseCustomSearchBar, TypeOneCentresA34PointFieldAndShowsTheRightViewOnlyWhenIdleAndEmpty)
{
    uitest::pinFonts();
    Utils::setScreenInfo(1024, true);
    CustomSearchBar bar(Rect{0, 0, 320, 50});
    bar.awakeFromNib();
    EXPECT_EQ(bar.searchTextPositionAdjustment(), (ui::Offset{0, 0})); // tablets keep the platform's place
    bar.setCustomType(1);
    auto right = std::make_shared<ui::View>(Rect{0, 0, 30, 10});
    bar.setRightView(right);
    EXPECT_EQ(right->superview(), &bar);

    bar.layoutIfNeeded();
    Rect field = bar.searchField()->frame();
    EXPECT_EQ(field.height(), 34);
    // Centred in the bar: (50 - 34) / 2 = 8.
    EXPECT_EQ(field.y(), 8);
    // The right view keeps its width of 30, ends at the field's width and is stretched from its
    // own height of 10 to the bar's 50.
    EXPECT_EQ(right->frame(), (Rect{field.width() - 30, 0, 30, 50}));
    EXPECT_FALSE(right->isHidden());
    EXPECT_FALSE(bar.clipsToBounds());

    bar.setText("OSL");
    // Asks for a new layout pass, after which the right view has to be hidden because the field
    // holds text.
    bar.setNeedsLayout();
    bar.layoutIfNeeded();
    EXPECT_TRUE(right->isHidden());
    bar.setText("");
    // The text is empty again, so now it is the shown cancel button that has to keep the right
    // view hidden.
    bar.setShowsCancelButton(true, false);
    EXPECT_TRUE(right->isHidden());

    auto other = std::make_shared<ui::View>(Rect{0, 0, 20, 10});
    bar.setRightView(other);
    // A bar has one right view at a time: setting another takes the old one out of the bar.
    EXPECT_EQ(right->superview(), nullptr);
}
