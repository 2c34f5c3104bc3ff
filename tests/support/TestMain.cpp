// The test programs' main: keeps the stand-ins' port, runs the cases, then ends every worker thread
// they left before the process exits, since the libraries' clean-up at exit would race with a
// worker still running.

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    foundation::RunLoop::main(); // this thread is the main thread
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::StandinFixture::reserveProcessPort();
    int result = RUN_ALL_TESTS();
    foundation::OperationQueue::shutDownAll();
    return result;
}
