// The tablet container and its side menu: the start on the flight screen, opening and closing the
// menu by its button, by the close area and by dragging, swapping the content screens, the map and
// magazine rows, the messages popover and the count badges.

#include "tests/app/iPadShellTestSupport.h"

#include "app/iPadMessages.h"
#include "core/QXACustomPopoverBackgroundView.h"
#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "map/MapInitiator.h"

#include <algorithm>
#include <vector>

namespace {

using ipadtest::TabletShellTest;
using Container = iPadContainerViewController;

// The screen lies in the container's view, the only content screen among its children.
bool isTheContent(Container& container, const std::shared_ptr<ui::ViewController>& screen)
{
    const auto& children = container.childViewControllers();
    return container.currentViewController() == screen && screen->view()->superview() == container.view().get()
        && std::count(children.begin(), children.end(), screen) == 1 && children.size() == 2;
}

class TabletContainerTest : public TabletShellTest {
protected:
    // One finger on the container at the given x positions in turn (y in the middle), lifted at
    // the last; the clock stands still, so each move counts as one frame.
    void drag(const std::vector<double>& xs)
    {
        const double y = 600;
        auto touch = window->beginTouch({xs.front(), y});
        for (std::size_t i = 1; i < xs.size(); ++i)
            window->moveTouch(touch, {xs[i], y});
        window->endTouch(touch, {xs.back(), y});
        driver->runUntilIdle();
    }

    static std::vector<double> steps(double from, double to, double step)
    {
        std::vector<double> xs;
        for (double x = from; step > 0 ? x <= to : x >= to; x += step)
            xs.push_back(x);
        return xs;
    }

    void expectClosed()
    {
        EXPECT_FALSE(container->menuShown());
        EXPECT_EQ(menuX(), -Container::MenuWidth);
        EXPECT_EQ(container->coverView()->alpha(), 0);
        EXPECT_TRUE(container->closeMenuButton()->isHidden());
    }

    void expectOpen()
    {
        EXPECT_TRUE(container->menuShown());
        EXPECT_EQ(menuX(), 0);
        EXPECT_DOUBLE_EQ(container->coverView()->alpha(), Container::CoverAlpha);
        EXPECT_FALSE(container->closeMenuButton()->isHidden());
    }
};

TEST_F(TabletContainerTest, StartsOnTheFlightScreenWithRowZeroMarkedAndTheMenuOutOfSight)
{
    openContainer();
    EXPECT_TRUE(isTheContent(*container, container->flightViewController()));
    EXPECT_EQ(container->flightViewController()->appearanceState(), ui::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(container->menuViewController()->tableView->indexPathForSelectedRow(), ui::IndexPath::indexPathForRow(0, 0));
    for (int row = 0; row < iPadMenuViewController::NumberOfRows; ++row) {
        EXPECT_EQ(cell(row).selectedImgView->isHidden(), row != 0) << row;
        EXPECT_TRUE(cell(row).badgeView->isHidden()) << row;
    }
    EXPECT_EQ(cell(1).nameLabel->text(), "To and from");
    EXPECT_EQ(cell(7).nameLabel->text(), "Magazine");
    EXPECT_TRUE(cell(8).iconView->image()) << "the menu icons are in the bundle";
    EXPECT_EQ(container->menuViewController()->view()->frame(), (ui::Rect{-205, 0, 205, 1024}));
    expectClosed();

    // From the bottom: content, cover, close button, menu.
    const auto& layers = container->view()->subviews();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0], container->flightViewController()->view());
    EXPECT_EQ(layers[1], container->coverView());
    EXPECT_EQ(layers[2], container->closeMenuButton());
    EXPECT_EQ(layers[3], container->menuViewController()->view());

    // The magazine page is the phone's, with the tablet's menu button.
    auto page = container->mallpaperViewController();
    EXPECT_TRUE(page->openedFromiPadMenu());
    EXPECT_EQ(page->requestedUrl(), standin.url("/web/magazine-en.html?branding=iframe"));
}

TEST_F(TabletContainerTest, TheMenuButtonOpensAndTheCloseAreaOrTheButtonCloseIt)
{
    openContainer();
    container->menuItemSelected(1);
    // The travel screen's menu button leads its top bar, beside the title.
    const auto& bar = container->toFromViewController()->labelTitle->superview()->subviews();
    ASSERT_TRUE(driver->tap(*bar.front()));
    EXPECT_FALSE(container->menuShown()) << "shown once the slide has ended";
    finishSlide();
    expectOpen();

    // A touch anywhere on the content closes it; the close area hides at once.
    auto touch = window->beginTouch({600, 500});
    EXPECT_TRUE(container->closeMenuButton()->isHidden());
    window->endTouch(touch, {600, 500});
    finishSlide();
    expectClosed();

    container->toggleMenu();
    finishSlide();
    expectOpen();
    container->toggleMenu();
    clock.advance(0.1);
    container->toggleMenu(); // during the slide: acts on the state before it, closing again
    finishSlide();
    expectClosed();
}

TEST_F(TabletContainerTest, ADragFollowsTheFingerAndEndsTheSlideTheLastWayItMoved)
{
    openContainer();
    container->menuItemSelected(1); // a screen with nothing of its own to drag

    const double stroke = Container::MenuDuration;
    struct Case {
        const char* what;
        std::vector<double> xs;
        double out;     // how far the menu is out when the finger lifts
        int direction;  // 1 right, 0 left
        double seconds; // the rest of the slide
    } cases[] = {
        // The direction is kept from one drag to the next. Left at the start, so the first move
        // right starts the drag again at 150: 150 points out at 300.
        {"right to 150", steps(100, 300, 25), 150, 1, (1 - 150.0 / 205) * stroke},
        // Out to 175, back left by 25: 150 points out, moving left.
        // The last drag went right: out to 175, back left by 25.
        {"left at 150", [] { auto xs = steps(100, 300, 25); xs.push_back(275); xs.push_back(250); return xs; }(), 150,
         0, 150.0 / 205 * stroke},
        {"far right", steps(100, 700, 25), 205, 1, 0},
        {"left when closed", steps(600, 100, -25), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drag(c.xs);
        EXPECT_EQ(container->delta(), c.out);
        EXPECT_EQ(container->direction(), c.direction);
        const double end = c.direction == 1 ? 0 : -Container::MenuWidth;
        if (c.seconds > 0.02) {
            EXPECT_NE(menuX(), end);
            clock.advance(c.seconds - 0.01);
            EXPECT_NE(menuX(), end) << "the slide takes the rest of a full stroke's time";
        }
        finishSlide(0.01);
        EXPECT_EQ(menuX(), end);
        EXPECT_EQ(container->menuShown(), c.direction == 1);
        if (c.direction == 1) {
            container->hideMenu();
            finishSlide();
        }
        expectClosed();
    }
}

TEST_F(TabletContainerTest, DragOffsetsPlaceTheMenuAndDimTheCover)
{
    openContainer();
    struct Case {
        double offset;
        double x;
        double alpha;
    } cases[] = {{0, -205, 0}, {102.5, -102.5, 0.35}, {205, 0, 0.7}};
    for (const Case& c : cases) {
        container->dragView(1, c.offset);
        EXPECT_EQ(menuX(), c.x) << c.offset;
        EXPECT_DOUBLE_EQ(container->coverView()->alpha(), c.alpha) << c.offset;
        EXPECT_FALSE(container->menuShown()) << "only a finished slide opens the menu";
    }
}

TEST_F(TabletContainerTest, ChoosingARowWhileOpenClosesTheMenuAndSwapsAtOnce)
{
    openContainer();
    container->showMenu();
    finishSlide();
    ASSERT_TRUE(driver->tap(cell(3)));
    EXPECT_TRUE(isTheContent(*container, container->shoppingViewController()));
    EXPECT_EQ(container->flightViewController()->appearanceState(), ui::ViewController::AppearanceState::Disappeared);
    EXPECT_EQ(container->flightViewController()->parentViewController(), nullptr);
    EXPECT_TRUE(container->closeMenuButton()->isHidden());
    EXPECT_TRUE(cell(3).selectedImgView->isHidden() == false);
    EXPECT_TRUE(cell(0).selectedImgView->isHidden());
    clock.advance(Container::MenuDuration - 0.02);
    EXPECT_TRUE(container->menuShown());
    finishSlide(0.02);
    expectClosed();

    // The other screens, each made once and kept.
    struct Case {
        int row;
        std::shared_ptr<ui::ViewController> screen;
        const char* title;
    } cases[] = {
        {1, container->toFromViewController(), "TO AND FROM"},
        {2, container->restaurantsViewController(), "RESTAURANTS"},
        {3, container->shoppingViewController(), "SHOPPING"},
        {4, container->promotionsViewController(), "OFFERS"},
        {8, container->dawnpassViewController(), "EARLY BOOKING"},
        {0, container->flightViewController(), nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(chooseRow(c.row)) << c.row;
        EXPECT_TRUE(isTheContent(*container, c.screen)) << c.row;
        if (c.title) {
            EXPECT_NE(driver->findView(c.title, c.screen->view().get()), nullptr) << c.row;
        }
    }
    EXPECT_FALSE(container->restaurantsViewController()->isShop());
    EXPECT_TRUE(container->shoppingViewController()->isShop());
}

TEST_F(TabletContainerTest, ChoosingTheShownRowAddsTheSameScreenAgainAsItWas)
{
    openContainer();
    container->menuItemSelected(1);
    auto travel = container->toFromViewController();
    auto view = travel->view();
    ASSERT_TRUE(chooseRow(1));
    ASSERT_TRUE(chooseRow(1));
    EXPECT_TRUE(isTheContent(*container, travel));
    EXPECT_EQ(travel->view(), view) << "its view and state are kept";
    EXPECT_EQ(travel->appearanceState(), ui::ViewController::AppearanceState::Appeared);
    EXPECT_EQ(container->view()->subviews().back(), container->menuViewController()->view());
}

TEST_F(TabletContainerTest, TheEarlyBookingScreensBarButtonTogglesTheMenu)
{
    openContainer();
    container->menuItemSelected(8);
    auto dawnpass = container->dawnpassViewController();
    ASSERT_TRUE(driver->tap(*dawnpass->topBar()->backButton()));
    finishSlide();
    EXPECT_TRUE(container->menuShown());
    EXPECT_TRUE(isTheContent(*container, dawnpass)) << "the screen stays";
    dawnpass->dismissController();
    finishSlide();
    EXPECT_FALSE(container->menuShown());
}

TEST_F(TabletContainerTest, TheMapRowShowsNothingWithoutTheMapAndTheMagazineRowItsPage)
{
    struct NoMap {
        explicit NoMap(std::filesystem::path empty) { MapInitiator::setResourceBundlePathForTesting(std::move(empty)); }
        ~NoMap() { MapInitiator::setResourceBundlePathForTesting(std::nullopt); }
    } noMap(dir.path() / "no-map");
    openContainer();
    ASSERT_TRUE(chooseRow(6));
    EXPECT_EQ(container->presentedViewController(), nullptr) << "no map module here";
    EXPECT_FALSE(cell(6).selectedImgView->isHidden()) << "the row stays marked";
    EXPECT_TRUE(isTheContent(*container, container->flightViewController()));
    EXPECT_EQ(eventsLogged("GIS_MAP_SCREEN_OPENED"), 1u);

    ASSERT_TRUE(chooseRow(7));
    EXPECT_TRUE(isTheContent(*container, container->mallpaperViewController()));
    EXPECT_EQ(eventsLogged("MALLPAPER_SCREEN_OPENED"), 1u);
    ASSERT_FALSE(container->mallpaperViewController()->menuButton->isHidden());
    ASSERT_TRUE(driver->tap(*container->mallpaperViewController()->menuButton));
    finishSlide();
    EXPECT_TRUE(container->menuShown()) << "the page's menu button opens the menu";
}

TEST_F(TabletContainerTest, TheMessagesRowOpensAndClosesItsPopoverOverTheSameScreen)
{
    StorageManager::sharedStorageManager().addMessageWithData(foundation::Value(foundation::Dictionary{
        {"publish", coretest::homeTime(2026, 12, 16, 8)}, {"title", "Roadworks"}, {"message", "Moved."}}));
    openContainer();
    auto* menu = container->menuViewController().get();
    container->updateMessagesBadge("1");
    ASSERT_FALSE(cell(5).badgeView->isHidden());

    ASSERT_TRUE(chooseRow(5));
    auto popover = menu->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_TRUE(cell(5).badgeView->isHidden());
    EXPECT_TRUE(isTheContent(*container, container->flightViewController()));
    auto list = std::dynamic_pointer_cast<iPadMessages>(popover->contentViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->arrayData().size(), 1u);
    EXPECT_EQ(popover->popoverContentSize(), (ui::Size{iPadMessages::Width, iPadMessages::Height}));
    EXPECT_TRUE(dynamic_cast<QXACustomPopoverBackgroundView*>(popover->backgroundView())) << "the panels' frame";
    // Above its anchor, beside the menu and not over it, inside the window.
    EXPECT_EQ(popover->popoverArrowDirection(), unsigned(ui::PopoverArrowDirectionDown));
    const ui::Rect box = popover->popoverView()->frame();
    EXPECT_GE(box.minX(), menu->view()->convertRect(menu->view()->bounds(), nullptr).maxX());
    EXPECT_TRUE(window->bounds().contains(box));

    // The second tap lands outside the popover, which closes and is let go.
    ASSERT_FALSE(driver->tap(cell(5)));
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(menu->popover(), nullptr);

    // Chosen in code while it shows, the row closes it too.
    menu->didSelectRowAtIndexPath(*menu->tableView, ui::IndexPath::indexPathForRow(5, 0));
    ASSERT_TRUE(menu->popover() && menu->popover()->isPopoverVisible());
    menu->didSelectRowAtIndexPath(*menu->tableView, ui::IndexPath::indexPathForRow(5, 0));
    EXPECT_FALSE(menu->popover()->isPopoverVisible());
    EXPECT_TRUE(isTheContent(*container, container->flightViewController()));
}

TEST_F(TabletContainerTest, BadgesAreAsWideAsTheirTextAndNoTextHidesThem)
{
    openContainer();
    const ui::Font font = cell(5).badgeLabel->font();
    const auto measured = [&](const std::string& text) {
        return safeSizeWithFont(text, font, {50, font.lineHeight()}, ui::LineBreakMode::WordWrap).width + 8;
    };
    const double rightEdge = cell(5).badgeView->frame().maxX();
    struct Case {
        std::optional<std::string> text;
        double width; // 0: hidden
    } cases[] = {
        {"1", 20}, {"7", 20}, {"128", measured("128")}, {"12345", measured("12345")}, {std::nullopt, 0},
    };
    ASSERT_GT(measured("12345"), 20);
    for (const Case& c : cases) {
        container->updateMessagesBadge(c.text);
        iPadMenuCell& shown = cell(5);
        EXPECT_EQ(shown.badgeView->isHidden(), c.width == 0) << c.text.value_or("nil");
        if (c.width == 0)
            continue;
        EXPECT_EQ(shown.badgeView->frame().width(), c.width) << *c.text;
        EXPECT_EQ(shown.badgeView->frame().maxX(), rightEdge) << "it widens to the left";
        EXPECT_EQ(shown.badgeLabel->text(), *c.text);
    }

    // The offers badge goes when its row is chosen, and the offers count as seen.
    container->updatePromotionsBadge("2");
    EXPECT_FALSE(cell(4).badgeView->isHidden());
    ASSERT_TRUE(chooseRow(4));
    EXPECT_TRUE(cell(4).badgeView->isHidden());
    EXPECT_TRUE(isTheContent(*container, container->promotionsViewController()));
}

} // namespace
