#include "info/WebViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/WebPagesService.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path dataDir()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "info";
}

// The magazine page as a traveller sees it: the screen's bar over the page's heading, paragraph
// with bold and italic runs, and list, in the pinned fonts.
TEST(WebPagePicture, TheMagazinePageMatchesItsReference)
{
    setenv("FONTCONFIG_FILE", (dataDir() / "fonts.conf").c_str(), 1);
    foundation::RunLoop::main();
    testsupport::StandinFixture standin;
    testsupport::ScreenHarness harness;
    auto screen = std::make_shared<WebViewController>("WebView");
    screen->setRequestedUrl(standin.url(standin::WebPagesService::MagazineEnPath));
    screen->setRequestedTitle("Magazine");
    harness.show(screen, testsupport::ScreenHarness::Wait::None);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !screen->webView->isLoading(); }));
    harness.driver.runUntilIdle();
    EXPECT_TRUE(testsupport::waitUntilIdle()); // the indicator's fade
    harness.window->layoutIfNeeded();

    EXPECT_TRUE(testsupport::matchesReference(*harness.window, testsupport::referencePicture("info", "web_page")));
}

} // namespace
