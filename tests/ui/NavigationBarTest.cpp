// The navigation bar: its class and height chosen per controller, the top screen's entries placed
// from each edge (fixed spaces, negative ones pulling toward the edge), entries following the top
// screen through pushes and pops, its background picture, and touches switched off.

#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Keeps the width it is offered and asks for 60 points of height, which differs from the plain
// bar's 44, so a test can tell whose answer was used.
class TallBar : public NavigationBar {
public:
    Size sizeThatFits(Size size) const override { return {size.width, 60}; }
};

// The origin is left at zero, so any other position seen later was set by the bar. The default
// height of 30 leaves (44 - 30) / 2 = 7 points above it in a plain bar.
std::shared_ptr<View> box(double width, double height = 30)
{
    return std::make_shared<View>(Rect{0, 0, width, height});
}

// Members are built in the order they stand and destroyed in reverse, so the clock exists before
// the window and outlives it.
struct NavigationBarTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});

    // The forced layout makes frames readable as soon as this returns, without waiting for a later
    // layout pass. Calling it again replaces the window's root, which the loops over cases rely
    // on.
    void show(const std::shared_ptr<NavigationController>& navigation)
    {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
};

TEST_F(NavigationBarTest, TheControllersBarClassDecidesTheBarHeightAndWhereTheScreenStarts)
{
    // An empty factory stands for the plain bar. The screen gets what the bar leaves: 568 - 44 =
    // 524 points, or 568 - 60 = 508.
    struct Case {
        const char* what;
        NavigationController::BarFactory factory;
        double height;
    };
    for (const Case& c : {Case{"plain bar", {}, 44}, Case{"own bar class", [] { return std::make_shared<TallBar>(); }, 60}}) {
        auto root = std::make_shared<ViewController>();
        auto navigation = std::make_shared<NavigationController>(root, c.factory);
        show(navigation);
        NavigationBar* bar = navigation->navigationBar();
        EXPECT_EQ(bar->frame(), (Rect{0, 0, 320, c.height})) << c.what;
        EXPECT_EQ(root->view()->frame(), (Rect{0, c.height, 320, 568 - c.height})) << c.what;
        // Compares two truths, so it fails both when a given factory is ignored and when a TallBar
        // turns up without one.
        EXPECT_EQ(c.factory != nullptr, dynamic_cast<TallBar*>(bar) != nullptr) << c.what;
    }
}

// An entry of a case: a view of that width, or a fixed space.
struct Entry {
    double width;
    bool space = false;
};
// Short so that spaces stand out in the table below; a bare {40} there is a view 40 points wide.
Entry S(double width)
{
    return {width, true};
}

TEST_F(NavigationBarTest, EntriesArePlacedFromEachEdgeAndFixedSpacesMoveThem)
{
    // Bar 320 wide, 44 high; edge margin 16, 8 between two views.
    struct Case {
        const char* what;
        std::vector<Entry> left, right;
        std::vector<double> xs; // of the views, left side first
    };
    // A space takes the place of the 8-point gap and is not added to it: 16 + 40 + 10 = 66 for the
    // second view, where plain neighbours give 16 + 40 + 8 = 64. At the edge it adds to the
    // margin: 16 - 14 = 2, 16 - 20 = -4, 16 + 1 = 17. The right side mirrors this, so a 50-point
    // view there starts at 320 - 2 - 50 = 268.
    for (const Case& c : {
             Case{"one view each side", {{40}}, {{50}}, {16, 320 - 16 - 50}},
             Case{"two views apart", {{40}, {30}}, {}, {16, 64}},
             Case{"negative space pulls to the edge", {S(-14), {40}}, {S(-14), {50}}, {2, 320 - 2 - 50}},
             Case{"negative space beyond the margin", {S(-20), {40}}, {}, {-4}},
             Case{"positive space between views", {{40}, S(10), {30}}, {}, {16, 66}},
             Case{"one point spacer", {S(1), {40}}, {}, {17}},
         }) {
        auto root = std::make_shared<ViewController>();
        auto navigation = std::make_shared<NavigationController>(root);
        show(navigation);
        std::vector<std::shared_ptr<View>> views;
        // Turns table entries into bar items and notes each view in the shared list. Spaces leave
        // no view behind, so the list lines up with the expected positions.
        auto items = [&](const std::vector<Entry>& entries) {
            std::vector<BarButtonItem> made;
            for (const Entry& e : entries) {
                if (e.space) {
                    made.push_back(BarButtonItem::fixedSpace(e.width));
                } else {
                    views.push_back(box(e.width));
                    made.push_back(BarButtonItem::withCustomView(views.back()));
                }
            }
            return made;
        };
        root->navigationItem().setLeftBarButtonItems(items(c.left));
        // The right side must be built after the left, because the expected positions list the
        // left views first.
        root->navigationItem().setRightBarButtonItems(items(c.right));
        window->layoutIfNeeded();
        // Stops the test on a mismatch, since the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(views.size(), c.xs.size()) << c.what;
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i]->superview(), navigation->navigationBar()) << c.what;
            EXPECT_DOUBLE_EQ(views[i]->frame().x(), c.xs[i]) << c.what << " view " << i;
            EXPECT_DOUBLE_EQ(views[i]->frame().y(), 7) << c.what << " centred in the bar";
        }
    }
}

TEST_F(NavigationBarTest, EntriesFollowTheTopScreenAndTheBarsWidth)
{
    auto first = std::make_shared<ViewController>();
    auto second = std::make_shared<ViewController>();
    auto firstView = box(40), secondView = box(60), tall = box(30, 80);
    // Entries are given before the navigation controller exists, so the bar has to pick them up
    // from the screen when it is shown.
    first->navigationItem().setRightBarButtonItems({BarButtonItem::withCustomView(firstView)});
    second->navigationItem().setLeftBarButtonItems({BarButtonItem::withCustomView(secondView)});
    auto navigation = std::make_shared<NavigationController>(first);
    show(navigation);
    NavigationBar* bar = navigation->navigationBar();
    EXPECT_EQ(firstView->superview(), bar);

    // Without animation the bar's content has changed by the time the call returns, so no clock
    // step is needed before the checks.
    navigation->pushViewController(second, false);
    EXPECT_EQ(secondView->superview(), bar);
    EXPECT_EQ(firstView->superview(), nullptr) << "the screen below shows nothing in the bar";
    // Items set while on top show at once; a view taller than the bar is cut to its height.
    second->navigationItem().setRightBarButtonItems({BarButtonItem::withCustomView(tall)});
    // The view asked for 80 points of height and gets 44 from y 0; its width stays 30, which puts
    // its left edge at 320 - 16 - 30 = 274.
    EXPECT_EQ(tall->frame(), (Rect{320 - 16 - 30, 0, 30, 44}));

    // Both entries of the popped screen must leave the bar, including the one added after the
    // push.
    navigation->popViewController(false);
    EXPECT_EQ(firstView->superview(), bar);
    EXPECT_EQ(secondView->superview(), nullptr);
    EXPECT_EQ(tall->superview(), nullptr);

    // A wider bar keeps a right entry at the right edge.
    window->setFrame({0, 0, 568, 320});
    window->layoutIfNeeded();
    // The edge is measured from the new width: 568 - 16 - 40 = 512, where the 320-point bar gave
    // 264.
    EXPECT_EQ(firstView->frame().x(), 568 - 16 - 40);
}

TEST_F(NavigationBarTest, TheBackgroundPictureCoversTheBar)
{
    auto root = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    show(navigation);
    // Only 2 x 2 points, so red at (300, 40) can come only from stretching it and not from drawing
    // it once at the origin.
    auto red = Image::drawn({2, 2}, 1, [](GraphicsContext& context) {
        context.setFillColor(Color::redColor());
        context.fillRect({0, 0, 2, 2});
    });
    NavigationBar* bar = navigation->navigationBar();
    // The picture from before is the control: it shows that the sampled point was not red already.
    auto before = Renderer::render(*bar, 1);
    navigation->navigationBar()->setBackgroundImage(red);
    auto after = Renderer::render(*bar, 1);
    // Reads the raw 32-bit word, four bytes per pixel, with alpha in the top byte; opaque red is
    // therefore 0xffff0000.
    auto pixel = [](const Image& image, int x, int y) {
        auto* data = cairo_image_surface_get_data(image.surface());
        int stride = cairo_image_surface_get_stride(image.surface());
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    };
    EXPECT_NE(pixel(*before, 300, 40), 0xffff0000u);
    EXPECT_EQ(pixel(*after, 300, 40), 0xffff0000u) << "stretched over the whole bar";
    EXPECT_EQ(pixel(*after, 0, 0), 0xffff0000u);
}

TEST_F(NavigationBarTest, ABarThatTakesNoTouchesLetsItsButtonsBe)
{
    auto root = std::make_shared<ViewController>();
    auto button = std::make_shared<Button>(Rect{0, 0, 60, 30});
    int taps = 0;
    button->addTarget(this, [&](Control&) { ++taps; }, ControlEventTouchUpInside);
    root->navigationItem().setLeftBarButtonItems({BarButtonItem::withCustomView(button)});
    auto navigation = std::make_shared<NavigationController>(root);
    show(navigation);
    TestDriver driver(window);

    // A first tap that counts proves the button can be reached, so the unchanged count after the
    // bar is switched off is down to the bar alone.
    EXPECT_TRUE(driver.tap(*button));
    EXPECT_EQ(taps, 1);
    navigation->navigationBar()->setUserInteractionEnabled(false);
    driver.tap(*button);
    EXPECT_EQ(taps, 1);
    navigation->navigationBar()->setUserInteractionEnabled(true);
    // The button itself was never changed, so switching the bar back on is enough for the next tap
    // to count.
    driver.tap(*button);
    EXPECT_EQ(taps, 2);
}

} // namespace
