/*
 * Builds a window holding many kinds of view and checks what the renderer makes of it. Two tests
 * share the screen from smallScreen(): one renders it straight to a picture and compares that with
 * a stored reference, the other sends it through TestDriver into a PNG file and reads it back.
 * Both pin the fonts before building the window. The last test makes its own window and counts
 * draw calls instead of looking at pixels.
 */
#include "UiTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/PictureCheck.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A small screen with one of each kind of drawing: title text, a button with a resizable
// background, a rounded bordered panel, a faded and a hidden view, a pattern, a switch, a text
// field with its placeholder, wrapped text, dots of a page control and a spinner.
std::shared_ptr<Window> smallScreen()
{
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 150});
    window->setBackgroundColor(Color::rgb255(32, 32, 32));

    auto title = window->addSubview(std::make_shared<Label>(Rect{0, 4, 200, 24}));
    title->setFont(Font::fontWithName("Ardane-Bold", 20));
    title->setTextColor(Color::whiteColor());
    title->setTextAlignment(TextAlignment::Center);
    title->setText("DEPARTURES");

    // The corner radius of 5 equals the cap insets given to the button below, so each rounded
    // corner lies wholly inside one cap.
    auto pill = Image::drawn({10, 10}, 2, [](GraphicsContext& c) {
        c.setFillColor(Color::rgb255(124, 41, 82));
        c.fillRect({0, 0, 10, 10}, 5);
    });
    auto button = window->addSubview(std::make_shared<Button>(Rect{10, 34, 90, 30}));
    button->setBackgroundImage(pill->resizableImageWithCapInsets({5, 5, 5, 5}));
    button->setTitle("Today");
    button->titleLabel()->setFont(Font::fontWithName("Ardane-Medium", 14));

    auto panel = window->addSubview(std::make_shared<View>(Rect{110, 34, 80, 30}));
    panel->setBackgroundColor(Color::rgb255(163, 231, 214));
    panel->setCornerRadius(8);
    panel->setBorderWidth(2);
    panel->setBorderColor(Color::whiteColor());
    panel->setClipsToBounds(true);
    // Runs from x 40 to 100 in a panel 80 wide, so its last 20 points must be cut off by the
    // panel's clipping.
    auto faded = panel->addSubview(std::make_shared<View>(Rect{40, 0, 60, 30}));
    faded->setBackgroundColor(Color::blackColor());
    faded->setAlpha(0.5);
    // Lies over the title, button and panel added before it, so drawing it despite the hidden flag
    // would paint them red.
    auto hidden = window->addSubview(std::make_shared<View>(Rect{0, 0, 200, 150}));
    hidden->setBackgroundColor(Color::redColor());
    hidden->setHidden(true);

    // The 4 point tile fits 10 times across the 40 point view below but 7.75 times down its 31
    // points, so a tile cut short is drawn too.
    auto checker = Image::drawn({4, 4}, 2, [](GraphicsContext& c) {
        c.setFillColor(Color::white(0.4, 1));
        c.fillRect({0, 0, 2, 2});
        c.fillRect({2, 2, 2, 2});
    });
    auto patterned = window->addSubview(std::make_shared<View>(Rect{10, 70, 40, 31}));
    patterned->setBackgroundColor(Color::patternImage(checker));
    auto toggle = window->addSubview(std::make_shared<Switch>(Rect{60, 70, 0, 0}));
    toggle->setOn(true);
    auto field = window->addSubview(std::make_shared<TextField>(Rect{118, 70, 72, 31}));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setFont(Font::systemFontOfSize(12));
    field->setPlaceholder("Flight");

    auto wrapped = window->addSubview(std::make_shared<Label>(Rect{10, 104, 120, 30}));
    wrapped->setFont(Font::fontWithName("Ardane-Light", 11));
    wrapped->setTextColor(Color::whiteColor());
    wrapped->setNumberOfLines(0);
    wrapped->setText("Boarding at gate 12 closes in 15 minutes");

    auto dots = window->addSubview(std::make_shared<PageControl>(Rect{10, 130, 120, 20}));
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);
    auto spinner = window->addSubview(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White));
    spinner->setCenter({165, 120});
    spinner->startAnimating();

    window->makeKeyAndVisible();
    return window;
}

} // namespace

TEST(Screenshot, SmallScreenMatchesItsReference)
{
    uitest::pinFonts();
    auto window = smallScreen();
    auto picture = Renderer::render(*window);
    // The window is 200 by 150 points, so these sizes also hold the default render scale at 2.
    EXPECT_EQ(picture->pixelWidth(), 400);
    EXPECT_EQ(picture->pixelHeight(), 300);
    EXPECT_TRUE(testsupport::matchesReference(*picture, testsupport::referencePicture("ui", "small_screen")));
}

TEST(Screenshot, DriverWritesAPngOfTheWindow)
{
    uitest::pinFonts();
    auto window = smallScreen();
    TestDriver driver(window);
    // The process id keeps test processes running side by side from writing over each other's
    // file.
    auto path = std::filesystem::temp_directory_path() / ("qxa-ui-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(driver.screenshot(path));
    auto written = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size(), (Size{400, 300})) << "the file is read at scale 1";
    std::filesystem::remove(path);
    EXPECT_FALSE(driver.screenshot("/nonexistent-folder/shot.png")) << "a failure is a value";
}

// A view draws within its bounds, so one wholly out of sight (a picker parked below the screen,
// a panel scrolled away) is not asked to draw, while a subview of it that reaches into sight is.
TEST(Screenshot, AViewWhollyOutOfSightIsNotAskedToDraw)
{
    struct Counted : View {
        using View::View;
        int draws = 0;
        void draw(GraphicsContext&) override { ++draws; }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 100});
    // Starts at y 100, just where the window ends, so the two share an edge but no area.
    auto parked = window->addSubview(std::make_shared<Counted>(Rect{0, 100, 200, 80}));
    // At y -40 in a parent that starts at 100, this covers 60 to 80 in the window. Skipping the
    // parent's subviews along with its own drawing would lose it.
    auto reaching = parked->addSubview(std::make_shared<Counted>(Rect{0, -40, 200, 20}));
    // Covers 99 to 109, so one point of its height is in sight, and that is enough to be drawn.
    auto edge = window->addSubview(std::make_shared<Counted>(Rect{0, 99, 200, 10}));
    window->makeKeyAndVisible();
    Renderer::render(*window);
    EXPECT_EQ(parked->draws, 0);
    EXPECT_EQ(reaching->draws, 1);
    EXPECT_EQ(edge->draws, 1);
}
