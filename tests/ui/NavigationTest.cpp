/*
 * Drives a navigation controller and a page controller through pushes, pops and swipes, and
 * compares the order of appearance calls and the final view placement. Screens write their calls
 * into one log owned by the fixture, which tests clear before a step they want to see alone. A
 * manual clock moves the transitions: a test starts one, looks at its first state, then advances
 * by the transition's duration and looks at the end. For paging, one object is both data source
 * and delegate and keeps its own record of finished turns.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/PageViewControllerDataSource.h"
#include "platform/ui/PageViewControllerDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Writes each appearance call, prefixed with its name, to a log it holds by reference, so that log
// must outlive the screen. Sharing one log between screens is what makes the order of calls across
// them visible.
class Screen : public ViewController {
public:
    Screen(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void viewWillAppear(bool) override { m_log.push_back(m_name + " will appear"); }
    void viewDidAppear(bool) override { m_log.push_back(m_name + " did appear"); }
    void viewWillDisappear(bool) override { m_log.push_back(m_name + " will disappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(m_name + " did disappear"); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    Log& m_log;
};

// The window is declared last and so destroyed first; screens it still holds can write to the log
// while they are torn down.
struct NavigationTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    Log log;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
};

// Three named pages in a ring, as a banner strip has them.
struct Ring : PageViewControllerDataSource, PageViewControllerDelegate {
    std::vector<std::shared_ptr<Screen>> pages;
    Log finished;
    // Compares by address and gives -1 for a controller that is not one of the pages.
    int indexOf(ViewController& c)
    {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].get() == &c)
                return int(i);
        return -1;
    }
    std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController&, ViewController& c) override
    {
        // The page count is added before 1 is taken off, so the first page does not go below zero
        // in unsigned arithmetic: with three pages, (0 + 3 - 1) % 3 = 2, the last one.
        return pages[(indexOf(c) + pages.size() - 1) % pages.size()];
    }
    std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController&, ViewController& c) override
    {
        // Wraps at the other end: from the last of three pages, (2 + 1) % 3 = 0.
        return pages[(indexOf(c) + 1) % pages.size()];
    }
    void didFinishAnimating(PageViewController& p, bool, const std::vector<std::shared_ptr<ViewController>>& previous,
                            bool completed) override
    {
        // The casts hold because only Screen objects are put in the ring. A finished turn is noted
        // as "a -> b", from the previous page to the one now shown; one that fell back is noted as
        // "b stays".
        auto& now = static_cast<Screen&>(*p.viewControllers().front()).name();
        finished.push_back(completed ? static_cast<Screen&>(*previous.front()).name() + " -> " + now : now + " stays");
    }
};

} // namespace

TEST_F(NavigationTest, PushAndPopSlideScreensWithTheirAppearanceCalls)
{
    auto home = std::make_shared<Screen>("home", log);
    auto navigation = std::make_shared<NavigationController>(home);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    EXPECT_EQ(home->view()->frame(), window->bounds()) << "the hidden bar leaves the whole screen";
    // Drops the calls from the window's first showing, so the comparison below sees the push
    // alone.
    log.clear();

    auto detail = std::make_shared<Screen>("detail", log);
    navigation->pushViewController(detail, true);
    EXPECT_EQ(navigation->topViewController(), detail.get());
    EXPECT_EQ(detail->navigationController(), navigation.get());
    // The clock has not moved yet, so this is the slide's starting position, one window width to
    // the right.
    EXPECT_EQ(detail->view()->frame().x(), 320) << "comes in from the right";
    clock.advance(NavigationController::transitionDuration);
    EXPECT_EQ(detail->view()->frame(), window->bounds());
    EXPECT_EQ(home->view()->superview(), nullptr);
    // Both "will" calls come before both "did" calls, and in each pair the leaving screen comes
    // first.
    EXPECT_EQ(log, (Log{"home will disappear", "detail will appear", "home did disappear", "detail did appear"}));

    // A push while one still slides finishes that one first.
    auto third = std::make_shared<Screen>("third", log);
    navigation->pushViewController(third, true);
    auto fourth = std::make_shared<Screen>("fourth", log);
    // The third screen is still sliding in at this point; it must leave the view tree although the
    // clock never reached the end of its slide.
    navigation->pushViewController(fourth, false);
    EXPECT_EQ(third->view()->superview(), nullptr);
    EXPECT_EQ(fourth->view()->superview(), navigation->view().get());

    log.clear();
    auto popped = navigation->popToRootViewController(true);
    // The popped screens come back in stack order, detail, third, fourth, so the former top is
    // last.
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_EQ(popped.back(), fourth);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    clock.advance(NavigationController::transitionDuration);
    EXPECT_EQ(fourth->view()->superview(), nullptr);
    EXPECT_EQ(home->view()->superview(), navigation->view().get());
    // Only the screen that was on top and the root hear anything; detail and third were already
    // covered and get no calls.
    EXPECT_EQ(log, (Log{"fourth will disappear", "home will appear", "fourth did disappear", "home did appear"}));
    EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
}

TEST_F(NavigationTest, ScreensGoBelowTheBarWhenItShows)
{
    auto top = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(top);
    window->setRootViewController(navigation);
    // The frames are checked straight after each change, without a layout call or a clock step in
    // between.
    EXPECT_EQ(top->view()->frame(), (Rect{0, NavigationController::barHeight, 320, 568 - NavigationController::barHeight}));
    navigation->setNavigationBarHidden(true);
    EXPECT_EQ(top->view()->frame(), window->bounds());
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
}

TEST_F(NavigationTest, PagesTurnBySwipeOrFallBack)
{
    Ring ring;
    for (auto name : {"a", "b", "c"})
        ring.pages.push_back(std::make_shared<Screen>(name, log));
    auto pager = std::make_shared<PageViewController>();
    pager->setDataSource(&ring);
    pager->setDelegate(&ring);
    // Set without animation, so page a is in place before the first swipe.
    pager->setViewControllers({ring.pages[0]}, PageViewControllerNavigationDirection::Forward, false);
    window->setRootViewController(pager);
    window->makeKeyAndVisible();

    // Moves a finger in four equal steps with the given pause before each, then lifts it without
    // further delay. The last step lets the page settle, so the next swipe starts from rest.
    auto swipe = [&](double fromX, double toX, double pause) {
        auto touch = window->beginTouch({fromX, 300});
        for (int i = 1; i <= 4; ++i) {
            clock.advance(pause);
            window->moveTouch(touch, {fromX + (toX - fromX) * i / 4, 300});
        }
        window->endTouch(touch, {toX, 300});
        clock.advance(PageViewController::transitionDuration);
    };
    swipe(300, 40, 0.2); // more than half a page, slowly
    // 80 points back in 0.8 seconds is neither half of the 320-point page nor quick, so the page
    // returns and the delegate hears that the turn was not completed.
    swipe(40, 120, 0.2); // back a little, slowly: falls back
    swipe(300, 40, 0.2);
    // A finger moving right goes back a page, from c to b.
    swipe(40, 300, 0.2);
    // With no pause the clock stands still during the move, so 40 points count as a flick although
    // they are far from half a page.
    swipe(100, 60, 0);   // a short quick flick turns the page too
    EXPECT_EQ(ring.finished, (Log{"a -> b", "b stays", "b -> c", "c -> b", "b -> c"}));
    EXPECT_EQ(pager->viewControllers().front(), ring.pages[2]);
    // Neighbours brought in for a swipe must not stay behind as children once it is over.
    EXPECT_EQ(pager->childViewControllers().size(), 1u);
    EXPECT_EQ(ring.pages[2]->view()->frame(), window->bounds());
    EXPECT_EQ(ring.pages[2]->appearanceState(), ViewController::AppearanceState::Appeared);
    EXPECT_EQ(ring.pages[1]->appearanceState(), ViewController::AppearanceState::Disappeared);

    // Set in code, animated: the completion hears it arrived; the delegate hears nothing.
    bool arrived = false;
    pager->setViewControllers({ring.pages[0]}, PageViewControllerNavigationDirection::Forward, true,
                              [&](bool finished) { arrived = finished; });
    clock.advance(PageViewController::transitionDuration);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(pager->viewControllers().front(), ring.pages[0]);
    // Still the five entries from the swipes.
    EXPECT_EQ(ring.finished.size(), 5u);
}
