// A picture of the phone shop page against its reference (fonts pinned): logo, a product picture,
// the description, the hours and the telephone button.

#include "ShopDetailTestSupport.h"

#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "shopping/ShopDetailViewController.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenHarness.h"

#include <filesystem>

namespace {

using shopdetailtest::picture;
using standin::PictureService;

// Renders a stored shop on the phone page and compares the window with a reference picture. The
// shop goes into the store first, the page finds it by its id, and the comparison waits until the
// pictures and the description are loaded and the fades are over.
class ShopDetailPictureTest : public shopdetailtest::ShopDetailTest {};

TEST_F(ShopDetailPictureTest, APhonePageWithPicturesTextHoursAndPhone)
{
    // The two product pictures come from one file but have different queries, which makes them two
    // addresses.
    store({{.id = 501,
            .name = "Tollfri Nord",
            .descr = "<p>Parfyme, sjokolade og reisevarer til gode priser.</p><p>Velkommen innom!</p>",
            .phone = "+47 51 00 00 01 / +47 51 00 00 02",
            .logo = picture(PictureService::SmallJpegPath, "logo"),
            .hours = {{"Man-fre", "05:00-21:00"}, {"Lør", "06:00-18:00"}, {"Søn", "07:00-21:00"}},
            .products = {picture(PictureService::SmallPngPath, "1"), picture(PictureService::SmallPngPath, "2")}}});
    testsupport::ScreenHarness harness;
    auto page = std::make_shared<ShopDetailViewController>("ShopDetailView", 501);
    page->setMIsShop(true);
    // The harness does not wait here; waitForContent() below does it for the pictures and the
    // description.
    harness.show(page, testsupport::ScreenHarness::Wait::None);
    ASSERT_TRUE(waitForContent(*page->mManager(), *page->mDescr));
    // The clock is manual, so the fades stand still until it is moved on.
    clock.advance(1); // the pictures' fades
    harness.driver.runUntilIdle();

    EXPECT_TRUE(testsupport::matchesReference(*harness.window, testsupport::referencePicture("shopping", "shop_detail_phone")));
}

} // namespace
