#include "UiTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace ui;

namespace {

// The box, in window points, that the bright pixels of a picture of the window cover.
struct Ink {
    int count = 0, outside = 0;
    double minY = 1e9, maxY = -1e9;
};

Ink brightPixels(const Image& picture, Rect strip)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double scale = picture.scale();
    Ink ink;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            if (((pixel >> 8) & 0xff) < 128) // green channel: white text on black
                continue;
            Point p{(x + 0.5) / scale, (y + 0.5) / scale};
            ++ink.count;
            if (!strip.contains(p))
                ++ink.outside;
            ink.minY = std::min(ink.minY, p.y);
            ink.maxY = std::max(ink.maxY, p.y);
        }
    return ink;
}

} // namespace

// A label turned a quarter turn in a tall strip: its text is drawn inside the strip, starting at the
// foot (reading upwards) for one turn anticlockwise and at the head for three.
TEST(QuarterTurn, TurnedLabelDrawsInsideItsTallStrip)
{
    uitest::pinFonts();
    const Rect strip{8, 10, 20, 180};
    struct Case {
        int turns;
        bool startsAtFoot;
    };
    for (Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.turns);
        auto window = std::make_shared<Window>(Rect{0, 0, 120, 200});
        window->setBackgroundColor(Color::blackColor());
        auto label = window->addSubview(std::make_shared<Label>());
        label->setQuarterTurns(c.turns);
        label->setFrame(strip);
        EXPECT_EQ(label->bounds().size, (Size{180, 20}));
        label->setFont(Font::fontWithName("Ardane-Bold", 14));
        label->setTextColor(Color::whiteColor());
        label->setText("GARDERMOEN");
        window->makeKeyAndVisible();

        Ink ink = brightPixels(*Renderer::render(*window), strip);
        EXPECT_GT(ink.count, 50);
        EXPECT_EQ(ink.outside, 0);
        EXPECT_GT(ink.maxY - ink.minY, 40) << "the text runs along the strip, not across it";
        // Left-aligned text hugs the end it begins at and leaves the other end empty.
        const double begin = c.startsAtFoot ? strip.maxY() - ink.maxY : ink.minY - strip.minY();
        const double end = c.startsAtFoot ? ink.minY - strip.minY() : strip.maxY() - ink.maxY;
        EXPECT_LT(begin, 6);
        EXPECT_GT(end, 40);
    }
}

// A 10x10 view at the turned view's bounds origin lands in a different corner of the frame for
// each turn; hit testing, point and rect conversion agree with the drawing.
TEST(QuarterTurn, HitTestAndConversionFollowTheTurn)
{
    struct Case {
        int turns;
        Size boundsSize;
        Rect cornerInWindow;
    };
    const Case cases[] = {
        {0, {40, 100}, {10, 20, 10, 10}},
        {1, {100, 40}, {10, 110, 10, 10}},
        {2, {40, 100}, {40, 110, 10, 10}},
        {3, {100, 40}, {40, 20, 10, 10}},
        {5, {100, 40}, {10, 110, 10, 10}},
        {-1, {100, 40}, {40, 20, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        auto window = std::make_shared<Window>(Rect{0, 0, 200, 200});
        auto turned = window->addSubview(std::make_shared<View>(Rect{10, 20, 40, 100}));
        turned->setQuarterTurns(c.turns);
        EXPECT_EQ(turned->frame(), (Rect{10, 20, 40, 100})) << "the frame stays the box on screen";
        EXPECT_EQ(turned->bounds().size, c.boundsSize);
        auto corner = turned->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
        window->makeKeyAndVisible();

        Point centre = c.cornerInWindow.center();
        EXPECT_EQ(window->hitTest(centre), corner.get());
        EXPECT_EQ(window->hitTest({30, 70}), turned.get()) << "the middle of the strip";
        EXPECT_EQ(window->hitTest({55, 70}), window.get()) << "beside the strip";
        EXPECT_EQ(corner->convertPoint({5, 5}, nullptr), centre);
        EXPECT_EQ(corner->convertPointFromWindow(centre), (Point{5, 5}));
        EXPECT_EQ(corner->convertRect(corner->bounds(), nullptr), c.cornerInWindow);
        EXPECT_EQ(window->convertRect(c.cornerInWindow, corner.get()), corner->bounds());
    }
}

TEST(QuarterTurn, SizeChangesKeepTheSwap)
{
    auto turned = std::make_shared<View>(Rect{0, 0, 20, 300});
    auto filler = turned->addSubview(std::make_shared<View>(Rect{0, 0, 20, 300}));
    filler->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    turned->setQuarterTurns(1);
    EXPECT_EQ(turned->bounds().size, (Size{300, 20}));
    EXPECT_EQ(filler->frame().size, (Size{300, 20})) << "subviews follow the turned bounds";
    turned->setBounds({0, 0, 200, 30});
    EXPECT_EQ(turned->frame(), (Rect{-5, 50, 30, 200})) << "bounds are set turned, about the centre";
    turned->setQuarterTurns(0);
    EXPECT_EQ(turned->bounds().size, (Size{30, 200}));
}

// A button in a turned strip takes a tap at its turned place on screen.
TEST(QuarterTurn, TapOnTurnedButtonReachesIt)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 400});
    auto strip = window->addSubview(std::make_shared<View>(Rect{8, 0, 40, 390}));
    strip->setQuarterTurns(1);
    auto button = strip->addSubview(std::make_shared<Button>(Rect{0, 0, 100, 40}));
    int taps = 0;
    button->addTarget(nullptr, [&](Control&) { ++taps; }, ControlEventTouchUpInside);
    window->makeKeyAndVisible();
    TestDriver driver(window);
    EXPECT_TRUE(driver.tap(*button));
    EXPECT_TRUE(driver.tap(Point{28, 340}));
    driver.tap(Point{28, 100}); // the strip's far end holds no button
    EXPECT_EQ(taps, 2);
}
