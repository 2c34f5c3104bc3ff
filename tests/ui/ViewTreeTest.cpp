/*
 * Checks the view tree of the ui library through its public calls: ownership and order of
 * subviews, hit testing, resizing, coordinate conversion, hooks, touches, damage and background
 * drawing. The tests build small trees with numbers that can be worked out by hand, change them,
 * then read the result back from the views. Where order matters, a subclass logs its callbacks as
 * strings and the whole log is compared. Damage is held for all views together, so the damage test
 * empties it before its first case and again after each change. The last test compares rendered
 * pixels instead of numbers.
 */
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace ui;

namespace {

// Records the hooks a view gets, in order.
class HookView : public View {
public:
    using View::View;
    // The text is chosen from what superview() and window() return inside the hook, so the log
    // also shows that the pointers were already updated when the hook ran.
    std::vector<std::string> calls;
    int layouts = 0;
    void didMoveToSuperview() override { calls.push_back(superview() ? "superview" : "no superview"); }
    void didMoveToWindow() override { calls.push_back(window() ? "window" : "no window"); }
    void layoutSubviews() override { ++layouts; }
};

// Answers touches in a circle inscribed in its bounds, as a round button would.
class RoundView : public View {
public:
    using View::View;
    bool pointInside(Point p) const override
    {
        // The radius is half the width, so the circle is inscribed only in a square view. For
        // bounds of 100 by 100 the centre is (50, 50) and r * r is 2500: (30, 50) gives 400 and is
        // inside, (5, 5) gives 45 * 45 * 2 = 4050 and is outside.
        double dx = p.x - bounds().midX(), dy = p.y - bounds().midY(), r = bounds().width() / 2;
        return dx * dx + dy * dy <= r * r;
    }
};

} // namespace

// The list of subviews runs from back to front, and each step below starts from the order the step
// before it left.
TEST(ViewTree, ParentOwnsChildrenAndKeepsTheirOrder)
{
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Only a weak pointer is kept, which leaves the parent as the sole owner; the check for expiry
    // further down depends on that.
    std::weak_ptr<View> a = parent->addSubview(std::make_shared<View>());
    auto b = parent->addSubview(std::make_shared<View>());
    auto c = std::make_shared<View>();
    // The new view goes directly before the named sibling, so the order is now c, a, b.
    parent->insertSubviewBelow(c, a.lock().get());
    ASSERT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(parent->subviews()[0], c);
    EXPECT_EQ(parent->subviews()[2], b);

    // To the front means the end of the list: a, b, c. Sending b to the back then gives b, a, c.
    parent->bringSubviewToFront(c.get());
    parent->sendSubviewToBack(b.get());
    EXPECT_EQ(parent->subviews().front(), b);
    EXPECT_EQ(parent->subviews().back(), c);

    // Moving a child to another parent takes it from the first.
    auto other = std::make_shared<View>();
    other->addSubview(b);
    EXPECT_EQ(b->superview(), other.get());
    EXPECT_EQ(parent->subviews().size(), 2u);

    // A removed child that nobody else holds is freed.
    EXPECT_FALSE(a.expired());
    // The temporary from lock() keeps the view alive during its own removal and lets go at the end
    // of the statement, so the next line can expect it to be gone.
    a.lock()->removeFromSuperview();
    EXPECT_TRUE(a.expired());

    // A child held elsewhere outlives its parent and forgets it.
    parent.reset();
    // The child's link to its superview does not own it, so it has to be cleared when the parent
    // goes; otherwise this would read a dangling pointer.
    EXPECT_EQ(c->superview(), nullptr);

    // No cycles: a view cannot become its own descendant.
    b->addSubview(other);
    // By now b is a subview of other, so the call above would close a loop. It is refused and
    // leaves other without a superview.
    EXPECT_EQ(other->superview(), nullptr);
}

// Two views share tag 7: one lies deeper in the first branch, the other is a later child of the
// root itself. A search level by level would find the later one first, so the result tells the two
// orders apart.
TEST(ViewTree, ViewWithTagSearchesDepthFirst)
{
    auto root = std::make_shared<View>();
    auto branch = root->addSubview(std::make_shared<View>());
    auto deep = branch->addSubview(std::make_shared<View>());
    auto later = root->addSubview(std::make_shared<View>());
    deep->setTag(7);
    later->setTag(7);
    branch->setTag(3);
    EXPECT_EQ(root->viewWithTag(7), deep.get());
    EXPECT_EQ(root->viewWithTag(3), branch.get());
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewTree, HitTestingHonoursPointInsideVisibilityAndInteraction)
{
    auto root = std::make_shared<View>(Rect{0, 0, 200, 200});
    auto round = root->addSubview(std::make_shared<RoundView>(Rect{0, 0, 100, 100}));
    auto inner = round->addSubview(std::make_shared<View>(Rect{40, 40, 20, 20}));
    auto cover = root->addSubview(std::make_shared<View>(Rect{100, 100, 50, 50}));

    // The deepest view under the point wins: (50, 50) lies in the inner view's 40 to 60 square,
    // while (30, 50) misses it but is within the circle.
    EXPECT_EQ(root->hitTest({50, 50}), inner.get());
    EXPECT_EQ(root->hitTest({30, 50}), round.get());
    EXPECT_EQ(root->hitTest({5, 5}), root.get()) << "the round view's corner is not inside it";
    EXPECT_EQ(root->hitTest({120, 120}), cover.get());

    // The changes from here on add up. Hiding the cover uncovers the root at the same point, and
    // turning off interaction on the round view takes its inner child out of the search as well.
    cover->setHidden(true);
    EXPECT_EQ(root->hitTest({120, 120}), root.get());
    round->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({50, 50}), root.get());
    // A fully transparent root fails before its children are looked at, so nothing is hit at all.
    root->setAlpha(0);
    EXPECT_EQ(root->hitTest({50, 50}), nullptr);
    EXPECT_EQ(std::make_shared<View>(Rect{0, 0, 10, 10})->hitTest({10, 5}), nullptr) << "right edge is outside";
}

// The parent grows by 100 in width and 50 in height, and the mask decides which part of the
// child's layout takes the growth. A flexible width goes from 30 to 130, a flexible height from 40
// to 90, a flexible left margin moves x from 10 to 110, and a flexible top margin moves y from 20
// to 70. With both side margins flexible, the left one gets 10/70 of the 100, about 14.29, and x
// becomes about 24.29.
TEST(ViewTree, AutoresizingFollowsTheSuperviewSize)
{
    struct Case {
        unsigned mask;
        Rect expected; // child {10, 20, 30, 40} in a 100x100 parent that grows to 200x150
    };
    const Case cases[] = {
        {AutoresizingNone, {10, 20, 30, 40}},
        {AutoresizingFlexibleWidth, {10, 20, 130, 40}},
        {AutoresizingFlexibleHeight, {10, 20, 30, 90}},
        {AutoresizingFlexibleLeftMargin, {110, 20, 30, 40}},
        {AutoresizingFlexibleTopMargin | AutoresizingFlexibleLeftMargin, {110, 70, 30, 40}},
        {AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, {10, 20, 130, 90}},
        // Flexible left and right margins share the growth by their lengths (10 : 60).
        {AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin, {10 + 100.0 * 10 / 70, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        // Each case needs a new pair of views, since a resize changes the child's frame for good.
        auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
        auto child = parent->addSubview(std::make_shared<View>(Rect{10, 20, 30, 40}));
        child->setAutoresizingMask(c.mask);
        parent->setFrame({0, 0, 200, 150});
        EXPECT_EQ(child->frame(), c.expected) << "mask " << c.mask;
    }

    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto child = parent->addSubview(std::make_shared<View>(Rect{10, 20, 30, 40}));
    child->setAutoresizingMask(AutoresizingFlexibleWidth);
    // The switch on the parent overrides the child's mask, so the width stays 30 even though it is
    // flexible.
    parent->setAutoresizesSubviews(false);
    parent->setFrame({0, 0, 200, 200});
    EXPECT_EQ(child->frame().width(), 30);
}

// A subview's point reaches its superview by adding the frame's origin and taking off the
// superview's bounds origin. The row therefore stands at 100 + 300 - 250 = 150 in the window, and
// its point (5, 5) at (5, 155).
TEST(ViewTree, ConvertsBetweenViewsIncludingScrolledBounds)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto scroller = window->addSubview(std::make_shared<View>(Rect{0, 100, 320, 400}));
    scroller->setBounds({0, 250, 320, 400}); // scrolled down by 250
    auto row = scroller->addSubview(std::make_shared<View>(Rect{0, 300, 320, 44}));
    auto badge = window->addSubview(std::make_shared<View>(Rect{200, 10, 20, 20}));
    window->makeKeyAndVisible();

    // A null view stands for the window's coordinates.
    EXPECT_EQ(row->convertPoint({5, 5}, nullptr), (Point{5, 155}));
    EXPECT_EQ(row->convertPointFromWindow({5, 155}), (Point{5, 5}));
    // The way between branches goes through the window: (5, 155) less the badge's origin (200, 10)
    // is (-195, 145).
    EXPECT_EQ(row->convertPoint({5, 5}, badge.get()), (Point{-195, 145}));
    EXPECT_EQ(badge->convertPointFrom({5, 5}, row.get()), (Point{-195, 145}));
    // The scroller's own coordinates already include its scrolling, so the row's frame comes back
    // unchanged.
    EXPECT_EQ(row->convertRect({0, 0, 320, 44}, scroller.get()), (Rect{0, 300, 320, 44}));
    // Hit testing has to apply the same offset: y 160 becomes 160 - 100 + 250 = 310 in the
    // scroller, within the row's 300 to 344.
    EXPECT_EQ(window->hitTest({10, 160}), row.get());
}

TEST(ViewTree, HooksAndLayout)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto view = container->addSubview(std::make_shared<HookView>(Rect{0, 0, 10, 10}));
    // The container is in no window yet, so the window hook must stay silent.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"superview"}));

    // Only the container is added, yet its child hears of the new window; its superview has not
    // changed, so that hook is not called again.
    window->addSubview(container);
    view->removeFromSuperview();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"superview", "window", "no superview", "no window"}));

    container->addSubview(view);
    // The second pass finds nothing marked for layout, which keeps the count at 1.
    window->layoutIfNeeded();
    window->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    // The new size asks for a layout. One pass serves both frame changes, so the count goes from 1
    // to 2.
    view->setFrame({0, 0, 20, 20});
    view->setFrame({5, 5, 20, 20}); // a move alone needs no layout
    window->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
}

TEST(ViewTree, TouchesGoToTheHitViewAndUpTheResponderChain)
{
    struct Catcher : View {
        using View::View;
        std::vector<std::string> seen;
        Point lastLocation;
        void touchesBegan(const TouchSet& t, const Event&) override { record("began", t); }
        void touchesMoved(const TouchSet& t, const Event&) override { record("moved", t); }
        void touchesEnded(const TouchSet& t, const Event&) override { record("ended", t); }
        void touchesCancelled(const TouchSet& t, const Event&) override { record("cancelled", t); }
        void record(const char* what, const TouchSet& t)
        {
            // The sets here hold a single touch, so the front one is the touch. Its place is asked
            // for in the catcher's coordinates, although the child may be the view that was hit.
            seen.push_back(what);
            lastLocation = t.front()->locationInView(this);
        }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto catcher = window->addSubview(std::make_shared<Catcher>(Rect{100, 100, 100, 100}));
    catcher->addSubview(std::make_shared<View>(Rect{0, 0, 50, 50})); // a plain child passes touches up
    window->makeKeyAndVisible();

    // In the catcher this is (10, 10), within the plain child, so the catcher hears of it only
    // through the responder chain.
    auto touch = window->beginTouch({110, 110});
    ASSERT_TRUE(touch);
    window->moveTouch(touch, {130, 140});
    window->endTouch(touch, {130, 140});
    EXPECT_EQ(catcher->seen, (std::vector<std::string>{"began", "moved", "ended"}));
    // The window point (130, 140) less the catcher's origin (100, 100).
    EXPECT_EQ(catcher->lastLocation, (Point{30, 40}));

    // A hook that claims the touch cancels it for the view.
    catcher->seen.clear();
    // The hook lets the beginning through and claims the first move. The view then gets a cancel
    // in place of that move, and no end later, so a view must treat a cancel as the last word on a
    // touch.
    window->setTouchHook([](Touch& t, const Event&) { return t.phase() == TouchPhase::Moved; });
    touch = window->beginTouch({110, 110});
    window->moveTouch(touch, {150, 110});
    window->endTouch(touch, {150, 110});
    EXPECT_EQ(catcher->seen, (std::vector<std::string>{"began", "cancelled"}));
}

// A window front end redraws the damage: the area a change may alter, before and after it, and
// nothing for a change that cannot show.
TEST(ViewTree, ChangesDamageWhatTheyMayAlterInTheWindow)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto panel = window->addSubview(std::make_shared<View>(Rect{100, 100, 100, 100}));
    auto box = panel->addSubview(std::make_shared<View>(Rect{10, 10, 20, 20}));
    auto hidden = window->addSubview(std::make_shared<View>(Rect{0, 0, 50, 50}));
    hidden->setHidden(true);
    auto insideHidden = hidden->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    auto clipping = window->addSubview(std::make_shared<View>(Rect{0, 300, 100, 100}));
    clipping->setClipsToBounds(true);
    auto halfOut = clipping->addSubview(std::make_shared<View>(Rect{80, 10, 40, 10}));
    auto picture = window->addSubview(std::make_shared<ImageView>(Rect{200, 300, 20, 20}));
    picture->setContentMode(ContentMode::Center);
    auto detached = std::make_shared<View>(Rect{0, 0, 10, 10});
    // Building the tree has left damage of its own; taking it here lets the first case see only
    // its own change.
    View::takeDamage();

    // The cases run in this order on the same views, and later ones rely on earlier ones. The box
    // starts at 100 + 10 = 110 and moves to 220, so its damage spans 110 to 240, a width of 130.
    // The panel then reaches from 100 to 240 because of it. Showing the box again with a shadow
    // adds 3 at the left and right and 6 above.
    const struct {
        const char* change;
        std::function<void()> make;
        // In window coordinates; an empty rectangle means no damage. The clipped view spans 80 to
        // 120 but is cut at 100, leaving a width of 20. The 40 by 40 picture is centred on (210,
        // 310), so it starts at (190, 290), outside its view's frame.
        Rect damage;
    } cases[] = {
        {"new content", [&] { box->setNeedsDisplay(); }, {110, 110, 20, 20}},
        {"moved: where it was and where it goes", [&] { box->setFrame({120, 10, 20, 20}); }, {110, 110, 130, 20}},
        {"the same frame again", [&] { box->setFrame({120, 10, 20, 20}); }, {}},
        {"a parent with a child outside it", [&] { panel->setNeedsDisplay(); }, {100, 100, 140, 100}},
        {"hidden: where it was", [&] { box->setHidden(true); }, {220, 110, 20, 20}},
        {"under a hidden view", [&] { insideHidden->setBackgroundColor(Color::hex(0xff0000)); }, {}},
        {"in no window", [&] { detached->setNeedsDisplay(); }, {}},
        {"cut by a clipping superview", [&] { halfOut->setNeedsDisplay(); }, {80, 310, 20, 10}},
        {"a shadow", [&] { box->setHidden(false); box->setShadowOpacity(0.5); }, {217, 104, 26, 26}},
        {"a picture larger than its view",
         [&] { picture->setImage(Image::drawn({40, 40}, 1, [](GraphicsContext&) {})); }, {190, 290, 40, 40}},
        {"the picture it replaced", [&] { picture->setImage(nullptr); }, {190, 290, 40, 40}},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(View::takeDamage(), c.damage) << c.change;
    }
}

// A background is filled only around the opaque subviews that paint over it; every pixel stays
// what it was when the background was filled whole (drawn here by a plain view beneath instead).
TEST(ViewTree, ABackgroundUnderOpaqueSubviewsDrawsTheSamePicture)
{
    // Builds the same tree twice over, with the colour either on a separate view behind the parent
    // or on the parent itself. The first has no subviews to leave out, so it shows the background
    // filled whole.
    auto picture = [](bool backgroundBeneath, double scale) {
        auto root = std::make_shared<View>(Rect{0, 0, 130, 100});
        root->setBackgroundColor(Color::whiteColor());
        const Rect box{6, 4, 100, 80};
        // Added in both variants and before the parent, so that it is drawn behind it and the
        // trees differ in little else.
        auto beneath = root->addSubview(std::make_shared<View>(box));
        auto parent = root->addSubview(std::make_shared<View>(box));
        (backgroundBeneath ? beneath : parent)->setBackgroundColor(Color(0.8, 0.1, 0.1));
        // The half point moves children off whole pixels. One at y 10.5 is drawn at 10.5 - 7.5 + 4
        // = 7 in the root, while one at y 20 lands at 16.5.
        parent->setBounds({0, 7.5, 100, 80}); // scrolled
        auto add = [&](Rect frame, Color color) {
            auto child = parent->addSubview(std::make_shared<View>(frame));
            child->setBackgroundColor(color);
            return child;
        };
        const Color opaque(0.1, 0.3, 0.9);
        // A left edge at 6 + 10.25 = 16.25 covers only part of a pixel at scales 1, 1.5 and 2, so
        // the background must still show through along it.
        add({10.25, 10.5, 40.5, 20.25}, opaque);
        add({30, 20, 30, 30}, Color(0.1, 0.8, 0.2));    // overlapping the one before
        add({0, 55, 40, 20}, Color(0, 0, 0, 0.5));       // see-through
        add({50, 55, 30, 20}, opaque)->setCornerRadius(6); // corners left open
        add({70, 12, 20, 20}, opaque)->setAlpha(0.5);
        add({0, 0, 100, 80}, opaque)->setHidden(true);
        add({90, 70, 30, 30}, opaque); // reaching out of the parent
        // On whole pixels but for a rounding error, with a subview (drawing nothing) that brings
        // its own background through the same path.
        auto nearlyWhole = add({20 + 1e-10, 42 - 1e-10, 30, 10}, opaque);
        if (!backgroundBeneath)
            nearlyWhole->addSubview(std::make_shared<View>(Rect{2, 2, 4, 4}));
        return Renderer::render(*root, scale);
    };
    // The scale decides which edges fall on whole pixels, so each one tries other cuts of the same
    // layout.
    for (double scale : {1.0, 1.5, 2.0}) {
        auto whole = picture(true, scale), around = picture(false, scale);
        cairo_surface_t* a = whole->surface();
        cairo_surface_t* b = around->surface();
        // Cairo asks for a flush before the pixels are read directly, as drawing may still be
        // pending.
        cairo_surface_flush(a);
        cairo_surface_flush(b);
        const int height = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
        ASSERT_EQ(height, cairo_image_surface_get_height(b));
        // Counts rows, not pixels: a row with one differing byte counts once.
        int differing = 0;
        for (int y = 0; y < height; ++y)
            differing += std::memcmp(cairo_image_surface_get_data(a) + y * stride,
                                     cairo_image_surface_get_data(b) + y * stride, std::size_t(stride)) != 0;
        EXPECT_EQ(differing, 0) << "rows differing at scale " << scale;
    }
}
