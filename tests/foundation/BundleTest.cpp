/*
 * Checks how the process-wide bundle fills its settings from the environment and which resource
 * names it resolves. Both tests steer the one shared bundle through environment variables, so each
 * saves the old value, sets its own and puts the old one back at the end. The settings are read
 * again on request after the variable changes, while the resource folder is expected to follow its
 * variable without such a call.
 */
#include "platform/foundation/Bundle.h"

#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using foundation::Bundle;
using foundation::Dictionary;
using foundation::Value;

TEST(Bundle, ConfigurationPointsAtTheStandin)
{
    const char* earlier = std::getenv("QXA_STANDIN_URL");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the same variable.
    const std::optional<std::string> before = earlier ? std::optional<std::string>(earlier) : std::nullopt;
    setenv("QXA_STANDIN_URL", "http://127.0.0.1:40123/", 1);
    // Another case of this process may have read the configuration already: read it again.
    Bundle::main().reloadInfoDictionaryForTesting();
    const Value& info = Bundle::main().infoDictionary();
    EXPECT_EQ(Bundle::main().bundleName(), "QXA");
    EXPECT_EQ(*info.valueForKeyPath("UserDefined.PushNotificationSubscription.SubscribeURL").string(),
              "http://127.0.0.1:40123/push/subscribe");
    EXPECT_EQ(*info.valueForKeyPath("QXAConfiguration.FlightFeedHost").string(), "http://127.0.0.1:40123/feed/");
    EXPECT_EQ(*info.valueForKeyPath("QXAConfiguration.HomeTimeZone").string(), "Europe/Oslo");

    // The variable's value ends in a slash and the text adds "/x", yet one slash is expected
    // between port and x, so the substitution has to drop the trailing one.
    Bundle::main().setInfoDictionaryForTesting(Value(Dictionary{{"UserDefined", Dictionary{{"DutyFreeBaseURL",
                                                                                         "$(STANDIN_URL)/x"}}}}));
    EXPECT_EQ(*Bundle::main().infoDictionary().valueForKeyPath("UserDefined.DutyFreeBaseURL").string(),
              "http://127.0.0.1:40123/x");
    // The replacement dictionary has no QXAConfiguration, so this value can only come from the
    // dictionary that was current when info was taken.
    EXPECT_EQ(*info.valueForKeyPath("QXAConfiguration.HomeAirportCode").string(), "QXA")
        << "a reference taken earlier stays valid";

    if (before)
        setenv("QXA_STANDIN_URL", before->c_str(), 1);
    else
        unsetenv("QXA_STANDIN_URL");
    // Comes after the variable is restored, so that the reload picks up the old value and also
    // discards the replacement dictionary.
    Bundle::main().reloadInfoDictionaryForTesting();
}

TEST(Bundle, ResourceNamesCannotLeaveTheBundle)
{
    const testsupport::TempAppDir scratch;
    const auto bundle = scratch.path() / "bundle";
    std::filesystem::create_directories(bundle / "en.lproj");
    std::ofstream(bundle / "en.lproj" / "Localizable.strings") << "";
    std::ofstream(scratch.path() / "outside.txt") << "secret";
    // The link's own path lies inside the bundle but its target does not, so comparing the path
    // text alone would let it through.
    std::filesystem::create_symlink(scratch.path() / "outside.txt", bundle / "link.txt");
    // The program's own bundle comes back for the cases that follow in this process.
    const char* previous = std::getenv("QXA_RESOURCES");
    const std::optional<std::string> own = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("QXA_RESOURCES", bundle.c_str(), 1);

    const auto strings = bundle / "en.lproj" / "Localizable.strings";
    EXPECT_EQ(Bundle::main().resourcePath("en.lproj/Localizable.strings"), strings);
    // Both "../" names reach a file that exists, so they must be refused for leaving the bundle,
    // not for being missing. The last name is the absolute path of a file inside the bundle:
    // absolute names are refused even then.
    for (const char* name : {"", "missing.png", "../outside.txt", "en.lproj/../../outside.txt", "link.txt",
                             "/etc/passwd", strings.c_str()})
        EXPECT_EQ(Bundle::main().resourcePath(name), std::nullopt) << name;
    own ? setenv("QXA_RESOURCES", own->c_str(), 1) : unsetenv("QXA_RESOURCES");
}

} // namespace
