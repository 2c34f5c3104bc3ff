// A pixel check of the tablet's open side menu over the travel screen (its prices loaded), with both
// badges, in pinned fonts.

#include "tests/app/iPadShellTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/iPadToFromViewController.h"

namespace {

class TabletMenuPicture : public ipadtest::TabletShellTest {
protected:
    TabletMenuPicture() { uitest::pinFonts(); }
};

std::filesystem::path referenceDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "app";
}

TEST_F(TabletMenuPicture, TheOpenMenuMatchesItsReference)
{
    openContainer();
    ASSERT_TRUE(chooseRow(1));
    // The travel screen's parking prices come in over the network: the picture waits for them, so
    // its spinner has stopped.
    const auto& spinner = container->toFromViewController()->loadingIndicator;
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !spinner->isAnimating(); }, 120))
        << "the parking prices did not come";
    container->updateMessagesBadge("3");
    container->updatePromotionsBadge("12");
    container->showMenu();
    finishSlide();
    window->layoutIfNeeded();

    auto picture = ui::Renderer::render(*window);
    auto result = ui::TestDriver::compareWithReference(*picture, referenceDir() / "tablet_menu.png",
                                                       "TabletMenuPicture.TheOpenMenuMatchesItsReference_err.png");
    EXPECT_TRUE(result.matches) << result.message;
}

} // namespace
