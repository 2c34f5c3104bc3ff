#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "standin/PictureService.h"

#include <gtest/gtest.h>

#include <string>

using namespace ui;

namespace {

foundation::Bytes bytesOf(const std::string& text)
{
    return foundation::Bytes(text.begin(), text.end());
}

foundation::Bytes encoded(int width, int height, bool jpeg)
{
    auto picture = Image::drawn({double(width), double(height)}, 1, [](GraphicsContext& context) {
        context.setFillColor(Color::redColor());
        context.fillRect({0, 0, 1, 1});
    });
    return jpeg ? picture->jpegData(0.5) : picture->pngData();
}

} // namespace

// A side longer than the cap is refused from the header; one at the cap still decodes.
TEST(ImagePixelCap, PicturesWiderOrTallerThanTheCapAreRefused)
{
    const int cap = Image::MaximumPixelSide;
    struct Case {
        const char* name;
        foundation::Bytes bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"PNG at the cap", encoded(cap, 1, false), true},
        {"PNG one pixel wider", encoded(cap + 1, 1, false), false},
        {"PNG one pixel taller", encoded(1, cap + 1, false), false},
        {"JPEG at the cap", encoded(1, cap, true), true},
        {"JPEG one pixel wider", encoded(cap + 1, 1, true), false},
        // Decoding it would take 40 GB: only a refusal before allocating passes.
        {"PNG header claiming 100000 x 100000", bytesOf(standin::PictureService::hugePng()), false},
        {"the stand-in's small PNG", bytesOf(standin::PictureService::smallPng()), true},
        {"the stand-in's small JPEG", bytesOf(standin::PictureService::smallJpeg()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Image::imageWithData(c.bytes);
        EXPECT_EQ(image != nullptr, c.decodes);
    }
}
