// The mouse wheel: a desktop window's wheel notches go to the view under the mouse, or the nearest
// of its ancestors that takes wheel steps, in that view's coordinates. Scroll views move under it.

#include "UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollWheelHandler.h"
#include "platform/ui/SdlWindowHost.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Notes an offer before answering it, so a view that declines still shows that it was asked. The
// answer is fixed at construction, which lets a test place a declining view inside an accepting
// one.
class WheelLog : public View, public ScrollWheelHandler {
public:
    WheelLog(Rect frame, bool takes) : View(frame), m_takes(takes) {}
    bool scrollWheel(Point location, double steps) override
    {
        // The casts drop fractions, so an entry compares as plain text: 20,20 with two steps reads
        // "20,20 2".
        heard.push_back(std::to_string(int(location.x)) + "," + std::to_string(int(location.y)) + " "
                        + std::to_string(int(steps)));
        return m_takes;
    }
    std::vector<std::string> heard;

private:
    bool m_takes;
};

// Thirty rows of 44 points, and where the table was each time a drag (or a wheel move) ended.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::vector<double> dragEnds;
    // With rows 44 points high the content is 30 * 44 = 1320 points, far taller than the 300 point
    // table, so there is room to scroll.
    int numberOfRowsInSection(TableView&, int) override { return 30; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText("Row " + std::to_string(ip.row));
        return cell;
    }
    // Keeps the offset at the moment the drag ends, so the list gives both how many drags were
    // reported and where each one stopped.
    void scrollViewDidEndDragging(ScrollView& scroll, bool) override { dragEnds.push_back(scroll.contentOffset().y); }
};

// Queues one wheel event at a place in desktop pixels. SDL copies the event, and no view hears of
// it until the host pumps. Positive notches turn away from the user, negative ones toward the
// user.
void pushWheel(int x, int y, int notches)
{
    // Zeroing the event also leaves its direction at SDL_MOUSEWHEEL_NORMAL, so the sign of the
    // notches counts as given.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = notches;
    wheel.wheel.mouseX = x;
    wheel.wheel.mouseY = y;
    SDL_PushEvent(&wheel);
}

std::shared_ptr<ScrollView> scroller(Rect frame, Size content)
{
    auto scroll = std::make_shared<ScrollView>(frame);
    scroll->setContentSize(content);
    return scroll;
}

} // namespace

TEST(ScrollWheel, TheNearestViewThatTakesStepsGetsThem)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto outer = window->addSubview(std::make_shared<WheelLog>(Rect{0, 100, 320, 300}, true));
    auto inner = outer->addSubview(std::make_shared<WheelLog>(Rect{10, 10, 100, 100}, false));
    auto plain = inner->addSubview(std::make_shared<View>(Rect{0, 0, 50, 50}));
    window->makeKeyAndVisible();

    // The point lies in all three nested views. Taking off outer's origin gives 30,130 - 0,100 =
    // 30,30, and taking off inner's gives 20,20. The plain view on top is no wheel handler, so the
    // search climbs from it to inner and, once inner declines, to outer.
    EXPECT_TRUE(window->scrollWheel({30, 130}, 2));
    EXPECT_EQ(inner->heard, std::vector<std::string>{"20,20 2"}) << "asked first, declined";
    EXPECT_EQ(outer->heard, std::vector<std::string>{"30,30 2"});
    EXPECT_FALSE(window->scrollWheel({30, 500}, 1)) << "no view takes steps there";
}

// SDL's display-less driver stands in for a desktop, so the event mapping runs for real.
TEST(ScrollWheel, TheDesktopWheelBecomesSteps)
{
    uitest::pinFonts();
    // The driver has to be named before the host opens, because SDL reads it when its video
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto target = window->addSubview(std::make_shared<WheelLog>(Rect{0, 0, 320, 568}, true));
    window->makeKeyAndVisible();
    auto host = SdlWindowHost::open(window, 2);
    ASSERT_TRUE(host);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.mouseX = 200; // desktop pixels: zoom 2
    wheel.wheel.mouseY = 300;
    SDL_PushEvent(&wheel);
    // The queue holds its own copy of the first event, so the same struct can be changed and
    // pushed again. Its y is still 1; the flipped direction alone turns the second step into -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);
    host->pumpOnce();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"100,150 1", "100,150 -1"}));
}

TEST(ScrollWheel, AWheelOverATableScrollsThatTableWithinItsEdges)
{
    uitest::pinFonts();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    Rows rows;
    auto table = window->addSubview(std::make_shared<TableView>(Rect{0, 0, 320, 300}));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    auto below = window->addSubview(scroller({0, 300, 320, 268}, {320, 1000}));
    window->makeKeyAndVisible();
    auto host = SdlWindowHost::open(window, 1);
    ASSERT_TRUE(host);
    // The furthest offset is the content height less the visible height: 1320 - 300 = 1020.
    const double bottom = 30 * 44 - 300;

    pushWheel(100, 100, -1);
    host->pumpOnce();
    EXPECT_EQ(table->contentOffset().y, ScrollView::wheelStep) << "a notch toward the user moves the rows up";
    EXPECT_EQ(below->contentOffset().y, 0) << "only the view under the pointer moves";
    EXPECT_EQ(rows.dragEnds, std::vector<double>{ScrollView::wheelStep}) << "the delegate hears it as a drag";

    // Both events wait for one pump. The first asks for three steps back from an offset of one
    // step, is held at 0 and ends a drag there. The second finds the table already at 0, so the
    // list grows by one entry, not two.
    pushWheel(100, 100, 3);
    pushWheel(100, 100, 1);
    host->pumpOnce();
    EXPECT_EQ(table->contentOffset().y, 0) << "stops at the top";
    EXPECT_EQ(rows.dragEnds.size(), 2u) << "nothing moves at the edge, so no drag";

    pushWheel(100, 100, -100);
    host->pumpOnce();
    EXPECT_EQ(table->contentOffset().y, bottom) << "stops at the last row";
    EXPECT_EQ(rows.dragEnds, (std::vector<double>{ScrollView::wheelStep, 0, bottom}))
        << "at the end, where more rows get loaded";

    // At y 400 the pointer is over the lower view, which covers 300 to 568. The table keeps its
    // offset at the bottom.
    pushWheel(100, 400, -2);
    host->pumpOnce();
    EXPECT_EQ(below->contentOffset().y, 2 * ScrollView::wheelStep);
    EXPECT_EQ(table->contentOffset().y, bottom);
    // The window keeps the table alive after rows is destroyed, so the table must let go of both
    // pointers first.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

// Content that moves only sideways takes the wheel sideways, unless a scroll view around it moves
// up and down; paged content turns a page a notch, telling its delegate when it comes to rest.
TEST(ScrollWheel, SidewaysAndPagedContentTakeTheWheelWhereNothingAroundScrolls)
{
    // A page turn takes time, so the test moves this clock by hand to let each turn finish before
    // reading the offset.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    // The sizes decide who may scroll: page is taller than its frame, strip and pager are three
    // widths wide but no taller than theirs, and fixed has content exactly as large as its frame.
    auto page = window->addSubview(scroller({0, 0, 320, 300}, {320, 900}));
    auto strip = page->addSubview(scroller({0, 100, 320, 100}, {960, 100}));
    auto pager = window->addSubview(scroller({0, 300, 320, 200}, {960, 200}));
    pager->setPagingEnabled(true);
    struct : ScrollViewDelegate {
        int rests = 0;
        void scrollViewDidEndDecelerating(ScrollView&) override { ++rests; }
    } pagerDelegate;
    pager->setDelegate(&pagerDelegate);
    auto fixed = window->addSubview(scroller({0, 500, 320, 68}, {320, 68}));
    window->makeKeyAndVisible();

    // The pointer is over the strip, which could move sideways, but page encloses it and can move
    // down, so page takes the notch.
    EXPECT_TRUE(window->scrollWheel({100, 150}, -1));
    EXPECT_EQ(strip->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(page->contentOffset(), (Point{0, ScrollView::wheelStep})) << "the page around the strip scrolls";

    EXPECT_TRUE(window->scrollWheel({100, 400}, -1));
    clock.advance(1);
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0})) << "a whole page on";
    EXPECT_EQ(pagerDelegate.rests, 1);
    EXPECT_TRUE(window->scrollWheel({100, 400}, -1));
    clock.advance(1);
    // The second turn reached 960 - 320 = 640, the last page. This third notch is still taken, yet
    // nothing moves and so nothing comes to rest: three notches, two rests.
    EXPECT_TRUE(window->scrollWheel({100, 400}, -1)) << "taken at the edge too";
    clock.advance(1);
    EXPECT_EQ(pager->contentOffset(), (Point{640, 0})) << "the last page is the edge";
    EXPECT_EQ(pagerDelegate.rests, 2);
    EXPECT_TRUE(window->scrollWheel({100, 400}, 1));
    clock.advance(1);
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));

    EXPECT_FALSE(window->scrollWheel({100, 530}, -1)) << "content that fits passes the wheel on";
    // The delegate is a local that is destroyed before the pager, so the pager has to forget it
    // here.
    pager->setDelegate(nullptr);
}
