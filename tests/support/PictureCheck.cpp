/*
 * Compares a picture with a stored PNG and reports the outcome as a gtest assertion. The overload
 * for views renders first and passes the result to the one for images. That one checks that the
 * reference exists, then the size, then each pixel, and at the first check that fails it writes
 * the actual picture out for viewing.
 */
#include "tests/support/PictureCheck.h"

#include "platform/ui/Renderer.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

std::filesystem::path errorPicture(const std::filesystem::path& reference)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the name starts with the reference's own.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : std::string();
    for (char& c : name)
        if (c == '/')
            c = '_'; // parameterised suites and cases
    return name + reference.stem().string() + "_err.png";
}

void write(const ui::Image& picture, const std::filesystem::path& path)
{
    cairo_surface_write_to_png(picture.surface(), path.c_str());
}

// A pixel of either picture, alpha forced opaque when the picture has none.
std::uint32_t pixel(const ui::Image& picture, int x, int y)
{
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    // The stride counts bytes and can exceed four times the width, so the row is found on the byte
    // pointer before the cast; x then counts whole pixels.
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(data + long(y) * stride)[x];
    // Cairo leaves the top byte undefined in pixels without alpha, and it would otherwise count as
    // a difference.
    return picture.hasAlpha() ? value : (value | 0xff000000u);
}

bool differs(std::uint32_t a, std::uint32_t b, int tolerance)
{
    // Compares each byte on its own. With a tolerance of 8, 0x10 against 0x18 passes and 0x10
    // against 0x19 differs.
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (d > tolerance || d < -tolerance)
            return true;
    }
    return false;
}

} // namespace

std::filesystem::path referencePicture(std::string_view area, std::string_view name)
{
    // Two steps up from tests/support/PictureCheck.cpp give tests, so the source tree must be
    // present where it was compiled.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / area / (std::string(name) + ".png");
}

::testing::AssertionResult matchesReference(const ui::Image& picture, const std::filesystem::path& reference,
                                            PictureTolerance tolerance)
{
    // Any value counts, even an empty one, and nothing is compared: the check succeeds whatever
    // the picture shows.
    if (std::getenv("QXA_UPDATE_REFERENCES")) {
        write(picture, reference);
        return ::testing::AssertionSuccess() << "reference rewritten: " << reference.string();
    }
    const auto errorPath = errorPicture(reference);
    auto expected = ui::Image::imageWithContentsOfFile(reference);
    if (!expected) {
        write(picture, errorPath);
        return ::testing::AssertionFailure() << "no reference picture " << reference.string() << "; wrote " << errorPath.string();
    }
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    if (expected->pixelWidth() != w || expected->pixelHeight() != h) {
        write(picture, errorPath);
        return ::testing::AssertionFailure() << "size " << w << "x" << h << " differs from the reference's "
                                             << expected->pixelWidth() << "x" << expected->pixelHeight() << "; wrote "
                                             << errorPath.string();
    }
    // Cairo may still hold drawing back; flushing completes it before the pixels are read
    // directly.
    cairo_surface_flush(picture.surface());
    cairo_surface_flush(expected->surface());
    long different = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            different += differs(pixel(picture, x, y), pixel(*expected, x, y), tolerance.channel);
    // At 0.001, a picture of 100 by 100 passes with 10 differing pixels and fails with 11.
    if (double(different) / (double(w) * h) <= tolerance.allowedFraction)
        return ::testing::AssertionSuccess();
    write(picture, errorPath);
    return ::testing::AssertionFailure() << different << " of " << long(w) * h << " pixels differ from "
                                         << reference.string() << "; wrote " << errorPath.string();
}

::testing::AssertionResult matchesReference(ui::View& view, const std::filesystem::path& reference,
                                            PictureTolerance tolerance)
{
    auto picture = ui::Renderer::render(view);
    if (!picture)
        return ::testing::AssertionFailure() << "the view could not be rendered";
    return matchesReference(*picture, reference, tolerance);
}

} // namespace testsupport
