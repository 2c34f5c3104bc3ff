/*
 * Exercises buttons, text fields, switches, page controls and pickers through simulated touches
 * and typing. A test adds controls to the fixture's window, obtains a driver from drive(), acts
 * through it and compares the recorded events, delegate calls or visible texts. Some tests instead
 * read layout rectangles or rendered pixels directly. Delegates and data sources local to a test
 * are detached before it returns, because the window still holds the control at that point.
 */
#include "UiTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

class Controls : public ::testing::Test {
protected:
    // Runs before each test, so each one starts with an empty window of its own.
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<Window>(Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1765706400)}; // 14 Dec 2025 10:00 UTC
    std::shared_ptr<Window> window;
    // Built without a window because members are constructed before SetUp creates it; drive() puts
    // a usable driver in its place.
    TestDriver driver{nullptr};
    // Returns a reference to the one member and replaces its contents, so a second call also
    // changes what an earlier reference sees.
    TestDriver& drive()
    {
        driver = TestDriver(window);
        return driver;
    }
};

// Writes down every delegate call, and refuses what it is told to.
struct RecordingDelegate : TextFieldDelegate {
    std::vector<std::string> calls;
    bool allowBegin = true;
    bool allowEnd = true;
    // Compared with the whole replacement: "#" on its own is refused, a longer text containing it
    // is not.
    std::string refusedCharacter = "#";
    bool returns = true;

    // The comma notes the call first and then yields the answer, so refused requests are recorded
    // too.
    bool textFieldShouldBeginEditing(TextField*) override { return note("shouldBegin"), allowBegin; }
    void textFieldDidBeginEditing(TextField*) override { note("didBegin"); }
    bool textFieldShouldEndEditing(TextField*) override { return note("shouldEnd"), allowEnd; }
    void textFieldDidEndEditing(TextField*) override { note("didEnd"); }
    bool textField(TextField* field, Range range, const std::string& replacement) override
    {
        // Written as location+length 'replacement': "change 2+1 ''" deletes one character at
        // position 2, and "change 0+0 'S'" inserts at the start.
        note("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" + replacement + "'");
        return replacement != refusedCharacter;
    }
    bool textFieldShouldClear(TextField*) override { return note("shouldClear"), true; }
    bool textFieldShouldReturn(TextField* field) override
    {
        note("shouldReturn");
        // Ending the editing from inside this call makes "shouldEnd" and "didEnd" follow
        // "shouldReturn" in the record.
        if (returns)
            field->resignFirstResponder();
        return returns;
    }
    void note(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace

TEST_F(Controls, ButtonSendsTouchDownAndTouchUpInsideToLiveTargets)
{
    auto button = window->addSubview(std::make_shared<Button>(Rect{20, 40, 120, 44}));
    button->setTitle("Departures");
    std::vector<std::string> events;
    // A null target ties the handler to no object, so it stays until it is removed.
    button->addTarget(nullptr, [&](Control&) { events.push_back("down"); }, ControlEventTouchDown);
    button->addTarget(nullptr, [&](Control& sender) {
        events.push_back("up inside");
        // The highlight must be gone before the handler runs, so a handler sees the button in its
        // resting state.
        EXPECT_FALSE(sender.isHighlighted());
    }, ControlEventTouchUpInside);
    // Exists just for its lifetime: the button holds it weakly, and resetting it below makes that
    // target expire.
    auto target = std::make_shared<int>(0);
    button->addTarget(std::weak_ptr<const void>(target), [&](Control&) { events.push_back("weak target"); },
                      ControlEventTouchUpInside);

    auto& d = drive();
    EXPECT_TRUE(d.tapText("Departures")) << "the title label passes the tap to its button";
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside", "weak target"}));

    events.clear();
    target.reset();
    d.tap(*button);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"})) << "a target that is gone is skipped";

    // A drag that ends far outside is not a tap.
    events.clear();
    // The touch starts inside the button, which is 44 high, so touch down is sent; it ends at y
    // 300, so touch up inside is not.
    d.swipe(*button, {60, 22}, {60, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));

    events.clear();
    button->setEnabled(false);
    d.tap(*button);
    EXPECT_TRUE(events.empty());

    button->setEnabled(true);
    // Null selects the handlers added without a target, and the event mask limits the removal to
    // touch down. The touch up inside handler, also added with null, survives.
    button->removeTarget(nullptr, ControlEventTouchDown);
    d.tap(*button);
    EXPECT_EQ(events, (std::vector<std::string>{"up inside"}));
}

TEST_F(Controls, ButtonShowsTheStatesTitleAndFallsBackToNormal)
{
    auto button = window->addSubview(std::make_shared<Button>(Rect{0, 0, 100, 40}));
    button->setTitle("Off");
    button->setTitle("On", ControlStateSelected);
    button->setTitleColor(Color::redColor(), ControlStateHighlighted);
    EXPECT_EQ(drive().texts(), (std::vector<std::string>{"Off"}));
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "On");
    // No title is set for the combination, so the selected one is used; disabled has none either
    // and gets the normal title.
    EXPECT_EQ(button->titleForState(ControlStateSelected | ControlStateHighlighted), "On");
    EXPECT_EQ(button->titleForState(ControlStateDisabled), "Off");
    // Red was set for highlighted alone, so the selected state keeps the default white.
    EXPECT_EQ(button->currentTitleColor(), Color::whiteColor());
    button->setSelected(false);
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->textColor(), Color::redColor());
}

TEST_F(Controls, TextFieldAsksItsDelegateAndHandlesTheReturnKey)
{
    auto field = window->addSubview(std::make_shared<TextField>(Rect{10, 10, 200, 30}));
    field->setPlaceholder("Search flights");
    RecordingDelegate delegate;
    field->setDelegate(&delegate);
    std::vector<std::string> notices;
    // Passing the field as the sender limits the observer to this field's changes.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        "UITextFieldTextDidChangeNotification", field.get(),
        [&](const foundation::Notification& n) { notices.push_back(n.name); });

    auto& d = drive();
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Search flights"}));
    EXPECT_FALSE(d.type("x")) << "nothing has the focus before a tap";

    delegate.allowBegin = false;
    d.tap(*field);
    EXPECT_FALSE(field->isEditing());
    delegate.allowBegin = true;
    d.tap(*field);
    ASSERT_TRUE(field->isFirstResponder());

    // Characters go in one at a time. "#" is refused, so "4" is offered at position 2 and the text
    // becomes "SK4" before the deletion leaves "SK".
    d.type("SK#4");
    d.deleteBackward();
    EXPECT_EQ(field->text(), "SK");
    // The four are S, K, 4 and the deletion.
    EXPECT_EQ(notices.size(), 4u) << "refused edits post no change notice";

    delegate.allowEnd = false;
    // The refusal leaves the field in editing, so the return key further down still reaches it.
    EXPECT_FALSE(field->resignFirstResponder());
    delegate.allowEnd = true;
    d.pressReturn();
    EXPECT_FALSE(field->isFirstResponder());
    // The first "shouldBegin" is the refused tap and has no "didBegin"; likewise the first
    // "shouldEnd" has no "didEnd".
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{
                                  "shouldBegin", "shouldBegin", "didBegin", "change 0+0 'S'", "change 1+0 'K'",
                                  "change 2+0 '#'", "change 2+0 '4'", "change 2+1 ''", "shouldEnd",
                                  "shouldReturn", "shouldEnd", "didEnd"}));
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"SK"}));
    // The window keeps the field after this function has destroyed the delegate.
    field->setDelegate(nullptr);
}

TEST_F(Controls, TextFieldClearButtonAndEndOnExit)
{
    auto field = window->addSubview(std::make_shared<TextField>(Rect{10, 10, 200, 30}));
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    int endedOnExit = 0;
    field->addTarget(nullptr, [&](Control&) { ++endedOnExit; }, ControlEventEditingDidEndOnExit);

    auto& d = drive();
    d.tap(*field);
    d.type("Oslø");
    EXPECT_EQ(field->text(), "Oslø");
    d.deleteBackward();
    EXPECT_EQ(field->text(), "Osl") << "a two-byte character goes at once";
    ASSERT_TRUE(field->isClearButtonVisible());
    // The button's rectangle is in the field's coordinates; converting to null gives the window
    // point that the driver taps.
    d.tap(field->convertPoint(field->clearButtonRect().center(), nullptr));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isEditing());

    // Without a delegate the return key ends editing only because a target asks for it.
    d.pressReturn();
    EXPECT_EQ(endedOnExit, 1);
    EXPECT_FALSE(field->isEditing());
}

// The text keeps its room inside the field's look: a drawn background picture's border (within its
// caps) never lands on it; side views and the clear button take their own room instead.
TEST_F(Controls, TextFieldTextKeepsItsInsetInsideEveryDrawnLook)
{
    // The caps are 12 on the left and 13 on the right, so the text gets 200 − 12 − 13 = 175. The
    // top and bottom caps do not reduce its height.
    auto framed = Image::drawn({30, 30}, 2, [](GraphicsContext&) {})->resizableImageWithCapInsets({14, 12, 15, 13});
    struct Case {
        const char* look;
        TextBorderStyle border;
        std::shared_ptr<Image> background;
        // When given, these insets replace what the look would yield: in the last case x = 10 and
        // width 200 − 10 − 11 = 179, although the picture's caps are 12 and 13.
        std::optional<EdgeInsets> set;
        Rect text; // in a 200 x 30 field
    } cases[] = {
        {"plain", TextBorderStyle::None, nullptr, std::nullopt, {0, 0, 200, 30}},
        {"rounded", TextBorderStyle::RoundedRect, nullptr, std::nullopt, {7, 0, 186, 30}},
        {"line", TextBorderStyle::Line, nullptr, std::nullopt, {3, 0, 194, 30}},
        {"background picture", TextBorderStyle::None, framed, std::nullopt, {12, 0, 175, 30}},
        {"picture that does not stretch", TextBorderStyle::None, Image::drawn({30, 30}, 2, [](GraphicsContext&) {}),
         std::nullopt, {0, 0, 200, 30}},
        {"set by its owner", TextBorderStyle::None, framed, EdgeInsets{2, 10, 2, 11}, {10, 2, 179, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        auto field = window->addSubview(std::make_shared<TextField>(Rect{0, 0, 200, 30}));
        field->setBorderStyle(c.border);
        field->setBackground(c.background);
        field->setTextInsets(c.set);
        field->setText("Lillestrøm");
        EXPECT_EQ(field->textRect(), c.text);
        EXPECT_TRUE(field->becomeFirstResponder());
        EXPECT_EQ(field->textRect(), c.text) << "while editing";

        field->setClearButtonMode(TextFieldViewMode::WhileEditing);
        // The text now ends 2 points before the clear button, whatever inset the look had on the
        // right.
        EXPECT_EQ(field->textRect().maxX(), field->clearButtonRect().minX() - 2);
        field->setLeftView(std::make_shared<View>(Rect{0, 0, 8, 30}));
        field->setLeftViewMode(TextFieldViewMode::Always);
        // The left view's width replaces the left inset instead of adding to it: the text starts
        // at 8 even where it started at 12 before.
        EXPECT_EQ(field->textRect().minX(), 8);
        field->resignFirstResponder();
        // The next case needs the same place in the window, so this field is taken out, after
        // giving up the focus.
        field->removeFromSuperview();
    }
}

// An edge inset moves a centred picture by half its left-right difference, an aligned one by all of it.
TEST_F(Controls, ButtonPictureInsetsShiftAsThePlatformsDo)
{
    auto button = window->addSubview(std::make_shared<Button>(Rect{0, 0, 100, 40}));
    button->setImage(Image::drawn({20, 20}, 2, [](GraphicsContext&) {}));
    // Without an inset the centred picture starts at (100 − 20) / 2 = 40. A left inset of 30 moves
    // it by 15 to 55, whereas with left alignment it moves from 0 by the full 30.
    button->setImageEdgeInsets({0, 30, 0, 0});
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), (Rect{55, 10, 20, 20}));

    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), (Rect{30, 10, 20, 20}));
}

// A background its owner adds and sends to the back stays behind the text.
TEST_F(Controls, TextFieldTextStaysInFrontOfABackgroundSubview)
{
    auto field = window->addSubview(std::make_shared<TextField>(Rect{0, 0, 120, 30}));
    field->setText("WWWW");
    field->setTextColor(Color::blackColor());
    auto background = field->addSubview(std::make_shared<View>(field->bounds()));
    background->setBackgroundColor(Color::whiteColor());
    // Added last, the background would otherwise lie in front.
    field->sendSubviewToBack(background.get());

    auto picture = Renderer::render(*field, 1);
    cairo_surface_t* surface = picture->surface();
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Text hidden behind the white view would leave no dark pixels. The view covers the whole
    // field and is opaque, so a transparent pixel, whose bytes are 0, cannot be mistaken for text.
    int dark = 0;
    for (int y = 0; y < picture->pixelHeight(); ++y)
        for (int x = 0; x < picture->pixelWidth(); ++x)
            dark += pixels[y * stride + x * 4 + 1] < 64; // the green byte of a premultiplied ARGB pixel
    EXPECT_GT(dark, 20);
}

TEST_F(Controls, SwitchAndPageControlChangeOnTapAndReport)
{
    auto toggle = window->addSubview(std::make_shared<Switch>(Rect{10, 10, 0, 0}));
    auto pages = window->addSubview(std::make_shared<PageControl>(Rect{0, 100, 320, 37}));
    pages->setNumberOfPages(3);
    int changes = 0;
    toggle->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEventValueChanged);
    pages->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEventValueChanged);
    // Created with a size of zero, the switch takes its own fixed size.
    EXPECT_EQ(toggle->frame().size, Switch::DefaultSize);

    auto& d = drive();
    d.tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false);
    EXPECT_EQ(changes, 1) << "setting from code sends nothing";

    // Taps towards the right end go forward and taps towards the left go back. Pages run 0, 1, 2,
    // 2, 1, which is three changes; with the switch's one the count is 4.
    d.tap(Point{300, 118});
    d.tap(Point{300, 118});
    d.tap(Point{300, 118}); // already on the last page: no change
    EXPECT_EQ(pages->currentPage(), 2);
    d.tap(Point{10, 118});
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 4);
    // The current page 1 no longer exists, so it falls back to the last remaining page, 0.
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

TEST_F(Controls, PickerTurnsByRowsAndTellsItsDelegate)
{
    struct Days : PickerViewDataSource, PickerViewDelegate {
        std::vector<int> chosen;
        int numberOfComponentsInPickerView(PickerView*) override { return 1; }
        int numberOfRowsInComponent(PickerView*, int) override { return 8; }
        std::string titleForRow(PickerView*, int row, int) override { return "Day " + std::to_string(row); }
        void didSelectRow(PickerView*, int row, int) override { chosen.push_back(row); }
    } days;
    auto picker = window->addSubview(std::make_shared<PickerView>(Rect{0, 300, 320, 216}));
    picker->setDataSource(&days);
    picker->setDelegate(&days);
    // Selecting from code does not call the delegate; the gestures below do.
    picker->selectRow(1, 0, false);
    EXPECT_TRUE(days.chosen.empty());

    auto& d = drive();
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Day 1"}));
    // Rows are 32 points high, so 96 points upwards turn the wheel from row 1 to row 4.
    d.swipe(*picker, {160, 150}, {160, 150 - 3 * 32}); // up by three rows
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    // The band is centred at half the height, 216 / 2 = 108, and one row up lies at 76.
    d.tap(picker->convertPoint({160, 108 - 32}, nullptr)); // the row above the band
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // 180 points are more than five rows, but three are left above row 3, so the wheel stops at 0
    // and reports it once.
    d.swipe(*picker, {160, 20}, {160, 200}); // far down: stops at the first row
    EXPECT_EQ(days.chosen, (std::vector<int>{4, 3, 0}));

    picker->setDataSource(nullptr);
    picker->setDelegate(nullptr);
}

TEST_F(Controls, DatePickerWheelsSetTheDateWithinItsLimits)
{
    auto picker = window->addSubview(std::make_shared<DatePicker>(Rect{0, 300, 320, 216}));
    picker->setTimeZone(foundation::TimeZone::named("Europe/Oslo"));
    auto now = clock.now(); // 14 Dec 2025 11:00 in Oslo
    picker->setMinimumDate(now);
    picker->setDate(now);
    picker->setMinuteInterval(5);
    int changes = 0;
    picker->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEventValueChanged);
    EXPECT_EQ(picker->textContent(), "Sun 14 Dec 11:00");

    auto& d = drive();
    // Hour wheel (the middle third) one row down: 12:00; day wheel one row on: Monday.
    PickerView& wheels = *picker->pickerView();
    // Tapping the row below the band turns a wheel one step on: the hour from 11 to 12, then the
    // day from Sunday to Monday.
    d.tap(wheels.convertPoint({wheels.rectForComponent(1).midX(), 108 + 32}, nullptr));
    d.tap(wheels.convertPoint({wheels.rectForComponent(0).midX(), 108 + 32}, nullptr));
    EXPECT_EQ(picker->textContent(), "Mon 15 Dec 12:00");
    // The day wheel begins at the minimum's day; an hour before the minimum is held at the minimum.
    double dayX = wheels.rectForComponent(0).midX(), hourX = wheels.rectForComponent(1).midX();
    // The 140 points exceed four rows, yet just one day precedes Monday here. The hour stays at
    // 12.
    d.swipe(wheels, {dayX, 60}, {dayX, 200});
    EXPECT_EQ(picker->textContent(), "Sun 14 Dec 12:00");
    // Three rows back from 12:00 would be 09:00, before the minimum of 11:00, so the date becomes
    // the minimum itself. The two taps and two swipes account for the four changes.
    d.swipe(wheels, {hourX, 60}, {hourX, 60 + 3 * 32});
    EXPECT_EQ(picker->date(), now);
    EXPECT_EQ(changes, 4);

    picker->setDatePickerMode(DatePickerMode::Date);
    EXPECT_EQ(picker->textContent(), "14 Dec 2025");
}

TEST_F(Controls, DriverReadsVisibleTextsInReadingOrder)
{
    // Returns the label so that a caller can go on to change it, as the hidden one does.
    auto add = [&](const char* text, Rect frame) {
        auto label = window->addSubview(std::make_shared<Label>(frame));
        label->setText(text);
        return label;
    };
    // Added out of reading order on purpose of the check: "Gate" starts 2 points higher than "SK
    // 4035", but they share a line, so the one further left is read first.
    add("Gate", {200, 100, 60, 20});
    add("SK 4035", {10, 102, 80, 16});
    add("Oslo", {10, 60, 80, 20});
    add("hidden", {10, 10, 80, 20})->setHidden(true);
    // The window is 568 high, so y 700 is below it.
    add("off screen", {10, 700, 80, 20});
    auto clip = window->addSubview(std::make_shared<View>(Rect{0, 200, 320, 40}));
    clip->setClipsToBounds(true);
    auto inside = clip->addSubview(std::make_shared<Label>(Rect{0, 10, 100, 20}));
    inside->setText("Belt 3");
    // Starts 60 down in a clipping view 40 high, so it is inside the window but not visible.
    auto outside = clip->addSubview(std::make_shared<Label>(Rect{0, 60, 100, 20}));
    outside->setText("clipped away");

    auto& d = drive();
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Oslo", "SK 4035", "Gate", "Belt 3"}));
    // Part of a text is enough to find its view.
    EXPECT_EQ(d.findView("4035"), d.findView("SK 4035"));
    EXPECT_EQ(d.findView("clipped away"), nullptr);
    EXPECT_EQ(d.find<Label>(clip.get()), inside.get());
}
