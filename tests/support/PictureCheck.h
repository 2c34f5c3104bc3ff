#pragma once
// The one picture check of the tests: a rendered screen against its reference PNG in tests/data.
// Pixels whose channels differ by more than `tolerance` (0...255) count as different, and at most
// `allowedFraction` of them may. On a mismatch (or a missing reference) the picture is written to
// "<Suite>.<Test>.<reference name>_err.png" in the working folder, to look at beside the reference.
// With QXA_UPDATE_REFERENCES set the reference is rewritten instead. Main thread only.

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace testsupport {

struct PictureTolerance {
    int channel = 8;
    double allowedFraction = 0.001;
};

// tests/data/<area>/<name>.png
std::filesystem::path referencePicture(std::string_view area, std::string_view name);

::testing::AssertionResult matchesReference(const ui::Image& picture, const std::filesystem::path& reference,
                                            PictureTolerance tolerance = {});
// Renders the view (a window, or any view in one) first.
::testing::AssertionResult matchesReference(ui::View& view, const std::filesystem::path& reference,
                                            PictureTolerance tolerance = {});

} // namespace testsupport
