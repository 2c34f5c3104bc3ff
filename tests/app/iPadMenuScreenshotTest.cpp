// A pixel check of the tablet's open side menu over the travel screen (its prices loaded), with both
// badges, in pinned fonts.

#include "tests/app/iPadShellTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/PictureCheck.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/iPadToFromViewController.h"

namespace {

class TabletMenuPicture : public ipadtest::TabletShellTest {
protected:
    TabletMenuPicture() { uitest::pinFonts(); }
};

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

    EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("app", "tablet_menu")));
}

} // namespace
