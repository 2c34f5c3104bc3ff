/*
 * Opens the taxi screen with the same taps a user makes, through a test driver on the walk's
 * window, and checks each tab before picturing it. A tile or screen that is missing ends the step
 * at once. After that, failures are gathered in one flag, so the screen is still dismissed and
 * home is left free for the next step.
 */
#include "headless/TaxiWalk.h"

#include "app/HomeViewController.h"
#include "platform/testing/TestDriver.h"
#include "transport/TaxiRentalViewController.h"

TaxiWalk::TaxiWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                   std::string prefix)
    : HeadlessWalk(std::move(window), std::move(folder), out, std::move(prefix))
{
}

bool TaxiWalk::phone(HomeViewController& home)
{
    ui::TestDriver driver(m_window);
    HomeMenuItem* tile = home.menuItemWithTag(10);
    if (!tile || !driver.tap(*tile))
        return false;
    settle();
    auto* screen = dynamic_cast<TaxiRentalViewController*>(home.presentedViewContoller().get());
    if (!screen || !screen->tabBar || screen->tabBar->items().size() < 2)
        return false;
    bool ok = shot("taxi", std::to_string(screen->taxiArray.size()) + " firms");
    ui::View* rentalTab = screen->tabBar->viewForItem(*screen->tabBar->items()[1]);
    ok = rentalTab && driver.tap(*rentalTab) && ok;
    settle();
    // The rental list counts as shown once the scroll view has moved sideways; at offset 0 no
    // picture is taken.
    ok = screen->scrollView->contentOffset().x > 0 && shot("rental", std::to_string(screen->rentalArray.size()) + " firms")
         && ok;
    screen->dismissController();
    settle();
    return ok && !home.presentedViewContoller();
}
