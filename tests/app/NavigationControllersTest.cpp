// Every navigation controller the program makes keeps to portrait either way up: it never turns
// with the device, prefers portrait, and a window held upside down stays so when one comes over it.
// (The map's own navigation controller turns with the map screen; the map's tests cover it.)

#include "app/QXAAppDelegate_iPhone.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeShoppingListViewController.h"
#include "shopping/QuotasViewController.h"
#include "shopping/ShopViewController.h"
#include "shopping/iPadShoppingViewController.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// gtest builds a fresh fixture object for the test, so these members start anew and are destroyed
// in reverse order once it ends.
class NavigationControllersTest : public ::testing::Test {
protected:
    // Uses EXPECT checks, which let the run go on, so one wrong answer does not hide the others.
    static void expectPortraitRule(const ui::ViewController& navigation)
    {
        EXPECT_FALSE(navigation.shouldAutorotate());
        EXPECT_EQ(navigation.supportedInterfaceOrientations(),
                  ui::InterfaceOrientationMaskPortrait | ui::InterfaceOrientationMaskPortraitUpsideDown);
        EXPECT_EQ(navigation.preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1765706400)};
};

TEST_F(NavigationControllersTest, EveryOneTheProgramMakesKeepsPortraitAndLeavesAnUpsideDownWindowSo)
{
    registerShoppingListAndQuotas();
    // One way of getting a navigation controller on screen. The opener is given as a function, not
    // an object, so that it is built only when its turn comes, after its window has been made.
    struct Case {
        const char* name;
        ui::Rect screen;
        // The screen that presents, and its action that presents a navigation controller.
        std::function<std::shared_ptr<ui::ViewController>()> opener;
        std::function<void(ui::ViewController&)> open;
    };
    const ui::Rect phone{0, 0, 320, 568};
    const ui::Rect tablet{0, 0, 768, 1024};
    // The casts inside the actions are to references, so an opener of another type throws
    // std::bad_cast instead of passing a null on.
    const Case cases[] = {
        {"the shops' duty-free catalogue", phone, [] { return std::make_shared<ShopViewController>("ShopView", true); },
         [](ui::ViewController& shops) { dynamic_cast<ShopViewController&>(shops).showDutyFree(0); }},
        {"the allowances' duty-free catalogue", phone,
         [] {
             auto quotas = std::make_shared<QuotasViewController>();
             quotas->setShowDutyFreeButton(true);
             return quotas;
         },
         [](ui::ViewController& quotas) { dynamic_cast<QuotasViewController&>(quotas).dutyFreeClick(); }},
        {"the catalogue's shopping list", phone, [] { return std::make_shared<ui::ViewController>(); },
         [](ui::ViewController& catalogue) { DutyFreeNavigation::openList(catalogue, std::nullopt); }},
        {"the tablet shops' duty-free catalogue", tablet,
         [] { return std::make_shared<iPadShoppingViewController>("iPadShoppingView", true); },
         [](ui::ViewController& shops) { dynamic_cast<iPadShoppingViewController&>(shops).websiteClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<ui::Window>(c.screen);
        auto opener = c.opener();
        window->setRootViewController(opener);
        window->makeKeyAndVisible();
        ui::TestDriver driver(window);
        driver.runUntilIdle();
        // Turned before anything is presented: the check after the presentation can then tell
        // whether the new controller moved the window back upright.
        window->setInterfaceOrientation(ui::InterfaceOrientation::PortraitUpsideDown);

        c.open(*opener);
        driver.advance(1); // the slide up
        // The pointer cast gives null both when nothing was presented and when it was something
        // other than a navigation controller, so the next line catches either. That ASSERT leaves
        // the whole test, and the remaining cases are not run.
        auto* navigation = dynamic_cast<ui::NavigationController*>(opener->presentedViewController());
        ASSERT_TRUE(navigation);
        expectPortraitRule(*navigation);
        EXPECT_EQ(window->interfaceOrientation(), ui::InterfaceOrientation::PortraitUpsideDown);

        // Taken down in order before the next case: first what was presented, then the opener as
        // the window's root, with the driver run after each while this window still exists.
        opener->dismissViewController(false);
        driver.runUntilIdle();
        window->setRootViewController(nullptr);
        driver.runUntilIdle();
    }

    // The traces of the loop ended with their iterations; this one marks failures from here to the
    // end of the test.
    SCOPED_TRACE("the phone's root");
    // Set ahead of the launch, so that it already holds when the delegate starts up.
    foundation::Reachability::setForcedOffline(true);
    auto delegate = std::make_shared<QXAAppDelegate_iPhone>();
    // The delegate's controller is read after the launch, and the ASSERT guards the dereference
    // that follows it. No window is turned upside down here; only the controller's answers are
    // checked.
    ui::Application::shared().launch(delegate, ui::UserInterfaceIdiom::Phone, {});
    ASSERT_TRUE(delegate->navigationController());
    expectPortraitRule(*delegate->navigationController());
}

} // namespace
