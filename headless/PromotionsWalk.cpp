/*
 * Pictures the promotions list by driving the real controls: a tap on a home tile on a phone, a
 * tap on a menu row on a tablet. Both routes wait for the same condition, cardsSettled, up to
 * LoadTimeout, and settle the window before the picture is taken. The phone route also closes the
 * screen again and counts that towards success, while the tablet route leaves it as the
 * container's current screen.
 */
#include "headless/PromotionsWalk.h"

#include "app/HomeViewController.h"
#include "app/iPadContainerViewController.h"
#include "app/iPadMenuCell.h"
#include "app/iPadMenuViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "shopping/PromosViewController.h"
#include "shopping/iPadPromotionsViewController.h"

#include <algorithm>

PromotionsWalk::PromotionsWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                               std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

namespace {

// The list is in and the first cards' pictures have come (or failed).
template<typename Screen>
bool cardsSettled(const Screen& screen)
{
    // An empty list does not count as settled, so a request that ends without promotions runs into
    // the timeout. The number of pictures asked for is capped by the list: one card needs one
    // entry, nine cards need two.
    return !screen.promotionRequest() && !screen.data().empty()
        && screen.imageHeightDict().size() >= std::min<std::size_t>(2, screen.data().size());
}

} // namespace

bool PromotionsWalk::phone(HomeViewController& home)
{
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = home.menuItemWithTag(7);
    if (!tile || !driver.tap(*tile))
        return false;
    settle();
    auto* screen = dynamic_cast<PromosViewController*>(home.presentedViewContoller().get());
    if (!screen)
        return false;
    bool loaded = foundation::RunLoop::main().runUntil([screen] { return cardsSettled(*screen); }, LoadTimeout);
    settle();
    if (!loaded)
        m_out << "The promotions did not come.\n";
    bool ok = loaded && shot("promotions", "(" + std::to_string(screen->data().size()) + " cards)");
    // The raw pointer is used up to this call and not after it, since home may let go of the
    // screen once it is dismissed.
    screen->dismissController();
    settle();
    return ok && !home.presentedViewContoller();
}

bool PromotionsWalk::tablet(iPadContainerViewController& container)
{
    ui::TestDriver driver(m_window);
    if (!container.menuShown())
        container.showMenu();
    settle();
    auto* cell = container.menuViewController()->cellForRow(iPadMenuViewController::PromotionsRow);
    if (!cell || !driver.tap(*cell))
        return false;
    settle();
    auto screen = container.promotionsViewController();
    bool loaded = foundation::RunLoop::main().runUntil([&screen] { return cardsSettled(*screen); }, LoadTimeout);
    settle();
    if (!loaded)
        m_out << "The promotions did not come.\n";
    return loaded && container.currentViewController() == screen
        && shot("promotions", "(" + std::to_string(screen->data().size()) + " cards)");
}
