/*
 * Tests two picture stores reached through StorageManager. One keeps files in the imageCache
 * folder, named by the md5 of the address, and prefers a bundle resource of the same name. The
 * other is a replaceable ImageChache, which holds pictures in memory and writes files directly
 * under the caches directory, named after the cleaned address. The tests tell pictures apart by
 * pixel width, file bytes or object identity.
 */
#include "core/ImageChache.h"
#include "core/StorageManager.h"
#include "core/StringAdditions.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/GraphicsContext.h"
#include "standin/PictureService.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string Address = "http://pictures.example/shops/12/front.png";

foundation::Bytes smallPng()
{
    std::string bytes = standin::PictureService::smallPng();
    return foundation::Bytes(bytes.begin(), bytes.end());
}

// Drawn at scale 1, so the pixel width equals the width passed in; the tests rely on this to
// recognise a picture.
std::shared_ptr<ui::Image> filled(const ui::Color& color, double width = 8, double height = 4)
{
    return ui::Image::drawn({width, height}, 1, [&](ui::GraphicsContext& context) {
        context.setFillColor(color);
        context.fillRect({0, 0, width, height});
    });
}

// dir comes first so that it exists before the manager is fetched and the caches path is computed.
// pictureFolder is just a path here; the first test needs the folder to be absent.
class PictureStoreTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    StorageManager& storage = StorageManager::sharedStorageManager();
    std::filesystem::path pictureFolder = foundation::Paths::caches() / "imageCache";
};

} // namespace

// Nothing else makes the folder: the first save does, and the picture is found by its address after.
TEST_F(PictureStoreTest, TheFirstSaveMakesTheFolderAndThePictureIsFoundByItsAddress)
{
    ASSERT_FALSE(std::filesystem::exists(pictureFolder));
    EXPECT_FALSE(storage.isImageExist(Address));
    EXPECT_FALSE(storage.getImage(Address));

    storage.saveImage(smallPng(), Address);
    // getImagePath takes the finished hash, whereas the save, get and delete calls take the
    // address and hash it themselves.
    EXPECT_EQ(storage.getImagePath(*md5(Address)), pictureFolder / *md5(Address));
    EXPECT_EQ(foundation::FileData::read(pictureFolder / *md5(Address)), smallPng());
    EXPECT_TRUE(storage.isImageExist(Address));
    auto picture = storage.getImage(Address);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 60);

    storage.deleteImage(Address);
    EXPECT_FALSE(storage.isImageExist(Address));
    storage.saveImage(smallPng(), ""); // an empty address names no file
    // Counts the directory entries: zero means the delete removed the file and the empty address
    // wrote none. The iterator throws if the folder is gone, so the delete must also leave the
    // folder in place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictureFolder), {}), 0);
}

TEST_F(PictureStoreTest, ABundleResourceNamedByTheAddressComesFirst)
{
    auto bundle = dir.path() / "bundle";
    std::filesystem::create_directories(bundle);
    // The bundle picture is 5 pixels wide and the saved one 60, so the width tells which source
    // answered.
    ASSERT_TRUE(foundation::FileData::writeAtomically(bundle / *md5(Address), filled(ui::Color::redColor(), 5, 5)->pngData()));
    storage.saveImage(smallPng(), Address);

    const char* previous = std::getenv("QXA_RESOURCES");
    // Copied before setenv, which may invalidate the pointer returned by getenv.
    std::string kept = previous ? previous : "";
    setenv("QXA_RESOURCES", bundle.c_str(), 1);
    // Results are collected first and checked after the variable is restored, because a failing
    // ASSERT would leave the test early with the changed environment.
    bool exists = storage.isImageExist(Address);
    auto picture = storage.getImage(Address);
    storage.deleteImage(Address);
    bool existsWithoutFile = storage.isImageExist(Address);
    // A variable that was unset is unset again, not left behind as an empty string.
    if (previous)
        setenv("QXA_RESOURCES", kept.c_str(), 1);
    else
        unsetenv("QXA_RESOURCES");

    EXPECT_TRUE(exists);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 5);
    EXPECT_TRUE(existsWithoutFile);
}

// The file keeps the host and both path parts in order: slashes become "_", colons go.
TEST_F(PictureStoreTest, TheCacheNamesFilesAfterTheAddress)
{
    ImageChache cache;
    struct Case {
        std::string address;
        std::string file; // empty: no file
    };
    // For the second address the colons go first, giving "https//host8443/a/b?x=1", then each
    // slash becomes "_". Without slashes the third one stays a single name inside the caches
    // directory. ".." would still name the parent directory and ":" leaves nothing, so both give
    // an empty path.
    const Case cases[] = {
        {"http://pictures.example/shops/front.jpg", "http__pictures.example_shops_front.jpg"},
        {"https://host:8443/a/b?x=1", "https__host8443_a_b?x=1"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", ""},
        {":", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto path = cache.imagePathWithName(c.address);
        EXPECT_EQ(path, c.file.empty() ? std::filesystem::path() : foundation::Paths::caches() / c.file);
    }
}

// Memory first, the disk on a miss; a picture's file is written once and never replaced.
TEST_F(PictureStoreTest, TheCacheServesFromMemoryFirstAndWritesAFileOnce)
{
    auto cache = std::make_shared<ImageChache>();
    storage.setImageCache(cache);
    auto file = cache->imagePathWithName(Address);

    storage.cacheImage(filled(ui::Color::redColor()), Address);
    auto firstFile = foundation::FileData::read(file);
    ASSERT_TRUE(firstFile);
    auto blue = filled(ui::Color::blueColor());
    // The second picture replaces the first in memory only; the file keeps the red picture's
    // bytes.
    storage.cacheImage(blue, Address);
    EXPECT_EQ(foundation::FileData::read(file), firstFile);
    EXPECT_EQ(storage.getCachedImageWithURLString(Address), blue); // memory holds the latest

    std::filesystem::remove(file);
    EXPECT_EQ(storage.getCachedImageWithURLString(Address), blue); // no disk read on a hit

    storage.cacheImage(blue, Address); // the file is missing again: written anew
    // A new cache starts with empty memory, so this lookup has to read the file.
    auto reopened = std::make_shared<ImageChache>();
    storage.setImageCache(reopened);
    auto fromDisk = storage.getCachedImageWithURLString(Address);
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->pixelWidth(), 8);
    std::filesystem::remove(file);
    EXPECT_EQ(storage.getCachedImageWithURLString(Address), fromDisk); // kept in memory once read

    storage.cacheImage(nullptr, Address);
    storage.cacheImage(blue, "");
    EXPECT_FALSE(storage.getCachedImageWithURLString("http://never.example/x"));
    // The manager outlives this test, so it is handed an empty cache in place of the filled one.
    storage.setImageCache(std::make_shared<ImageChache>());
}
