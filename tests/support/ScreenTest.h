#pragma once
// The fixture of a screen test: a ScreenHarness whose window and driver the cases use by name. The
// screen leaves the window in TearDown, before the fixture's own guards (folder, stand-in, clock) go;
// a fixture with a TearDown of its own calls this one's. Main thread only.

#include "tests/support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace testsupport {

class ScreenTest : public ::testing::Test, public ScreenHarness {
protected:
    explicit ScreenTest(Device device = Device::Phone)
        : ScreenHarness(device)
    {
    }
    void TearDown() override { close(); }
};

} // namespace testsupport
