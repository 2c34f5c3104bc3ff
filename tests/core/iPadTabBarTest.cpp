// The tablet's own tab bar: where the bar and its tabs lie, tabs selecting screens as the tab bar
// controller's delegate allows, and badges that grow with their text.

#include "core/CustomTabBarItem.h"
#include "core/iPadTabBar.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using ui::Rect;

namespace {

// Stands in for the application's delegate. It answers each question with allow and notes the
// screen, so asked also holds screens that were refused, and nullptr for a tab that has no screen.
struct Chooser : ui::TabBarControllerDelegate {
    bool allow = true;
    std::vector<ui::ViewController*> asked;
    std::vector<ui::ViewController*> told;
    bool shouldSelectViewController(ui::TabBarController*, ui::ViewController* screen) override
    {
        asked.push_back(screen);
        return allow;
    }
    void didSelectViewController(ui::TabBarController*, ui::ViewController* screen) override { told.push_back(screen); }
};

class TabBarTest : public testsupport::ScreenTest {
protected:
    TabBarTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
    }
    void SetUp() override
    {
        uitest::pinFonts();
        // Three screens face seven tabs, so the tabs from index 3 on have none. The tap on tab 5
        // below depends on that.
        for (int i = 0; i < 3; ++i)
            screens.push_back(std::make_shared<ui::ViewController>());
        tabBar->setViewControllers(screens);
        tabBar->setDelegate(&chooser);
        show(tabBar);
    }

    // Gives the index of the one tab that is both flagged as selected and shows its background, -1
    // when there is none and -2 when there are several. With tabs 1 and 4 lit the result goes from
    // -1 to 1 to -2, and a third lit tab leaves it at -2.
    int selectedItem() const
    {
        int selected = -1;
        const auto& items = tabBar->customTabBarView()->items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->isSelected() && !items[i]->selectedBackground()->isHidden())
                selected = selected == -1 ? static_cast<int>(i) : -2;
        return selected;
    }

    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::vector<std::shared_ptr<ui::ViewController>> screens;
    std::shared_ptr<iPadTabBar> tabBar = std::make_shared<iPadTabBar>();
    Chooser chooser;
};

} // namespace

TEST_F(TabBarTest, SevenTabsLieInASixtyPointBarAlongTheBottom)
{
    const auto& bar = tabBar->customTabBarView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (Rect{0, 964, 768, 60}));
    EXPECT_EQ(bar->autoresizingMask(), ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    EXPECT_EQ(bar->tabBarContoller(), tabBar.get());
    EXPECT_TRUE(bar->backgroundColor().pattern());
    ASSERT_EQ(bar->items().size(), 7u);
    // Tabs 80 wide start every 105 points, which leaves gaps of 25. The last begins at 32 + 630 =
    // 662 and ends at 742, inside the bar's 768.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(bar->items()[i]->frame(), (Rect{32 + 105.0 * static_cast<double>(i), 0, 80, 60}));
    EXPECT_EQ(selectedItem(), 0);
    EXPECT_FALSE(tabBar->shouldAutorotate());
    EXPECT_EQ(tabBar->supportedInterfaceOrientations(), 6u);

    tabBar->view()->setFrame({0, 20, 300, 300});
    window->layoutIfNeeded();
    EXPECT_EQ(tabBar->view()->frame(), window->bounds()) << "the bar's view always takes the window's bounds";
}

TEST_F(TabBarTest, ATabSelectsItsScreenWhenTheDelegateAllows)
{
    const auto& items = tabBar->customTabBarView()->items();

    // A refusal has to stop everything after the question: index, highlight and report stay as
    // they were.
    chooser.allow = false;
    driver.tap(*items[2]);
    EXPECT_EQ(chooser.asked, (std::vector<ui::ViewController*>{screens[2].get()}));
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(selectedItem(), 0);
    EXPECT_TRUE(chooser.told.empty());

    chooser.allow = true;
    driver.tap(*items[2]);
    EXPECT_EQ(tabBar->selectedIndex(), 2u);
    EXPECT_EQ(selectedItem(), 2);
    EXPECT_EQ(chooser.told, (std::vector<ui::ViewController*>{screens[2].get()}));
    EXPECT_TRUE(screens[2]->view()->isDescendantOf(tabBar->view().get()));
    EXPECT_EQ(screens[2]->appearanceState(), ui::ViewController::AppearanceState::Appeared);
    // Screen 0 was on show since SetUp, so selecting another has to take it through its
    // disappearance too.
    EXPECT_EQ(screens[0]->appearanceState(), ui::ViewController::AppearanceState::Disappeared);

    // A tab beyond the last screen offers no screen; the controller keeps its selection.
    driver.tap(*items[5]);
    // Earlier taps are still in the list, hence only its last entry is compared.
    EXPECT_EQ(chooser.asked.back(), nullptr);
    EXPECT_EQ(tabBar->selectedIndex(), 2u);
    // The highlight follows the tapped tab even where selectedIndex stays behind, so the two may
    // differ.
    EXPECT_EQ(selectedItem(), 5);
}

TEST_F(TabBarTest, BadgesGrowWithTheirTextAndKeepTheirRightEdge)
{
    registerCustomTabBarItemNib();
    auto item = std::dynamic_pointer_cast<CustomTabBarItem>(ui::Nib::loadFirst("CustomTabBarItem", nullptr));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->badgeImageView()->isHidden());
    EXPECT_TRUE(item->badgeLabel()->isHidden());
    EXPECT_TRUE(item->selectedBackground()->isHidden());
    EXPECT_TRUE(item->badgeImageView()->image());

    const ui::Font font = item->badgeLabel()->font();
    // The order matters: the checks after the loop rely on "188 new" being the text set last.
    for (const std::string text : {"3", "12", "188 new"}) {
        SCOPED_TRACE(text);
        item->setBadge(text);
        // Text wider than 13 points widens the badge, as 12 points are added to it and 25 is the
        // least width.
        const double expected = std::max(25.0, ui::TextMeasure::sizeWithFont(text, font).width + 12);
        EXPECT_FALSE(item->badgeImageView()->isHidden());
        EXPECT_EQ(item->badgeLabel()->text(), text);
        EXPECT_EQ(item->badgeView()->frame().width(), expected);
        // Growth goes to the left: a badge 25 wide starts at 49, one 40 wide at 34.
        EXPECT_EQ(item->badgeView()->frame().maxX(), 74);
    }
    EXPECT_GT(item->badgeView()->frame().width(), 25) << "a long text widens the badge";

    // The same text again leaves the badge as it is.
    item->badgeView()->setFrame({0, 2, 40, 25});
    // The frame just set ends at 40 instead of 74, so a badge laid out again would give itself
    // away.
    item->setBadge("188 new");
    EXPECT_EQ(item->badgeView()->frame(), (Rect{0, 2, 40, 25}));

    item->setBadge("");
    EXPECT_TRUE(item->badgeImageView()->isHidden());
    EXPECT_TRUE(item->badgeLabel()->isHidden());
}
