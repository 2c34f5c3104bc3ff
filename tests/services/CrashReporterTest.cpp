/*
 * Forks a child that starts the reporter and aborts, then checks from the parent how the child
 * died and what report it left in the directory both use.
 */
#include "platform/services/CrashReporter.h"

#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

TEST(CrashReporterTest, AFatalSignalLeavesAReportAndStillEndsTheProcess)
{
    testsupport::TempAppDir dir;
    ASSERT_TRUE(services::CrashReporter::pendingReports().empty());

    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // _exit skips the exit handlers and buffered output copied from the parent; status 3 tells
        // a refused start from 4, a signal survived.
        if (!services::CrashReporter::startWithKey("5e0c2b7a91d4f3e8a6b1c9d2e7f40a35"))
            ::_exit(3);
        ::raise(SIGABRT);
        ::_exit(4); // not reached: the abort still ends the child
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    auto reports = services::CrashReporter::pendingReports();
    ASSERT_EQ(reports.size(), 1u);
    std::stringstream text;
    text << std::ifstream(reports.front()).rdbuf();
    // The line break in the pattern keeps a number such as 64 from matching.
    EXPECT_NE(text.str().find("signal 6\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("5e0c2b7a"), std::string::npos) << "the key is never written";
}

TEST(CrashReporterTest, NoKeyNoHandlers)
{
    testsupport::TempAppDir dir;
    EXPECT_FALSE(services::CrashReporter::startWithKey(""));
    // The start in the test above ran in a forked child, so it left this process's state alone.
    EXPECT_FALSE(services::CrashReporter::isStarted());
}

} // namespace
