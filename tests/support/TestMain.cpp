// The test programs' main: pins the fonts, keeps the stand-ins' port, runs the cases, then ends
// every worker thread they left before the process exits, since the libraries' clean-up at exit
// would race with a worker still running. The fonts are read once per process, at the first text
// measured, so every case gets the pinned set whichever case comes first (a picture's fixture
// setting its own file later would be too late).

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    foundation::RunLoop::main(); // this thread is the main thread
    const auto fonts = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "ui" / "fonts.conf";
    ::setenv("FONTCONFIG_FILE", fonts.c_str(), 0);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::StandinFixture::reserveProcessPort();
    int result = RUN_ALL_TESTS();
    foundation::OperationQueue::shutDownAll();
    return result;
}
