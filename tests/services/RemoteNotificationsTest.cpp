/*
 * Checks that registering for remote notifications yields a random token of fixed length which
 * stays the same within one app directory, is made anew when its file is damaged, and differs in
 * another directory. Each registration goes through one helper that turns the main run loop until
 * the completion has been called, so the test body can read results as if the call were
 * synchronous.
 */
#include "platform/services/RemoteNotifications.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::expected<foundation::Bytes, foundation::Error> registerAndWait()
{
    std::optional<std::expected<foundation::Bytes, foundation::Error>> outcome;
    services::RemoteNotifications::registerForRemoteNotifications([&](const auto& token) { outcome = token; });
    EXPECT_FALSE(outcome) << "the token comes from the run loop, never during the call";
    EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return outcome.has_value(); }));
    // If the wait runs out, a default error takes the place of the missing outcome, so callers see
    // a failed registration.
    return outcome.value_or(std::unexpected(foundation::Error{}));
}

TEST(RemoteNotificationsTest, TheTokenIsARandomValueKeptForTheInstallation)
{
    foundation::RunLoop::main();
    foundation::Bytes first;
    {
        testsupport::TempAppDir dir;
        auto token = registerAndWait();
        ASSERT_TRUE(token);
        EXPECT_EQ(token->size(), services::RemoteNotifications::TokenLength);
        EXPECT_EQ(*registerAndWait(), *token);
        first = *token;

        // A damaged file is replaced rather than handed on.
        std::ofstream(services::RemoteNotifications::tokenFile(), std::ios::trunc) << "short";
        auto remade = registerAndWait();
        ASSERT_TRUE(remade);
        EXPECT_EQ(remade->size(), services::RemoteNotifications::TokenLength);
        EXPECT_NE(*remade, first);
    }
    // The first directory's scope has ended, so this registration cannot find the earlier token
    // file.
    testsupport::TempAppDir otherInstallation;
    EXPECT_NE(*registerAndWait(), first);
}

} // namespace
