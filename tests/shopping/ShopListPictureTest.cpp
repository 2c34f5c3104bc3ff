// Pictures of the shop lists against their references (fonts pinned): the phone's international
// shops with their icons and the duty-free row, and the tablet's domestic shops two a row.

#include "ShopListTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "shopping/ShopViewController.h"
#include "shopping/iPadShoppingViewController.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenHarness.h"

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
    testsupport::ScreenHarness harness;
    auto screen = std::make_shared<ShopViewController>("ShopView", true);
    harness.show(screen);
    ASSERT_TRUE(harness.driver.tap(*screen->tab(3)));
    expectPicture(harness.driver, "shop_list_phone");
}

TEST_F(ShopListPictureTest, TabletDomesticShops)
{
    testsupport::ScreenHarness harness{testsupport::Device::Tablet};
    auto screen = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    harness.show(screen, testsupport::ScreenHarness::Wait::None);
    expectPicture(harness.driver, "shop_list_tablet");
}

} // namespace
