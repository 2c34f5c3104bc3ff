// The tab bar controller: the selected screen fills the view above the bar, the bar's buttons
// select as the delegate allows, selection from code asks nobody, and appearance calls follow.

#include "UiTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Logs the appearance calls in order, so a missing, repeated or swapped call shows up. The title
// is also the text that a test taps in the bar.
struct Screen : ViewController {
    explicit Screen(std::string name) { setTitle(std::move(name)); }
    std::vector<std::string> calls;
    void viewDidAppear(bool) override { calls.push_back("didAppear"); }
    void viewDidDisappear(bool) override { calls.push_back("didDisappear"); }
};

// Puts the question and the news into one list, so a refused tap shows as a "should" with no "did"
// after it. A test changes allow between taps.
struct Chooser : TabBarControllerDelegate {
    bool allow = true;
    std::vector<std::string> calls;
    bool shouldSelectViewController(TabBarController*, ViewController* screen) override
    {
        calls.push_back("should " + screen->title());
        return allow;
    }
    void didSelectViewController(TabBarController*, ViewController* screen) override
    {
        calls.push_back("did " + screen->title());
    }
};

class Tabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        window = std::make_shared<Window>(Rect{0, 0, 768, 1024});
        // The screens are set before the controller goes into the window, so the first of them is
        // the one that appears.
        tabs->setViewControllers({flights, shops, travel});
        tabs->setDelegate(&chooser);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestDriver>(window);
        // Lets the first screen finish appearing, so its "didAppear" is logged before a test
        // begins.
        driver->runUntilIdle();
    }

    // Declared first, so it is in place before the views and the driver are made and outlives
    // them.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<Window> window;
    std::unique_ptr<TestDriver> driver;
    std::shared_ptr<Screen> flights = std::make_shared<Screen>("Flights");
    std::shared_ptr<Screen> shops = std::make_shared<Screen>("Shops");
    std::shared_ptr<Screen> travel = std::make_shared<Screen>("Travel");
    std::shared_ptr<TabBarController> tabs = std::make_shared<TabBarController>();
    Chooser chooser;
};

} // namespace

TEST_F(Tabs, TheBarSelectsAsTheDelegateAllows)
{
    EXPECT_EQ(tabs->selectedViewController(), flights.get());
    // The screen and the bar share the 1024 points of height with no gap or overlap: one ends
    // where the other begins.
    EXPECT_EQ(flights->view()->frame(), (Rect{0, 0, 768, 1024 - TabBarController::barHeight}));
    EXPECT_EQ(tabs->tabBar()->frame(), (Rect{0, 1024 - TabBarController::barHeight, 768, TabBarController::barHeight}));

    // A refusal leaves the selection alone, and no screen appears or disappears because of it.
    chooser.allow = false;
    EXPECT_TRUE(driver->tapText("Shops"));
    EXPECT_EQ(tabs->selectedIndex(), 0u);

    chooser.allow = true;
    EXPECT_TRUE(driver->tapText("Shops"));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // The first "should" comes from the refused tap; the second tap adds its own "should" and then
    // the "did".
    EXPECT_EQ(chooser.calls, (std::vector<std::string>{"should Shops", "should Shops", "did Shops"}));
    EXPECT_TRUE(shops->view()->isDescendantOf(tabs->view().get()));
    // The screen that was left is taken out of the view tree, not just covered by the new one.
    EXPECT_EQ(flights->view()->superview(), nullptr);
    EXPECT_EQ(flights->calls, (std::vector<std::string>{"didAppear", "didDisappear"}));
    EXPECT_EQ(shops->calls, (std::vector<std::string>{"didAppear"}));
}

TEST_F(Tabs, SelectionFromCodeAsksNobodyAndIgnoresMissingTabs)
{
    tabs->setSelectedIndex(2);
    // Three tabs have the indices 0 to 2, so 3 names none. The call is ignored: travel stays
    // selected and does not appear a second time.
    tabs->setSelectedIndex(3);
    EXPECT_EQ(tabs->selectedViewController(), travel.get());
    EXPECT_TRUE(chooser.calls.empty());
    EXPECT_EQ(travel->calls, (std::vector<std::string>{"didAppear"}));

    // The selected screen is not in the new list, so the selection moves to the one screen that
    // is. Travel disappears and loses its parent, and shops appears once.
    tabs->setViewControllers({shops});
    EXPECT_EQ(tabs->selectedViewController(), shops.get());
    EXPECT_EQ(travel->parentViewController(), nullptr);
    EXPECT_EQ(travel->calls.back(), "didDisappear");
    EXPECT_EQ(shops->calls, (std::vector<std::string>{"didAppear"}));
}
