/*
 * Shows a screen in a window of the device's size, by default letting the driver run until idle,
 * and takes it down again at the end.
 */
#include "tests/support/ScreenHarness.h"

namespace testsupport {

ScreenHarness::ScreenHarness(Device device)
    : window(std::make_shared<ui::Window>(ui::Rect{{0, 0}, size(device)}))
{
}

ScreenHarness::~ScreenHarness()
{
    // A test may have called close() itself; the root controller is then gone and nothing is left
    // to do.
    if (window->rootViewController())
        close();
}

void ScreenHarness::show(std::shared_ptr<ui::ViewControllerBase> screen, Wait wait)
{
    window->setRootViewController(std::move(screen));
    window->makeKeyAndVisible();
    if (wait == Wait::UntilIdle)
        driver.runUntilIdle();
}

std::shared_ptr<ui::NavigationController> ScreenHarness::showInNavigation(std::shared_ptr<ui::ViewController> screen,
                                                                          Wait wait)
{
    auto navigation = std::make_shared<ui::NavigationController>(std::move(screen));
    show(navigation, wait);
    return navigation;
}

void ScreenHarness::close()
{
    // Work set off by the removal runs while the window still exists.
    window->setRootViewController(nullptr);
    driver.runUntilIdle();
}

} // namespace testsupport
