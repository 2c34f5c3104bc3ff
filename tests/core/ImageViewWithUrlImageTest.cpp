#include "core/ImageDownloadOperation.h"
#include "core/ImageViewWithUrlImage.h"
#include "core/LocalStorage.h"
#include "core/StringAdditions.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <thread>

using standin::PictureService;

namespace {

class CountingDelegate : public ImageViewWithUrlImageDelegate {
public:
    void imageWasLoaded(ImageViewWithUrlImage& view) override
    {
        ++count;
        shown = view.image();
    }
    int count = 0;
    std::shared_ptr<ui::Image> shown;
};

class ImageViewWithUrlImageTest : public ::testing::Test {
protected:
    ~ImageViewWithUrlImageTest() override { foundation::Reachability::setForcedOffline(false); }

    std::shared_ptr<ImageViewWithUrlImage> makeView()
    {
        auto view = std::make_shared<ImageViewWithUrlImage>(ui::Rect{0, 0, 100, 80});
        view->setDelegate(&delegate);
        return view;
    }
    bool waitForDisplays(int count)
    {
        return foundation::RunLoop::main().runUntil([&] { return delegate.count >= count; });
    }
    std::size_t requestsFor(const char* path) { return standin.server().requestLog().forPath(path).size(); }
    bool stored(const std::string& url) { return LocalStorage::isImageExist(*md5(url)); }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    CountingDelegate delegate;
};

std::shared_ptr<ui::Image> picture(double width)
{
    return ui::Image::drawn({width, 10}, 2, [](ui::GraphicsContext&) {});
}

} // namespace

// The first view downloads and stores; a later one shows the stored file with no request at all.
TEST_F(ImageViewWithUrlImageTest, AStoredAddressShowsWithoutARequest)
{
    std::string url = standin.url(PictureService::SmallPngPath);
    coretest::NoticeRecorder notices(MyEventsNotificationFileName + *md5(url));
    auto first = makeView();
    first->setUrlOfImage(url);
    EXPECT_TRUE(first->activityIndicator()->isAnimating());
    ASSERT_TRUE(waitForDisplays(1));
    ASSERT_TRUE(first->image());
    EXPECT_EQ(first->image()->size().width, 30); // stored pictures are read at scale 2
    EXPECT_TRUE(first->activityIndicator()->isHidden());
    EXPECT_TRUE(stored(url));

    // The notice reaches every view that observes the address: the first shows it again.
    auto second = makeView();
    second->setUrlOfImage(url);
    ASSERT_TRUE(waitForDisplays(3));
    ASSERT_TRUE(second->image());
    EXPECT_EQ(second->image()->pixelWidth(), 60);
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 1u);
    ASSERT_EQ(notices.count(), 2u);
    EXPECT_TRUE(ImageDownloadOperation::imageOfNotification(notices.last()));
}

// An error page or a picture over the cap is shown as nothing and never stored, so the address is
// asked for again next time instead of answering with the error for good.
TEST_F(ImageViewWithUrlImageTest, ErrorPagesAndOversizedPicturesAreNotStored)
{
    for (const char* path : {PictureService::MissingPath, PictureService::PlaceholderPath, PictureService::PagePath,
                             PictureService::HugePngPath}) {
        SCOPED_TRACE(path);
        std::string url = standin.url(path);
        int before = delegate.count;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            auto view = makeView();
            view->setUrlOfImage(url);
            ASSERT_TRUE(waitForDisplays(before + attempt));
            EXPECT_FALSE(view->image());
            EXPECT_FALSE(view->activityIndicator()->isAnimating());
        }
        EXPECT_FALSE(stored(url));
        EXPECT_EQ(requestsFor(path), 2u);
    }
}

TEST_F(ImageViewWithUrlImageTest, SettingTheSameAddressAnotherOrNone)
{
    std::string png = standin.url(PictureService::SmallPngPath);
    auto view = makeView();
    view->setUrlOfImage(png);
    ASSERT_TRUE(waitForDisplays(1));
    auto shown = view->image();
    view->setUrlOfImage(png); // nothing happens
    EXPECT_EQ(view->image(), shown);
    EXPECT_FALSE(view->activityIndicator()->isAnimating());

    standin.server().faults().set(PictureService::SmallJpegPath, {.delayMs = 150});
    view->setUrlOfImage(standin.url(PictureService::SmallJpegPath));
    EXPECT_FALSE(view->image()); // empty until the new picture comes
    ASSERT_TRUE(waitForDisplays(2));
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelWidth(), 40);

    for (std::string none : {"", "abcd"}) { // no address, or one too short to fetch
        view->setUrlOfImage(none);
        EXPECT_FALSE(view->image());
        EXPECT_FALSE(view->activityIndicator()->isAnimating());
    }
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate.count, 2);
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath) + requestsFor(PictureService::SmallJpegPath), 2u);
}

// Type 0 shows every picture as it comes; other types show the latest once, and only once the run
// loop is back in its default mode.
TEST_F(ImageViewWithUrlImageTest, OtherPresentationTypesCoalesceAndWaitWhileTracking)
{
    struct Case {
        int type;
        int displaysWhileTracking;
        int displaysAfter;
    };
    for (const Case c : {Case{0, 2, 2}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.type);
        foundation::Reachability::setForcedOffline(true); // the view's own download ends at once
        delegate = {};
        auto view = makeView();
        view->setPresentationType(c.type);
        std::string url = standin.url(PictureService::SmallPngPath) + "?type=" + std::to_string(c.type);
        view->setUrlOfImage(url);
        ASSERT_TRUE(waitForDisplays(1));

        auto& loop = foundation::RunLoop::main();
        loop.setCurrentMode(foundation::RunLoopMode::Tracking);
        auto first = picture(11), latest = picture(12);
        std::thread loader([&] {
            for (const auto& arriving : {first, latest}) {
                foundation::Notification notice{MyEventsNotificationFileName + *md5(url), nullptr, {}};
                notice.userObjects.emplace(UserInfoImageKey, arriving);
                view->imageWasLoaded(notice);
            }
        });
        loader.join();
        loop.runUntilIdle();
        EXPECT_EQ(delegate.count - 1, c.displaysWhileTracking);

        loop.setCurrentMode(foundation::RunLoopMode::Default);
        loop.runUntilIdle();
        EXPECT_EQ(delegate.count - 1, c.displaysAfter);
        EXPECT_EQ(view->image(), latest);
    }
}
