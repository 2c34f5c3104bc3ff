#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// The program itself, headless against the stand-in: it walks the board, joins its workers before
// leaving main (feed loads may still be under way) and ends with success.
TEST(Program, HeadlessRunEndsCleanly)
{
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    std::string shots = (dir.path() / "shots").string();
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        // The whole walk, which takes minutes on a loaded machine; a run that hangs still ends
        // (signal 14) before the case's time-out.
        ::alarm(280);
        ::execl(QXA_PROGRAM, QXA_PROGRAM, "--headless", "--screenshots", shots.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
