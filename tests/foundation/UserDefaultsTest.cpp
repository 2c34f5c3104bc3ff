/*
 * Checks that settings reach their property list file intact and survive what can go wrong with
 * it. A restart is played by building a second UserDefaults on the same file, which sees just what
 * synchronize() wrote. The tests also cover a write cut short, a file that cannot be parsed,
 * values that cannot be stored, and skipping a write when nothing changed. Log lines are captured
 * during each test, so that refusals and broken files can be checked by their messages.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using foundation::Array;
using foundation::Bytes;
using foundation::Dictionary;
using foundation::UserDefaults;
using foundation::Value;

// Kept in a static so that the capture callback needs no state of its own. It outlives the single
// test, which is why SetUp() empties it.
std::vector<std::string>& logged()
{
    static std::vector<std::string> lines;
    return lines;
}

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& file, std::string_view text)
{
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the function returns. Earlier contents are replaced.
    std::ofstream(file, std::ios::binary) << text;
}

class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        logged().clear();
        foundation::setLogCapture([](std::string_view line) { logged().emplace_back(line); });
    }
    // Stops the capture, so later log lines no longer go into the list.
    void TearDown() override { foundation::setLogCapture(nullptr); }

    testsupport::TempAppDir m_appDir;
};

TEST_F(UserDefaultsTest, SynchronizedValuesSurviveARestart)
{
    UserDefaults& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.filePath(), m_appDir.path() / "Library" / "Preferences" / "qxa.plist");
    defaults.setObject("New_flight_logic_used", true);
    defaults.setObject("kPushNotificationGraceTimeKey", 30);
    defaults.setObject("UUIDUserDefaultsKey", "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    defaults.setObject("QXAKey", Bytes{1, 2, 3});
    defaults.setObject("OSL", Value(Dictionary{{"city", Dictionary{{"name_no", "Oslo"}}}, {"images", Array{}}}));
    defaults.setObject("gone", 1);
    defaults.removeObjectForKey("gone");
    EXPECT_TRUE(defaults.boolForKey("New_flight_logic_used"));
    EXPECT_EQ(defaults.stringForKey("UUIDUserDefaultsKey"), "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    ASSERT_TRUE(defaults.synchronize());

    // Set after synchronize() and not written again, so the restarted settings must not know it.
    defaults.setObject("unsynchronized", 1);

    const UserDefaults restarted(defaults.filePath());
    EXPECT_TRUE(restarted.boolForKey("New_flight_logic_used"));
    EXPECT_EQ(restarted.integerForKey("kPushNotificationGraceTimeKey"), 30);
    EXPECT_EQ(restarted.stringForKey("UUIDUserDefaultsKey"), "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    EXPECT_EQ(restarted.objectForKey("QXAKey"), Value(Bytes{1, 2, 3}));
    EXPECT_EQ(*restarted.objectForKey("OSL").valueForKeyPath("city.name_no").string(), "Oslo");
    EXPECT_TRUE(restarted.objectForKey("gone").isNull());
    EXPECT_TRUE(restarted.objectForKey("unsynchronized").isNull());
    // The stored value is the number 30, and a string read does not convert it. Number and flag
    // reads of a missing key give 0 and false instead.
    EXPECT_EQ(restarted.stringForKey("kPushNotificationGraceTimeKey"), std::nullopt);
    EXPECT_EQ(restarted.integerForKey("missing"), 0);
    EXPECT_FALSE(restarted.boolForKey("missing"));
}

TEST_F(UserDefaultsTest, AnInterruptedWriteLeavesTheOldFileValid)
{
    const auto file = m_appDir.path() / "qxa.plist";
    {
        UserDefaults defaults(file);
        defaults.setObject("kept", "old");
        ASSERT_TRUE(defaults.synchronize());
    }
    // What a crash between writing the temporary file and renaming it leaves behind.
    write(m_appDir.path() / ".qxa.plist.Xa81kZ", "<?xml version=\"1.0\"?><plist><dict><key>kept</key><str");

    // The leftover lies beside the real file under another name, so loading must pass it by, and
    // the next write must succeed despite it.
    UserDefaults restarted(file);
    EXPECT_EQ(restarted.stringForKey("kept"), "old");
    restarted.setObject("kept", "new");
    ASSERT_TRUE(restarted.synchronize());
    EXPECT_EQ(UserDefaults(file).stringForKey("kept"), "new");
}

// Storing the value already held is no change: synchronize() leaves the file as it is, so a screen
// that stores today's date at every appearance writes (and waits for the disk) once a day.
TEST_F(UserDefaultsTest, StoringTheValueHeldWritesNothing)
{
    const auto file = m_appDir.path() / "qxa.plist";
    // A write puts a new file in place by renaming, which gives it another inode number. An
    // unchanged number therefore means that nothing was written, with no need to compare
    // timestamps.
    auto fileIdentity = [&file] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    };
    UserDefaults defaults(file);
    defaults.setObject("FlightCurrentDate", "20261218");
    ASSERT_TRUE(defaults.synchronize());
    const auto written = fileIdentity();

    defaults.setObject("FlightCurrentDate", "20261218");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(fileIdentity(), written) << "the same value was written again";

    defaults.setObject("FlightCurrentDate", "20261219");
    ASSERT_TRUE(defaults.synchronize());
    // The old file still exists while its replacement is created, so the two cannot share an inode
    // number.
    EXPECT_NE(fileIdentity(), written);
    EXPECT_EQ(UserDefaults(file).stringForKey("FlightCurrentDate"), "20261219");
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndTheSettingsStartEmpty)
{
    const auto file = m_appDir.path() / "qxa.plist";
    // The first text is cut off in the middle. The second is complete, but its root is an array
    // where the settings need a dictionary.
    for (std::string_view broken : {std::string_view("<plist><dict><key>a</key>"),
                                    std::string_view("<plist><array><true/></array></plist>")}) {
        std::filesystem::path aside = file;
        // The suffix goes onto the whole name, giving "qxa.plist.broken" rather than a file in a
        // subdirectory.
        aside += ".broken";
        // Removes the copy from the previous round, so the check below sees the one made in this
        // round.
        std::filesystem::remove(aside);
        write(file, broken);
        logged().clear();

        UserDefaults defaults(file);
        EXPECT_TRUE(defaults.objectForKey("a").isNull());
        EXPECT_EQ(contents(aside), broken);
        ASSERT_EQ(logged().size(), 1u);
        EXPECT_NE(logged()[0].find("qxa.plist.broken"), std::string::npos) << logged()[0];

        // With the broken file out of the way, the settings must be writable again and load
        // normally.
        defaults.setObject("a", 1);
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_EQ(UserDefaults(file).integerForKey("a"), 1);
    }
}

TEST_F(UserDefaultsTest, ValuesThatCannotBeStoredAreRefused)
{
    const auto file = m_appDir.path() / "qxa.plist";
    UserDefaults defaults(file);
    defaults.setObject("ok", "fine");
    // A property list has no null, not even inside an array, and XML does not allow the control
    // character below. Both values are dropped whole, with one log line each.
    defaults.setObject("nested null", Value(Array{1, Value()}));
    defaults.setObject("control", "a\x01");
    EXPECT_TRUE(defaults.objectForKey("nested null").isNull());
    EXPECT_TRUE(defaults.objectForKey("control").isNull());
    EXPECT_EQ(logged().size(), 2u);

    // Null as the value itself is a request to remove the key, unlike the null nested in an array
    // above.
    defaults.setObject("ok", Value());
    EXPECT_TRUE(defaults.objectForKey("ok").isNull()) << "storing null removes the key";
    defaults.setObject("other", 1);
    // The refused values must not have stayed behind in a form that makes the write fail.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(file).integerForKey("other"), 1);
}

} // namespace
