// A picture of the phone shop page against its reference (fonts pinned): logo, a product picture,
// the description, the hours and the telephone button.

#include "ShopDetailTestSupport.h"

#include "platform/ui/Renderer.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "shopping/ShopDetailViewController.h"

#include <filesystem>

namespace {

using shopdetailtest::picture;
using standin::PictureService;

std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "shopping";
}

class ShopDetailPictureTest : public shopdetailtest::ShopDetailTest {};

TEST_F(ShopDetailPictureTest, APhonePageWithPicturesTextHoursAndPhone)
{
    store({{.id = 501,
            .name = "Tollfri Nord",
            .descr = "<p>Parfyme, sjokolade og reisevarer til gode priser.</p><p>Velkommen innom!</p>",
            .phone = "+47 51 00 00 01 / +47 51 00 00 02",
            .logo = picture(PictureService::SmallJpegPath, "logo"),
            .hours = {{"Man-fre", "05:00-21:00"}, {"Lør", "06:00-18:00"}, {"Søn", "07:00-21:00"}},
            .products = {picture(PictureService::SmallPngPath, "1"), picture(PictureService::SmallPngPath, "2")}}});
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    ui::TestDriver driver{window};
    auto page = std::make_shared<ShopDetailViewController>("ShopDetailView", 501);
    page->setMIsShop(true);
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    ASSERT_TRUE(waitForContent(*page->mManager(), *page->mDescr));
    clock.advance(1); // the pictures' fades
    driver.runUntilIdle();

    auto drawn = ui::Renderer::render(*window);
    auto result = ui::TestDriver::compareWithReference(*drawn, dataDir() / "shop_detail_phone.png",
                                                       "ShopDetailPictureTest.APhonePageWithPicturesTextHoursAndPhone_err.png");
    EXPECT_TRUE(result.matches) << result.message;
    window->setRootViewController(nullptr);
    driver.runUntilIdle();
}

} // namespace
