// Pictures of the tablet duty-free catalogue against their references (fonts pinned): the stores
// level under its banner, a store's categories under its whole title, and a products level with its
// pictures in.

#include "iPadDutyFreeViewTestSupport.h"

#include "platform/ui/Renderer.h"

#include <algorithm>
#include <filesystem>

using namespace ipaddutyfreetest;

namespace {

class iPadDutyFreeViewPictureTest : public iPadDutyFreeViewTest {
protected:
    void expectPicture(const std::string& name)
    {
        driver->advance(0.5);
        auto picture = ui::Renderer::render(*window);
        auto reference = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "shopping" / (name + ".png");
        auto result = ui::TestDriver::compareWithReference(*picture, reference,
                                                           "iPadDutyFreeViewPictureTest." + name + "_err.png");
        EXPECT_TRUE(result.matches) << result.message;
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
            driver->runUntilIdle();
            auto cells = products->dutyFreeTable->visibleCells();
            return !cells.empty() && std::ranges::all_of(cells, [](auto& cell) {
                auto product = std::dynamic_pointer_cast<DutyFreeProductCell>(cell);
                return product && product->thumbImage->image();
            });
        },
        10));
    expectPicture("ipad_dutyfree_products");
}
