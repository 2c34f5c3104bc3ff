/*
 * Pushes made-up SDL events into SDL's own queue and checks what the window host turns them into:
 * touches, text edits, clipboard traffic, redrawn areas, zoom and application state. Events wait
 * in the queue until pumpOnce, so a test pushes a batch, pumps, and then looks at the views. The
 * dummy video driver is picked through the environment, which has to happen before a host is
 * opened. The environment, the shared Application and the main run loop outlive a single test, so
 * tests name the driver again and the lifecycle test brings the application to active first, then
 * drops its delegate and timer.
 */
#include "UiTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SdlWindowHost.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace ui;

namespace {

// SDL copies the event into its queue, so passing a local by value is enough.
void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

// Queues a left button press, a release or a move. SDL_Event is a union, so the position has to go
// into the member that matches the type: motion for moves, button for the rest.
void mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Says that the left button is held, which makes the move part of a drag and not a bare
        // hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

// The two data values carry the new width and height for a size change; the other events used here
// leave them at 0.
void windowEvent(Uint8 event, int data1 = 0, int data2 = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    push(e);
}

// Keeps the lifecycle calls in one list, so a test compares their order as well as their number.
struct LifecycleLog : ApplicationDelegate {
    std::vector<std::string> calls;
    void didBecomeActive(Application&) override { calls.push_back("active"); }
    void willResignActive(Application&) override { calls.push_back("resign"); }
    void didEnterBackground(Application&) override { calls.push_back("background"); }
    void willEnterForeground(Application&) override { calls.push_back("foreground"); }
};

// The window is already key and visible when returned, so a host can be opened on it directly.
std::shared_ptr<Window> phoneWindow()
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    return window;
}

// The default modifiers let a plain key be written as {SDLK_LEFT} and a shortcut as {SDLK_a,
// KMOD_LCTRL}.
struct Keystroke {
    SDL_Keycode key;
    Uint16 modifiers = KMOD_NONE;
};

// A text field in a desktop window, fed SDL events as a person at the keyboard makes them.
struct DesktopField : ::testing::Test {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    // Has to be declared after window, since its initialiser adds the field to that window.
    std::shared_ptr<TextField> field = window->addSubview(std::make_shared<TextField>(Rect{10, 100, 200, 30}));
    std::unique_ptr<SdlWindowHost> host;

    void SetUp() override
    {
        uitest::pinFonts();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window->makeKeyAndVisible();
        host = SdlWindowHost::open(window, 1);
        ASSERT_TRUE(host);
    }
    // Ends editing while the window and the host still exist; the fixture's members are destroyed
    // only after this.
    void TearDown() override { field->resignFirstResponder(); }

    void tap()
    {
        // The point lies inside the field, which spans 10 to 210 across and 100 to 130 down. At
        // zoom 1 desktop pixels equal points.
        mouse(SDL_MOUSEBUTTONDOWN, 50, 115);
        mouse(SDL_MOUSEBUTTONUP, 50, 115);
        host->pumpOnce();
    }
    // Sends key presses without releases. The whole list is queued first and handled in one pump,
    // so the keys act in the order given.
    void press(std::vector<Keystroke> keys)
    {
        for (Keystroke k : keys) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k.key;
            e.key.keysym.mod = k.modifiers;
            push(e);
        }
        host->pumpOnce();
    }
    void type(const char* text)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a short fixed array, so the text and its terminator must fit
        // there.
        std::strcpy(e.text.text, text);
        push(e);
        host->pumpOnce();
    }
};

} // namespace

// A tapped field that shows a chosen value has it all selected, so typing replaces it; the caret
// keys step over whole characters, however many bytes or code points they take.
TEST_F(DesktopField, CaretKeysAndDeletionEditWhereTheCaretIs)
{
    // The tap selects the whole value. Typing at once therefore replaces it, Right drops the
    // selection at the end and Left at the start, so Left then "X" gives "XLillestrøm". In the
    // "Cafe" row the accent is a code point of its own: four Rights pass C, a, f and the accented
    // e, and one Backspace removes the e together with its accent.
    const struct {
        const char* text;
        std::vector<Keystroke> keys;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Lillestrøm", {}, "lil", "lil"},
        {"Lillestrøm", {{SDLK_RIGHT}}, "s", "Lillestrøms"},
        {"Lillestrøm", {{SDLK_HOME}}, "Til ", "Til Lillestrøm"},
        {"Lillestrøm", {{SDLK_LEFT}}, "X", "XLillestrøm"},
        {"Bodø", {{SDLK_END}, {SDLK_LEFT}}, "X", "BodXø"},
        {"Bodø", {{SDLK_END}, {SDLK_LEFT}, {SDLK_DELETE}}, "", "Bod"},
        {"Bodø", {{SDLK_HOME}, {SDLK_RIGHT}, {SDLK_BACKSPACE}, {SDLK_DELETE}}, "", "dø"},
        {"Cafe\u0301 Ski", {{SDLK_HOME}, {SDLK_RIGHT}, {SDLK_RIGHT}, {SDLK_RIGHT}, {SDLK_RIGHT}, {SDLK_BACKSPACE}}, "",
         "Caf Ski"},
        {"Lillestrøm", {{SDLK_END}, {SDLK_a, KMOD_LCTRL}, {SDLK_DELETE}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ", then " + c.typed);
        // Sets the value from code on each turn, which is what makes the next tap select it all.
        field->setText(c.text);
        tap();
        ASSERT_TRUE(field->isEditing());
        press(c.keys);
        // A row with no typed text sends no text event at all, so its result comes from the keys
        // alone.
        if (*c.typed)
            type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // Ending the editing lets the next row's tap begin it anew, with the new value selected.
        press({{SDLK_ESCAPE}});
        EXPECT_FALSE(field->isEditing()) << "Escape ends the editing";
    }
}

TEST_F(DesktopField, TypedTextIsNotSelectedWhenTappedAgain)
{
    tap();
    type("lil");
    press({{SDLK_ESCAPE}});
    EXPECT_FALSE(field->isFirstResponder());
    tap();
    // Location 3 and length 0 mean a bare caret behind "lil", so "le" is added and replaces
    // nothing. A value set from code would have been selected here.
    EXPECT_EQ(field->selectedRange(), (Range{3, 0})) << "the caret comes back at the end";
    type("le");
    EXPECT_EQ(field->text(), "lille");
}

TEST_F(DesktopField, CopyCutAndPasteGoThroughTheDesktopClipboard)
{
    // Also empties the clipboard, so text left by another program can't satisfy the checks below.
    if (SDL_SetClipboardText("") != 0)
        GTEST_SKIP() << "no clipboard under this video driver: " << SDL_GetError();
    // SDL hands over an allocated string that must be given back with SDL_free, so the text is
    // copied first. A null result reads as empty.
    auto clipboard = [] {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    };
    field->setText("Lillestrøm");
    tap();
    press({{SDLK_c, KMOD_LCTRL}});
    EXPECT_EQ(clipboard(), "Lillestrøm");
    EXPECT_EQ(field->text(), "Lillestrøm") << "copying leaves the text";

    // Home drops the selection made by the tap, so the cut finds nothing to take.
    press({{SDLK_HOME}, {SDLK_x, KMOD_LCTRL}});
    EXPECT_EQ(field->text(), "Lillestrøm") << "nothing selected, nothing cut";
    press({{SDLK_a, KMOD_LCTRL}, {SDLK_x, KMOD_LCTRL}});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(clipboard(), "Lillestrøm");

    SDL_SetClipboardText("Oslo\nS");
    // The field is empty after the cut. The first paste gives "OsloS", with the line break left
    // out; Home moves the caret to the front and the second paste puts another "OsloS" there.
    // Either Ctrl key works.
    press({{SDLK_v, KMOD_LCTRL}, {SDLK_HOME}, {SDLK_v, KMOD_RCTRL}});
    EXPECT_EQ(field->text(), "OsloSOsloS") << "pasted at the caret, on one line";

    field->setSecureTextEntry(true);
    press({{SDLK_a, KMOD_LCTRL}, {SDLK_c, KMOD_LCTRL}});
    // The clipboard still holds the earlier text with its line break, so the copy changed nothing.
    EXPECT_EQ(clipboard(), "Oslo\nS") << "a secret text is never copied";
}

// SDL's display-less driver stands in for a desktop, so the event mapping runs for real.
TEST(SdlWindowHost, MouseBecomesTouchesAndKeysBecomeText)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto button = window->addSubview(std::make_shared<Button>(Rect{10, 10, 100, 40}));
    auto field = window->addSubview(std::make_shared<TextField>(Rect{10, 100, 200, 30}));
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, ControlEventTouchUpInside);
    window->makeKeyAndVisible();

    auto host = SdlWindowHost::open(window, 2);
    ASSERT_TRUE(host);
    // With no input queued, the first pump still draws, because the window has not been shown yet;
    // the second finds nothing to redraw.
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), 1);
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), 1) << "nothing changed, nothing drawn";

    // Halved, 120,60 is 60,30, inside the button, and the release at 130,62 is 65,31, still
    // inside, so it counts as a tap. The second press at 100,230 becomes 50,115, which is in the
    // field.
    mouse(SDL_MOUSEBUTTONDOWN, 120, 60); // desktop pixels: zoom 2
    mouse(SDL_MOUSEMOTION, 130, 62);
    mouse(SDL_MOUSEBUTTONUP, 130, 62);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 230);
    mouse(SDL_MOUSEBUTTONUP, 100, 230);
    host->pumpOnce();
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(field->isFirstResponder());
    // Read after the taps have been drawn, so the next check counts just the frame for the typing.
    int frames = host->framesDrawn();

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Bodø");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // The text and the Backspace share one pump: "Bodø" goes in, the last character comes off, and
    // both changes cost a single frame.
    push(key);
    host->pumpOnce();
    EXPECT_EQ(field->text(), "Bod");
    EXPECT_EQ(host->framesDrawn(), frames + 1) << "a change draws one frame";

    int returns = 0;
    field->addTarget(nullptr, [&](Control&) { ++returns; }, ControlEventEditingDidEndOnExit);
    // The earlier key event is used again with another key.
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    host->pumpOnce();
    EXPECT_EQ(returns, 1);
}

// Only the area that visible views changed is drawn again, so an idle screen with one moving part
// costs that part: a change out of sight draws nothing.
TEST(SdlWindowHost, DrawsOnlyWhatVisibleViewsChanged)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = phoneWindow();
    auto label = window->addSubview(std::make_shared<Label>(Rect{10, 10, 100, 20}));
    auto covered = window->addSubview(std::make_shared<View>(Rect{0, 0, 320, 568}));
    covered->setHidden(true);
    // This label is not hidden itself; it is out of sight because the view that holds it is.
    auto behind = covered->addSubview(std::make_shared<Label>(Rect{10, 100, 100, 20}));
    auto host = SdlWindowHost::open(window, 2);
    ASSERT_TRUE(host);
    host->pumpOnce();
    EXPECT_EQ(host->lastDrawnArea(), (Rect{0, 0, 640, 1136})) << "the first frame draws everything";
    int frames = host->framesDrawn();

    behind->setText("out of sight");
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), frames) << "a change out of sight draws nothing";

    label->setText("Oslo");
    host->pumpOnce();
    EXPECT_EQ(host->framesDrawn(), frames + 1);
    // The label's 10,10,100,20 doubles to 20,20,200,40. One pixel more on each side gives
    // 19,19,202,42.
    EXPECT_EQ(host->lastDrawnArea(), (Rect{19, 19, 202, 42})) << "the label's pixels, and one around them";

    // No view has changed here. The desktop has lost the window's pixels, so the host has to draw
    // all of them again.
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    host->pumpOnce();
    EXPECT_EQ(host->lastDrawnArea(), (Rect{0, 0, 640, 1136})) << "an exposed window is drawn whole";
}

// With neither a display nor a driver named, open gives back an empty pointer. The variables stay
// unset for the whole process, which is why the other tests that open a host set the driver
// themselves.
TEST(SdlWindowHost, HeadlessWithoutADisplay)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(SdlWindowHost::open(std::make_shared<Window>(Rect{0, 0, 320, 568})));
}

// A minimised or unfocused window takes the program out of the foreground in a phone's order, and
// back; while minimised nothing is drawn and no timer fires.
TEST(SdlWindowHost, MinimiseAndFocusDriveTheLifecycle)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = phoneWindow();
    auto label = window->addSubview(std::make_shared<Label>(Rect{10, 10, 200, 30}));
    auto host = SdlWindowHost::open(window, 1);
    ASSERT_TRUE(host);
    auto log = std::make_shared<LifecycleLog>();
    auto& application = Application::shared();
    application.setDelegate(log);
    // Handles what opening the window put in the queue. Calls logged here don't count, since each
    // case clears the log first.
    host->pumpOnce();
    application.resume(); // active, whatever an earlier case left

    struct Case {
        const char* name;
        std::vector<std::vector<Uint8>> batches; // each batch handled in one pass
        std::vector<std::string> calls;
    };
    // The first case sends three events for one minimise and expects one resign and one
    // background. In the second the focus returns while the window is still minimised, so "active"
    // has to wait until after "foreground". In the third the window stays visible, so the program
    // resigns without going to the background.
    const std::vector<Case> cases{
        {"minimised, then restored",
         {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
          {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
         {"resign", "background", "foreground", "active"}},
        {"the focus comes back before the restore",
         {{SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}},
         {"resign", "background", "foreground", "active"}},
        {"another window takes the focus and gives it back",
         {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}},
         {"resign", "active"}},
    };
    for (const auto& c : cases) {
        log->calls.clear();
        for (const auto& batch : c.batches) {
            for (Uint8 event : batch)
                windowEvent(event);
            host->pumpOnce();
        }
        EXPECT_EQ(log->calls, c.calls) << c.name;
        EXPECT_EQ(application.applicationState(), ApplicationState::Active) << c.name;
    }

    testsupport::ManualClock clock(foundation::Date::now());
    int fired = 0;
    // First due after one second and then every second, so the ten seconds below cover ten
    // intervals.
    auto timer = foundation::RunLoop::main().scheduleTimer(1, 1, [&](foundation::Timer&) { ++fired; });
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    host->pumpOnce();
    // Read after the minimise has been handled, so the label's change below is all that could add
    // a frame.
    int frames = host->framesDrawn();
    label->setText("changed while away");
    clock.advance(10);
    host->pumpOnce();
    EXPECT_TRUE(foundation::RunLoop::main().timersHeld());
    EXPECT_EQ(fired, 0) << "a suspended program's timers wait";
    EXPECT_EQ(host->framesDrawn(), frames) << "nothing is drawn into a minimised window";

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    host->pumpOnce();
    // The restore lets the timers go again, and this runs the one that is overdue. Ten missed
    // intervals make one call, not ten.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(fired, 1) << "a timer that fell due while away fires once";
    // The label changed while the window was minimised; that change is kept and drawn now.
    EXPECT_EQ(host->framesDrawn(), frames + 1);
    clock.advance(1);
    EXPECT_EQ(fired, 2) << "and keeps its interval";
    // The run loop and the application are shared by all tests. The timer's function refers to a
    // local counter, so it must be stopped before the test returns.
    timer->invalidate();
    application.setDelegate(nullptr);
}

TEST(SdlWindowHost, OpensAtTheLargestZoomThatFitsAndScalesToItsSize)
{
    struct Fit {
        Size points, pixels;
        double zoom;
    };
    // The zoom is the smaller of the two ratios, rounded down to a half step and not below 0.5.
    // For 320 x 568 in 1920 x 1048 the ratios are 6 and about 1.85, giving 1.5. In 100 x 100 the
    // smaller one is about 0.18, so 0.5 is used although the window doesn't fit.
    for (const Fit& f : std::vector<Fit>{{{320, 568}, {1920, 1048}, 1.5},
                                         {{768, 1024}, {1920, 1048}, 1},
                                         {{768, 1024}, {1280, 992}, 0.5},
                                         {{320, 568}, {3840, 2400}, 4},
                                         {{320, 568}, {100, 100}, 0.5}})
        EXPECT_EQ(SdlWindowHost::fittingZoom(f.points, f.pixels), f.zoom)
            << f.points.width << "x" << f.points.height << " in " << f.pixels.width << "x" << f.pixels.height;

    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1); // a 1024 x 768 display
    // Height decides in both cases: 768 / 568 is about 1.35 and goes down to 1, and 768 / 1024 is
    // 0.75 and goes down to 0.5.
    EXPECT_EQ(SdlWindowHost::open(phoneWindow())->zoom(), 1);
    EXPECT_EQ(SdlWindowHost::open(std::make_shared<Window>(Rect{0, 0, 768, 1024}))->zoom(), 0.5);
    // At zoom 2 the window is 1136 pixels high, more than the display has, so a zoom given by the
    // caller is not cut down to fit.
    EXPECT_EQ(SdlWindowHost::open(phoneWindow(), 2)->zoom(), 2) << "the zoom asked for";

    // Resized wider than the phone's shape: twice the points, centred.
    auto window = phoneWindow();
    auto button = window->addSubview(std::make_shared<Button>(Rect{10, 10, 100, 40}));
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, ControlEventTouchUpInside);
    auto host = SdlWindowHost::open(window, 1);
    ASSERT_TRUE(host);
    // The ratios are 1000 / 320 = 3.125 and 1136 / 568 = 2, so the zoom becomes 2. The content is
    // then 640 pixels wide and the spare 360 is split into 180 on each side.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 1136);
    host->pumpOnce();
    EXPECT_EQ(host->zoom(), 2);
    EXPECT_EQ(window->bounds().size, (Size{320, 568})) << "the layout keeps its points";
    // Taking off the 180 pixel margin and halving gives 100,45, inside the button. Without the
    // margin the press would land at x 190, to the right of it.
    mouse(SDL_MOUSEBUTTONDOWN, 180 + 2 * 100, 2 * 45); // inside the button only if centred
    mouse(SDL_MOUSEBUTTONUP, 180 + 2 * 100, 2 * 45);
    host->pumpOnce();
    EXPECT_EQ(taps, 1);
}
