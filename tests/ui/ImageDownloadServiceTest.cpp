#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/ImageViewDownload.h"
#include "platform/ui/Window.h"
#include "standin/PictureService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace ui;
using standin::PictureService;

namespace {

// Holds what one completion received. ImageCacheType::None stands for a picture from the network,
// and failures and the fallback of download() can carry it too.
struct Delivery {
    std::shared_ptr<Image> image;
    std::optional<foundation::Error> error;
    ImageCacheType cacheType;
};

class ImageDownloadServiceTest : public ::testing::Test {
protected:
    // The shared service outlives each test, so pictures left in memory by one could answer the
    // next without a request. Clearing on both sides prevents that; the disk copies are not
    // touched here.
    ImageDownloadServiceTest() { service.clearMemory(); }
    ~ImageDownloadServiceTest() override { service.clearMemory(); }

    // Asks for the address and waits for the delivery.
    Delivery download(const std::string& url)
    {
        // Being optional, this tells a completion that has not run from one that ran with a null
        // image.
        std::optional<Delivery> delivered;
        service.downloadImage(url, [&](std::shared_ptr<Image> image, std::optional<foundation::Error> error,
                                       ImageCacheType type, const std::string&) {
            delivered = Delivery{std::move(image), std::move(error), type};
        });
        // A picture in memory has been delivered by now, so the condition already holds. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return delivered.has_value(); }));
        // After a timeout the caller gets neither image nor error, so an assertion on either one
        // fails there as well.
        return delivered.value_or(Delivery{nullptr, std::nullopt, ImageCacheType::None});
    }
    std::size_t requestsFor(const char* path) { return standin.server().requestLog().forPath(path).size(); }
    std::size_t storedFiles()
    {
        std::error_code error;
        auto folder = ImageDownloadService::diskCacheFolder();
        // The folder may not exist before something is stored; that counts as zero files, and the
        // error code overload keeps the check from throwing.
        if (!std::filesystem::is_directory(folder, error))
            return 0;
        // The empty braces become a default directory_iterator, which is the end of the walk.
        // Subfolders count as one entry and are not entered.
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder exists
    // before the server starts and until after it is gone.
    testsupport::TempAppDir appDir;
    testsupport::StandinFixture standin;
    ImageDownloadService& service = ImageDownloadService::shared();
};

} // namespace

// Fetched once: then from memory (inside the call), and from disk once memory has let it go.
TEST_F(ImageDownloadServiceTest, APictureIsFetchedOnceThenServedFromMemoryOrDisk)
{
    std::string url = standin.url(PictureService::SmallPngPath);
    EXPECT_FALSE(service.cachedImageExists(url));

    auto first = download(url);
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.cacheType, ImageCacheType::None);
    EXPECT_EQ(first.image->pixelWidth(), 60);
    EXPECT_TRUE(service.cachedImageExists(url));

    // No run loop turns between the call and the check, so the flag can be true only if the
    // completion ran before downloadImage returned.
    bool calledInside = false;
    service.downloadImage(url, [&](auto image, auto, ImageCacheType type, const std::string&) {
        calledInside = image && type == ImageCacheType::Memory;
    });
    EXPECT_TRUE(calledInside);

    // Dropping the memory copy leaves the disk copy, which is enough for cachedImageExists and
    // makes the next delivery report Disk.
    service.clearMemory();
    EXPECT_TRUE(service.cachedImageExists(url));
    auto fromDisk = download(url);
    ASSERT_TRUE(fromDisk.image);
    EXPECT_EQ(fromDisk.cacheType, ImageCacheType::Disk);
    // Three loads were answered, but only the first reached the server.
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 1u);
}

// Requests for one address while it is on its way share one fetch; a cancelled one hears nothing.
TEST_F(ImageDownloadServiceTest, RequestsForOneAddressShareOneFetch)
{
    // The 200 ms delay keeps the first fetch on its way while the others join it and one is
    // cancelled.
    standin.server().faults().set(PictureService::SmallJpegPath, {.delayMs = 200});
    std::string url = standin.url(PictureService::SmallJpegPath);
    std::vector<int> heard;
    auto ask = [&](int who) {
        // The number is captured by value because the completion runs after ask() has returned.
        return service.downloadImage(url, [&heard, who](auto image, auto, auto, const std::string&) {
            if (image)
                heard.push_back(who);
        });
    };
    ask(1);
    auto cancelled = ask(2);
    ask(3);
    service.cancelDownload(cancelled);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return heard.size() == 2; }));
    // Two callers have been heard; draining the loop gives a wrongly kept callback for the
    // cancelled one a chance to show up.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(requestsFor(PictureService::SmallJpegPath), 1u);
}

// What is not a picture we may show is reported and never stored, so the next request asks again.
TEST_F(ImageDownloadServiceTest, ErrorPagesAndOversizedPicturesAreNotStored)
{
    struct Case {
        const char* path;
        const char* domain;
        long code;
    };
    const Case cases[] = {
        {PictureService::MissingPath, ImageDownloadErrorDomain, long(ImageDownloadErrorCode::BadStatus)},
        {PictureService::PlaceholderPath, ImageDownloadErrorDomain, long(ImageDownloadErrorCode::BadStatus)},
        {PictureService::PagePath, ImageDownloadErrorDomain, long(ImageDownloadErrorCode::NotAPicture)},
        {PictureService::HugePngPath, ImageDownloadErrorDomain, long(ImageDownloadErrorCode::NotAPicture)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string url = standin.url(c.path);
        // The second attempt must fail in the same way and reach the server again, which gives the
        // two requests counted below. A remembered failure or a stored page would leave the count
        // at 1.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto delivered = download(url);
            EXPECT_FALSE(delivered.image);
            ASSERT_TRUE(delivered.error);
            EXPECT_EQ(delivered.error->domain, c.domain);
            EXPECT_EQ(delivered.error->code, c.code);
        }
        EXPECT_FALSE(service.cachedImageExists(url));
        EXPECT_EQ(requestsFor(c.path), 2u);
    }
    EXPECT_EQ(storedFiles(), 0u);
}

TEST_F(ImageDownloadServiceTest, AnImageViewShowsThePictureAndAFreedOneIsLeftAlone)
{
    auto view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
    // The view starts with a picture so that the clearing done by setImageWithURL can be seen.
    view->setImage(Image::drawn({10, 10}, 1, [](GraphicsContext&) {}));
    int completions = 0;
    setImageWithURL(*view, standin.url(PictureService::SmallPngPath), [&](auto image, auto, auto, const std::string&) {
        ++completions;
    });
    EXPECT_FALSE(view->image()); // cleared until the picture comes
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return completions == 1; }));
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelWidth(), 60);

    // A second load replaces the first, whose completion never runs; a freed view is not touched.
    standin.server().faults().set(PictureService::SmallJpegPath, {.delayMs = 100});
    // The three completions add 1, 100 and 10, so the sum tells which ones ran: 11 means the first
    // and third, while 111 would mean that the replaced load was heard too.
    setImageWithURL(*view, standin.url(PictureService::SmallJpegPath), [&](auto, auto, auto, const std::string&) {
        completions += 100;
    });
    // The query makes this a different address, so the load is not merely a second listener on the
    // fetch it replaces.
    setImageWithURL(*view, standin.url(PictureService::SmallJpegPath) + "?again", [&](auto, auto, auto, const std::string&) {
        completions += 10;
    });
    // The view goes while its load is pending. The completion still runs and adds its 10.
    view.reset();
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return completions == 11; }));
    // This wait is expected to run out, so its result is ignored; it gives the replaced completion
    // time to push the sum past 11.
    foundation::RunLoop::main().runUntil([&] { return completions > 11; }, 0.5);
    EXPECT_EQ(completions, 11);
}

// A headless driver waits for the pictures in view: an image view whose download is under way and
// a spinning loading indicator count while they show; hidden ones and finished loads do not.
TEST_F(ImageDownloadServiceTest, TheDriverListsTheVisibleViewsStillAwaitingPictures)
{
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto shown = window->addSubview(std::make_shared<ImageView>(Rect{0, 0, 100, 100}));
    auto hidden = window->addSubview(std::make_shared<ImageView>(Rect{0, 100, 100, 100}));
    hidden->setHidden(true);
    // The window is 480 high, so a view starting at y 600 lies wholly below it.
    auto offScreen = window->addSubview(std::make_shared<ImageView>(Rect{0, 600, 100, 100}));
    auto spinner = window->addSubview(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray));
    spinner->setCenter({200, 50});
    TestDriver driver(window);
    EXPECT_TRUE(driver.viewsAwaitingPictures().empty());

    standin.server().faults().set(PictureService::SmallPngPath, {.delayMs = 200});
    for (auto& view : {shown, hidden, offScreen})
        setImageWithURL(*view, standin.url(PictureService::SmallPngPath));
    spinner->startAnimating();
    // All three image views are loading, but the hidden one and the one outside the window are
    // left out. The expected order is the order in which the views were added.
    EXPECT_EQ(driver.viewsAwaitingPictures(), (std::vector<View*>{shown.get(), spinner.get()}));

    spinner->stopAnimating();
    // With the spinner stopped, the list empties once the shown view's own load finishes.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return driver.viewsAwaitingPictures().empty(); }));
    EXPECT_TRUE(shown->image());
    // Being hidden kept this view off the driver's list but did not stop its load, which has
    // finished as well.
    EXPECT_FALSE(isImageLoadUnderWay(*hidden));
}

// Refreshing a cached picture shows the copy at once and asks the server again, naming the copy's
// ETag and Last-Modified: an unchanged picture is answered 304 and heard once; a changed one
// replaces the stored copy, is swapped into the view and heard a second time.
TEST_F(ImageDownloadServiceTest, ARefreshShowsTheCachedCopyThenSwapsInOnlyAChangedPicture)
{
    auto& pictures = standin.server().service<PictureService>();
    struct Case {
        const char* name;
        bool inMemory;
        int changedWidth; // 0: unchanged
    } cases[] = {
        {"unchanged, in memory", true, 0},
        {"unchanged, on disk", false, 0},
        {"changed, in memory", true, 30},
        {"changed, on disk", false, 20},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the built-in 80 x 40 picture back, undoing the replacement made by an earlier case.
        pictures.replacePicture(PictureService::WidePngPath, std::nullopt);
        // A new query per case gives each its own cache entry, while the server log still groups
        // the requests under one path.
        const std::string url = standin.url(PictureService::WidePngPath) + "?case=" + std::to_string(++number);
        ASSERT_TRUE(download(url).image);
        // The first download filled both memory and disk; clearing memory forces the refresh to
        // start from the disk copy.
        if (!c.inMemory)
            service.clearMemory();
        // The swap on the server must come after the first download, so that the cached copy is
        // the old picture.
        if (c.changedWidth)
            pictures.replacePicture(PictureService::WidePngPath, PictureService::drawnPng(c.changedWidth, 10));

        auto view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
        std::vector<std::pair<ImageCacheType, int>> heard; // where from, and the picture's width
        setImageWithURL(*view, url, ImageDownloadOptions::RefreshCached,
                        [&](auto image, auto, ImageCacheType type, const std::string&) {
                            heard.emplace_back(type, image ? image->pixelWidth() : 0);
                        });
        // Waiting for a number of completions would not do: an unchanged picture is heard once,
        // and a second call would go unnoticed. The end of loading covers both outcomes.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !service.isLoading(url); }));
        foundation::RunLoop::main().runUntilIdle();

        const auto asked = standin.server().requestLog().forPath(PictureService::WidePngPath).back();
        // The tag is that of the 80 x 40 picture even in the changed cases, since the request
        // names the copy held and not the one the server now has.
        EXPECT_EQ(asked.header("If-None-Match"), PictureService::entityTag(PictureService::drawnPng(80, 40)));
        EXPECT_EQ(asked.header("If-Modified-Since"), PictureService::BuiltInLastModified);
        const ImageCacheType cached = c.inMemory ? ImageCacheType::Memory : ImageCacheType::Disk;
        if (!c.changedWidth) {
            EXPECT_EQ(heard, (std::vector<std::pair<ImageCacheType, int>>{{cached, 80}}));
            continue;
        }
        // For "changed, on disk" this is {Disk, 80} followed by {None, 20}.
        EXPECT_EQ(heard, (std::vector<std::pair<ImageCacheType, int>>{{cached, 80}, {ImageCacheType::None, c.changedWidth}}));
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->pixelWidth(), c.changedWidth);
        // With memory empty, the plain download below has to read the disk copy, so its width
        // shows whether the file was replaced too.
        service.clearMemory();
        EXPECT_EQ(download(url).image->pixelWidth(), c.changedWidth) << "the stored copy was replaced";
    }
}

TEST_F(ImageDownloadServiceTest, OfflineOrWithoutAnAddressTheCompletionCarriesTheError)
{
    // An empty address still leads to a completion, so the wait inside download() ends normally.
    auto none = download("");
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code, long(ImageDownloadErrorCode::BadURL));

    foundation::Reachability::setForcedOffline(true);
    auto offline = download(standin.url(PictureService::SmallPngPath));
    // Offline mode is process-wide, so it is switched off before the assertions; one that returned
    // early would otherwise leave later tests offline.
    foundation::Reachability::setForcedOffline(false);
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->domain, foundation::URLErrorDomain);
    EXPECT_FALSE(offline.image);
}
