/*
 * Walks through the shop and restaurant lists and writes a picture at each stop. Both routes loop
 * over shops and restaurants, wait for the screen's model to finish loading, and take the extra
 * steps (another tab, a shop's details, the allowances, the duty-free catalogue) for the shops
 * alone. A screen that can't be reached ends the walk at once, while a failed picture lowers the
 * result and lets the walk go on. Whatever a step opens has to be closed before the next one,
 * because the later taps need the list screen in front.
 */
#include "headless/ShopWalk.h"

#include "app/HomeViewController.h"
#include "app/iPadContainerViewController.h"
#include "app/iPadMenuCell.h"
#include "app/iPadMenuViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "shopping/ShopViewController.h"
#include "shopping/iPadShopDetailView.h"
#include "shopping/iPadShoppingViewController.h"

#include <functional>

namespace {

// The side menu's rows of the restaurants and the shops.
constexpr int RestaurantsRow = 2, ShopsRow = 3;

// Gives the row of the first entry whose name matches exactly, or -1. Callers test for -1 first,
// because a cast to an unsigned index would turn it into a huge number.
template<typename Screen>
int rowNamed(const Screen& screen, const std::string& name)
{
    const auto& shops = screen.data();
    for (std::size_t row = 0; row < shops.size(); ++row)
        if (shops[row]->name() == name)
            return int(row);
    return -1;
}

} // namespace

ShopWalk::ShopWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                   std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

bool ShopWalk::phone(HomeViewController& home)
{
    ui::TestDriver driver(m_window);
    bool ok = true;
    for (int tileTag : {6, 5}) {
        const bool shops = tileTag == 6;
        HomeMenuItem* tile = home.menuItemWithTag(tileTag);
        if (!tile || !driver.tap(*tile))
            return false;
        settle();
        // The cast gives null both when nothing is presented and when another kind of screen came
        // up, so one test covers the two cases.
        auto* screen = dynamic_cast<ShopViewController*>(home.presentedViewContoller().get());
        if (!screen)
            return false;
        bool loaded = foundation::RunLoop::main().runUntil([screen] { return !screen->model().isLoading(); }, LoadTimeout);
        settle();
        const std::string name = shops ? "shops" : "restaurants";
        // The earlier result stands last in the chain, so the picture is still taken after a
        // failure and the failure is still kept. The steps below follow the same order.
        ok = loaded && shot(name, "(" + std::to_string(screen->data().size()) + " rows)") && ok;
        if (shops) {
            ok = driver.tap(*screen->tab(3)) && shot("shops-international") && ok;
            // A shop's page, the allowances and the duty-free shop's catalogue, each closed again.
            auto step = [&](const std::string& picture, const std::function<void()>& open) {
                open();
                settle();
                waitForPictures();
                // With nothing presented no picture is written. The dismissal below runs either
                // way, so a failed step doesn't leave its page over the list for the next one.
                bool shown = screen->presentedViewController() && shot(picture);
                screen->dismissViewController(false);
                settle();
                return shown;
            };
            const int shop = rowNamed(*screen, "Tid og Stein"), dutyFree = rowNamed(*screen, "Tollfri Nord");
            // A missing shop gives -1, which skips the step and fails the walk without a selection
            // at a negative row.
            ok = shop >= 0 && step("shop-detail", [&] { screen->didSelectRowAtIndexPath(*screen->mTable, {0, shop}); })
                 && ok;
            ok = step("allowances", [&] { screen->quotasClick(); }) && ok;
            ok = dutyFree >= 0
                 && step("dutyfree-from-row",
                         [&] { screen->didSelectRowAtIndexPath(*screen->mTable, {0, dutyFree}); })
                 && ok;
        }
        screen->dismissController();
        settle();
        ok = !home.presentedViewContoller() && ok;
    }
    return ok;
}

bool ShopWalk::tablet(iPadContainerViewController& container)
{
    ui::TestDriver driver(m_window);
    bool ok = true;
    for (int row : {ShopsRow, RestaurantsRow}) {
        const bool shops = row == ShopsRow;
        if (!container.menuShown())
            container.showMenu();
        settle();
        auto* cell = container.menuViewController()->cellForRow(row);
        if (!cell || !driver.tap(*cell))
            return false;
        settle();
        auto screen = shops ? container.shoppingViewController() : container.restaurantsViewController();
        bool loaded = foundation::RunLoop::main().runUntil([&screen] { return !screen->model().isLoading(); },
                                                           LoadTimeout);
        settle();
        // Loading alone is not enough: the container must also have switched to this screen, or
        // the picture would show the one before it.
        ok = loaded && container.currentViewController() == screen
             && shot(shops ? "shops" : "restaurants", "(" + std::to_string(screen->data().size()) + " shops)") && ok;
        // The restaurants are done after their list; the steps below belong to the shops.
        if (!shops)
            continue;
        ok = driver.tap(*screen->tab(3)) && ok;
        settle();
        const int shop = rowNamed(*screen, "Tid og Stein");
        if (shop >= 0) {
            screen->openShopDetails(screen->data()[std::size_t(shop)]);
            settle();
            waitForPictures();
            // The details open as a panel inside the window, so it is searched for in the view
            // tree. It has to be closed before the allowances are pictured, or it could still be
            // in that picture.
            auto* panel = driver.find<iPadShopDetailView>();
            ok = panel && shot("shop-detail") && ok;
            if (panel)
                panel->closeClick();
            settle();
        } else {
            ok = false;
        }
        screen->quotasClick();
        settle();
        ok = shot("allowances") && ok;
        screen->openDutyFree();
        settle();
        ok = screen->presentedViewController() && shot("dutyfree") && ok;
        // The catalogue is presented over the shops screen and has to go before the tab underneath
        // can be tapped.
        screen->dismissViewController(false);
        settle();
        ok = driver.tap(*screen->tab(2)) && ok;
        settle();
    }
    return ok;
}
