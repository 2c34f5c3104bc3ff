// Pictures of the tablet duty-free catalogue against their references (fonts pinned): the stores
// level under its banner, a store's categories under its whole title, and a products level with its
// pictures in.

#include "iPadDutyFreeViewTestSupport.h"

#include "tests/support/PictureCheck.h"

#include <algorithm>
#include <filesystem>

using namespace ipaddutyfreetest;

namespace {

class iPadDutyFreeViewPictureTest : public iPadDutyFreeViewTest {
protected:
    void expectPicture(const std::string& name)
    {
        driver.advance(0.5);
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("shopping", name)));
    }
};

} // namespace

TEST_F(iPadDutyFreeViewPictureTest, ThreeLevels)
{
    expectPicture("ipad_dutyfree_stores");

    tapRow(*stores, {1, 1});
    ASSERT_EQ(top()->tableType(), 2);
    expectPicture("ipad_dutyfree_categories");
    top()->backClick();

    auto* products = openProducts("5110", "252", "Single Malt");
    ASSERT_TRUE(foundation::RunLoop::main().runUntil(
        [&] {
            driver.runUntilIdle();
            auto cells = products->dutyFreeTable->visibleCells();
            return !cells.empty() && std::ranges::all_of(cells, [](auto& cell) {
                auto product = std::dynamic_pointer_cast<DutyFreeProductCell>(cell);
                return product && product->thumbImage->image();
            });
        },
        10));
    expectPicture("ipad_dutyfree_products");
}
