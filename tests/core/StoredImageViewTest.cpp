// The picture view that keeps its pictures in the store's picture files (Image), the manager of a
// screen's pictures, and image views loading through the picture service with an indicator.

#include "core/Image.h"
#include "core/ImageLoaderManager.h"
#include "core/ImageViewLoadingIndicator.h"
#include "core/StorageManager.h"
#include "core/StringAdditions.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using standin::PictureService;
using ui::Rect;

namespace {

foundation::Bytes bytesOf(const std::string& text)
{
    return foundation::Bytes(text.begin(), text.end());
}

std::shared_ptr<ui::Image> picture(double width, double height)
{
    return ui::Image::drawn({width, height}, 1, [&](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::redColor());
        context.fillRect({0, 0, width, height});
    });
}

class ScreenDelegate : public ImageLoaderManagerDelegate {
public:
    void showImage() override { ++shown; }
    int shown = 0;
};

class StoredImageView : public ::testing::Test {
protected:
    ~StoredImageView() override { foundation::Reachability::setForcedOffline(false); }

    // An Image of the screen's manager, 100 by 100 points.
    std::shared_ptr<Image> makeImage(Rect frame = {0, 0, 100, 100})
    {
        auto image = std::make_shared<Image>(frame);
        manager->addImage(image);
        return image;
    }
    bool waitForLoad(const Image& image)
    {
        return foundation::RunLoop::main().runUntil([&] { return image.isLoaded(); });
    }
    std::optional<foundation::Bytes> storedFile(const std::string& url)
    {
        auto name = md5(url);
        return name ? foundation::FileData::read(storage.getImagePath(*name)) : std::nullopt;
    }
    std::size_t requestsFor(const char* path) { return standin.server().requestLog().forPath(path).size(); }
    std::string unavailableText(const Image& image) { return image.mUnavailable() ? image.mUnavailable()->text() : ""; }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    StorageManager& storage = StorageManager::sharedStorageManager();
    std::shared_ptr<ImageLoaderManager> manager = std::make_shared<ImageLoaderManager>();
    ScreenDelegate screen;
};

} // namespace

// The view takes the picture's shape, as large as fits; it stores the shown picture only when it
// was scaled and the store has no file for the address yet.
TEST_F(StoredImageView, ResizeFitsThePictureIntoTheRectangle)
{
    struct Case {
        const char* name;
        std::optional<ui::Size> picture;
        Rect rect;
        Rect viewFrame;
        Rect imageViewFrame;
        bool stores;
    };
    const Case cases[] = {
        {"400 x 200 into 100 x 100", ui::Size{400, 200}, {10, 20, 100, 100}, {10, 20, 100, 50}, {0, 0, 100, 50}, true},
        {"100 x 50 into 100 x 100: a ratio of 1", ui::Size{100, 50}, {0, 0, 100, 100}, {0, 0, 100, 50}, {0, 0, 100, 100}, false},
        {"50 x 50 grows into 100 x 100", ui::Size{50, 50}, {0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 100, 100}, true},
        {"no picture", std::nullopt, {5, 5, 120, 90}, {5, 5, 120, 90}, {0, 0, 120, 90}, false},
        {"no picture, one point wide", std::nullopt, {0, 0, 1, 90}, {0, 0, 1, 90}, {0, 0, 100, 100}, false},
    };
    foundation::Reachability::setForcedOffline(true); // the address is tried, so it is the image's name
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string url = standin.url(PictureService::SmallPngPath) + "?" + c.name;
        auto image = std::make_shared<Image>(Rect{0, 0, 100, 100});
        image->setUrl(url);
        image->setImage(c.picture ? picture(c.picture->width, c.picture->height) : nullptr);
        image->resize(c.rect);
        EXPECT_EQ(image->frame(), c.viewFrame);
        EXPECT_EQ(image->imageView()->frame(), c.imageViewFrame);
        EXPECT_EQ(storedFile(url).has_value(), c.stores);
    }
}

// A downloaded picture is stored as it came and never re-encoded by fitting; the next view for the
// address shows it from the store at once, with no request.
TEST_F(StoredImageView, AStoredAddressShowsWithoutARequestAndFittingNeverOverwritesIt)
{
    manager->setMDelegate(&screen);
    std::string url = standin.url(PictureService::SmallPngPath);
    auto first = makeImage();
    first->setUrl(url);
    EXPECT_TRUE(first->mLoading()->isAnimating());
    ASSERT_TRUE(waitForLoad(*first));
    EXPECT_EQ(screen.shown, 1);
    EXPECT_FALSE(first->mLoading()->isAnimating());
    EXPECT_EQ(first->frame(), (Rect{0, 0, 100, 100.0 * 40 / 60}));
    for (Rect rect : {Rect{0, 0, 30, 30}, Rect{0, 0, 240, 100}})
        first->resize(rect);
    EXPECT_EQ(storedFile(url), bytesOf(PictureService::smallPng()));

    auto second = makeImage();
    second->setUrl(url);
    EXPECT_TRUE(second->isLoaded()); // from the store, inside the call
    ASSERT_TRUE(second->imageView()->image());
    EXPECT_EQ(second->imageView()->image()->pixelWidth(), 60);
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 1u);

    // Shown from the store, the address is loaded again (from the store); after a download it is not.
    int shownBefore = screen.shown;
    second->setUrl(url);
    first->setUrl(url);
    EXPECT_EQ(screen.shown, shownBefore + 1);
    EXPECT_EQ(requestsFor(PictureService::SmallPngPath), 1u);
}

// Whatever gives no picture leaves the message, and nothing in the store for the address.
TEST_F(StoredImageView, WithoutAPictureTheViewSaysWhy)
{
    struct Case {
        const char* name;
        std::string url;
        const char* message;
        bool offline = false;
        bool garbageStored = false;
    };
    const Case cases[] = {
        {"404 page", standin.url(PictureService::MissingPath), "No connection"},
        {"404 with a picture", standin.url(PictureService::PlaceholderPath), "No connection"},
        {"a page instead of a picture", standin.url(PictureService::PagePath), "No connection"},
        {"a picture over the pixel cap", standin.url(PictureService::HugePngPath), "No connection"},
        {"no network", standin.url(PictureService::SmallJpegPath), "No connection", true},
        {"no address", "", "No picture"},
        {"a stored file that is no picture", standin.url(PictureService::SmallJpegPath) + "?bad", "No picture", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::Reachability::setForcedOffline(c.offline);
        if (c.garbageStored)
            storage.saveImage(bytesOf("<html>not a picture</html>"), c.url);
        auto image = makeImage();
        image->setUrl(c.url);
        ASSERT_TRUE(waitForLoad(*image));
        EXPECT_FALSE(image->imageView()->image());
        EXPECT_EQ(unavailableText(*image), c.message);
        EXPECT_EQ(storedFile(c.url).has_value(), c.garbageStored);
    }
}

TEST_F(StoredImageView, ANoPictureViewWithItsDottedFrame)
{
    uitest::pinFonts();
    foundation::Reachability::setForcedOffline(true);
    auto holder = std::make_shared<ui::View>(Rect{0, 0, 140, 100});
    holder->setBackgroundColor(ui::Color::whiteColor());
    auto image = holder->addSubview(std::make_shared<Image>(Rect{10, 10, 120, 80}));
    manager->addImage(image);
    image->setImageUrl(standin.url(PictureService::SmallPngPath), Image::WithBound{true});
    ASSERT_TRUE(waitForLoad(*image));
    foundation::RunLoop::main().runUntilIdle();

    EXPECT_TRUE(testsupport::matchesReference(*holder, testsupport::referencePicture("core", "image_no_picture")));
}

// The manager adopts its images, lets each show itself and tells the screen; reset breaks the links.
TEST_F(StoredImageView, TheManagerKeepsItsImagesUntilReset)
{
    manager->setMDelegate(&screen);
    auto own = std::make_shared<ImageLoaderManager>();
    auto adopted = makeImage();
    auto keepsItsDelegate = std::make_shared<Image>(Rect{0, 0, 50, 50});
    keepsItsDelegate->setDelegate(own);
    manager->addImage(keepsItsDelegate);
    EXPECT_EQ(adopted->delegate(), manager);
    EXPECT_EQ(keepsItsDelegate->delegate(), own);

    // Placed only into an empty place, the list padded up to it.
    auto placed = std::make_shared<Image>();
    manager->insertImage(placed, 4);
    manager->insertImage(std::make_shared<Image>(), 4);
    manager->insertImage(std::make_shared<Image>(), -1);
    EXPECT_EQ(manager->images().size(), 5u);
    EXPECT_EQ(manager->getImage(4), placed);
    EXPECT_EQ(manager->getImage(2), nullptr);
    EXPECT_EQ(manager->getImage(9), nullptr);
    manager->insertImage(std::make_shared<Image>());
    EXPECT_EQ(manager->images().size(), 6u);
    manager->deleteImageAtIndex(0);
    EXPECT_EQ(manager->getImage(0), adopted);

    // A cancelled download reports nothing.
    standin.server().faults().set(PictureService::SmallJpegPath, {.delayMs = 200});
    adopted->setUrl(standin.url(PictureService::SmallJpegPath));
    manager->cancel();
    foundation::RunLoop::main().runUntil([&] { return adopted->isLoaded(); }, 0.5);
    EXPECT_FALSE(adopted->isLoaded());
    EXPECT_EQ(screen.shown, 0);

    manager->reset();
    EXPECT_TRUE(manager->images().empty());
    EXPECT_EQ(adopted->delegate(), nullptr);
    EXPECT_EQ(placed->delegate(), nullptr);
    EXPECT_EQ(manager->position(), 0);
}

// The indicator shows while the service loads and goes when it reports, success or not; a view
// freed meanwhile is skipped.
TEST_F(StoredImageView, AnIndicatorShowsWhileThePictureServiceLoads)
{
    ui::ImageDownloadService::shared().clearMemory();
    struct Case {
        const char* path;
        bool delivers;
    };
    for (const Case c : {Case{PictureService::SmallPngPath, true}, Case{PictureService::MissingPath, false}}) {
        SCOPED_TRACE(c.path);
        auto view = std::make_shared<ui::ImageView>(Rect{0, 0, 120, 60});
        int completions = 0;
        std::optional<foundation::Error> reported;
        setIndicatorImageWithURL(*view, standin.url(c.path), [&](auto image, auto error, auto, const std::string&) {
            ++completions;
            reported = error;
        });
        auto* indicator = view->viewWithTag(LoadingIndicatorTag);
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->frame(), (Rect{41.5, 11.5, 37, 37}));
        EXPECT_TRUE(static_cast<ui::ActivityIndicatorView*>(indicator)->isAnimating());
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return completions == 1; }));
        EXPECT_FALSE(view->viewWithTag(LoadingIndicatorTag));
        EXPECT_EQ(view->image() != nullptr, c.delivers);
        EXPECT_EQ(reported.has_value(), !c.delivers);
    }

    auto freed = std::make_shared<ui::ImageView>(Rect{0, 0, 120, 60});
    bool completed = false;
    setIndicatorImageWithURL(*freed, standin.url(PictureService::SmallJpegPath), ui::ActivityIndicatorViewStyle::Gray,
                             [&](auto image, auto, auto, const std::string&) { completed = image != nullptr; });
    freed.reset();
    EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return completed; }));
    ui::ImageDownloadService::shared().clearMemory();
}
