// Pictures of the shop lists against their references (fonts pinned): the phone's international
// shops with their icons and the duty-free row, and the tablet's domestic shops two a row.

#include "ShopListTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "shopping/ShopViewController.h"
#include "shopping/iPadShoppingViewController.h"
#include "tests/support/PictureCheck.h"

#include <filesystem>

namespace {

class ShopListPictureTest : public shoplisttest::ShopListTest {
protected:
    ShopListPictureTest() { foundation::Reachability::setForcedOffline(true); }

    void expectPicture(ui::TestDriver& driver, const std::string& name)
    {
        driver.runUntilIdle();
        ui::Window& window = driver.window();
        EXPECT_TRUE(testsupport::matchesReference(window, testsupport::referencePicture("shopping", name)));
    }
};

TEST_F(ShopListPictureTest, PhoneInternationalShops)
{
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    auto screen = std::make_shared<ShopViewController>("ShopView", true);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ui::TestDriver driver(window);
    driver.runUntilIdle();
    ASSERT_TRUE(driver.tap(*screen->tab(3)));
    expectPicture(driver, "shop_list_phone");
    window->setRootViewController(nullptr);
}

TEST_F(ShopListPictureTest, TabletDomesticShops)
{
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 768, 1024});
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    ui::TestDriver driver(window);
    expectPicture(driver, "shop_list_tablet");
    window->setRootViewController(nullptr);
}

} // namespace
