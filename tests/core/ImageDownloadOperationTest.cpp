// The download queue's operation and the file helpers of its cache folder.

#include "core/ImageDownloadOperation.h"
#include "core/ImageLoader.h"
#include "core/LocalStorage.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using standin::PictureService;

namespace {

// A function-level static, so the log callback can reach the lines without capturing anything. It
// outlives each case and is therefore cleared before each one.
std::vector<std::string>& capturedLog()
{
    static std::vector<std::string> lines;
    return lines;
}

class ImageDownloadOperationTest : public ::testing::Test {
protected:
    // Forced offline is a process-wide switch. Resetting it here covers tests that an ASSERT ends
    // early, so later downloads aren't refused.
    ~ImageDownloadOperationTest() override { foundation::Reachability::setForcedOffline(false); }

    // Queues the download and waits for its notice.
    foundation::Notification download(const std::string& url, const std::string& fileName,
                                      std::shared_ptr<ui::Image> mask = nullptr)
    {
        // The recorder must exist before the download is queued, or a quick notice could be posted
        // with nobody listening. The file name is part of the notice name, so downloads to other
        // files don't count.
        coretest::NoticeRecorder notices(MyEventsNotificationFileName + fileName);
        EXPECT_TRUE(ImageLoader::sharedImageLoader().loadImageFromUrl(url, fileName, std::move(mask)));
        EXPECT_TRUE(notices.waitFor());
        // If the wait timed out there may be no notice, and last() must not be called on an empty
        // list. An empty notice is returned instead, and the caller's own checks go on.
        return notices.count() ? notices.last() : foundation::Notification{};
    }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
};

} // namespace

TEST_F(ImageDownloadOperationTest, NoOperationWithoutAFileNameOrWithAnAddressOfFourCharacters)
{
    struct Case {
        std::string url;
        std::string fileName;
        bool made;
    };
    // Five characters are the shortest address accepted: "http:" makes an operation and "http"
    // does not. The third case has a good address, so its refusal comes from the empty file name
    // alone.
    const Case cases[] = {{"http:", "a", true}, {"http", "a", false}, {"http://x/y.png", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.fileName);
        capturedLog().clear();
        foundation::setLogCapture([](std::string_view line) { capturedLog().emplace_back(line); });
        bool made = ImageDownloadOperation::imageDownloadOperationFromUrl(c.url, c.fileName) != nullptr;
        // The capture is taken off before the checks, so that nothing logged later is counted with
        // this case.
        foundation::setLogCapture(nullptr);
        EXPECT_EQ(made, c.made);
        // A refusal logs exactly one line, and a successful creation logs none.
        EXPECT_EQ(capturedLog().size(), c.made ? 0u : 1u);
        if (!c.made) {
            EXPECT_NE(capturedLog()[0].find("we can't create operation for some reason. problem are aFileName = "
                                            + c.fileName + ", anUrlString = " + c.url),
                      std::string::npos);
        }
    }
    // The loader reports the same refusal as false, so a caller learns that no notice will come.
    EXPECT_FALSE(ImageLoader::sharedImageLoader().loadImageFromUrl("http", "a"));
}

// With a mask the masked picture is stored, as PNG; offline and with nothing stored the notice
// comes without a picture.
TEST_F(ImageDownloadOperationTest, AMaskedPictureIsStoredAsPngAndOfflineTheNoticeIsEmpty)
{
    // Only the right pixel is painted white; the left one stays undrawn.
    auto mask = ui::Image::drawn({2, 1}, 1, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::whiteColor());
        context.fillRect({1, 0, 1, 1});
    });
    auto notice = download(standin.url(PictureService::SmallJpegPath), "masked", mask);
    auto picture = ImageDownloadOperation::imageOfNotification(notice);
    ASSERT_TRUE(picture);
    // The JPEG served has no alpha channel, so alpha in the result shows that the mask was
    // applied.
    EXPECT_TRUE(picture->hasAlpha());
    EXPECT_EQ(picture->scale(), 2);
    auto stored = foundation::FileData::read(LocalStorage::imagePathForName("masked"));
    ASSERT_TRUE(stored);
    // A PNG file has the letters PNG from its second byte on, while a JPEG starts with FF D8, so
    // this one byte tells them apart.
    EXPECT_EQ((*stored)[1], 'P'); // PNG, not the JPEG that came

    // Must come after the first download: the last check needs "masked" on disk already, while
    // "offline" is a name never stored.
    foundation::Reachability::setForcedOffline(true);
    EXPECT_FALSE(ImageDownloadOperation::imageOfNotification(download(standin.url(PictureService::SmallPngPath), "offline")));
    // A stored file still answers offline: it is read before any request.
    EXPECT_TRUE(ImageDownloadOperation::imageOfNotification(download(standin.url(PictureService::SmallPngPath), "masked")));
}

TEST_F(ImageDownloadOperationTest, TheCacheFolderKeepsItsFilesInside)
{
    auto folder = foundation::Paths::caches() / "ImagesCache";
    EXPECT_EQ(LocalStorage::imagePathForName("abc"), folder / "abc");
    // Made before the refused names are tried, so that "sub/../../escape" passes through a folder
    // that exists and isn't refused just for a missing one.
    EXPECT_TRUE(LocalStorage::createSubDirectoryInImageCache("sub"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));

    const foundation::Bytes bytes{1, 2, 3};
    // An empty name, a step upwards, an absolute path, a step upwards through a subfolder, and a
    // zero byte inside. The last needs its length of 3, or the string would end after "a".
    const std::string refusedNames[] = {"", "../escape", "/tmp/escape", "sub/../../escape", std::string("a\0b", 3)};
    for (const auto& refused : refusedNames) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(LocalStorage::saveImage(bytes, refused));
        EXPECT_FALSE(LocalStorage::isImageExist(refused));
        LocalStorage::deleteImage(refused);
    }
    // Both relative names would land here, one level above the cache folder, if they were
    // followed.
    EXPECT_FALSE(std::filesystem::exists(foundation::Paths::caches() / "escape"));

    EXPECT_TRUE(LocalStorage::saveImage(bytes, "sub/abc"));
    // Three bytes are enough to count as existing here; unlike ImageCaching, this store has no
    // lower size limit.
    EXPECT_TRUE(LocalStorage::isImageExist("sub/abc"));
    EXPECT_FALSE(LocalStorage::localImage("sub/abc")); // stored, but no picture
    LocalStorage::deleteImage("sub/abc");
    EXPECT_FALSE(LocalStorage::isImageExist("sub/abc"));
}
