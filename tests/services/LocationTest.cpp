// The location provider and its managers: the desktop's QXA_LOCATION setting (fix and permission,
// or a denial when missing or malformed), the permission request answered once to every manager,
// fixes and failures reaching only updating managers, from the run loop, never after a manager's end.

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationManager.h"
#include "platform/services/LocationManagerDelegate.h"
#include "platform/services/LocationProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using services::AuthorizationStatus;
using services::Location;
using services::LocationManager;
using services::LocationProvider;

namespace {

// With no default case, compilers that check switches can point out a new status missing here; the
// return after it serves values outside the enumeration.
std::string statusName(AuthorizationStatus status)
{
    switch (status) {
    case AuthorizationStatus::NotDetermined:
        return "undecided";
    case AuthorizationStatus::Denied:
        return "denied";
    case AuthorizationStatus::AuthorizedWhenInUse:
        return "authorized";
    }
    return "?";
}

// Writes down what its manager says: "status <name>", "fix <lat>,<lon> ±<metres>", "failed <code>".
class Recorder : public services::LocationManagerDelegate {
public:
    // The manager's member initializer has run by the time this body does, so the pointer is
    // already set.
    Recorder() { manager->setDelegate(this); }

    void didUpdateLocations(LocationManager&, const std::vector<Location>& locations) override
    {
        // Takes the last of the batch only, and needs a batch that is not empty.
        const Location& l = locations.back();
        char text[96];
        // %g keeps six significant digits and drops trailing zeros, so 60.1939 is written whole
        // and 30.0 as 30; the expected lines rely on both.
        std::snprintf(text, sizeof text, "fix %g,%g ±%g", l.coordinate.latitude, l.coordinate.longitude, l.horizontalAccuracy);
        lines.push_back(text);
    }
    void didFailWithError(LocationManager&, const foundation::Error& error) override
    {
        EXPECT_EQ(error.domain, services::LocationErrorDomain);
        lines.push_back("failed " + std::to_string(error.code));
    }
    void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override
    {
        lines.push_back("status " + statusName(status));
    }

    // Held by pointer so that a test can end the manager early and still read the lines it left.
    std::unique_ptr<LocationManager> manager = std::make_unique<LocationManager>();
    std::vector<std::string> lines;
};

// A scoped enumeration does not convert to a number by itself, hence the cast; the text has to
// match what didFailWithError writes.
const std::string Denied = "failed " + std::to_string(long(services::LocationErrorCode::Denied));
const std::string Unknown = "failed " + std::to_string(long(services::LocationErrorCode::LocationUnknown));

class LocationTest : public ::testing::Test {
protected:
    // The provider is shared by the whole process, so the setting is cleared before and after each
    // test to keep one test's permission out of the next.
    LocationTest() { useSetting(nullptr); }
    ~LocationTest() override { useSetting(nullptr); }

    void useSetting(const char* value)
    {
        if (value)
            setenv("QXA_LOCATION", value, 1);
        else
            unsetenv("QXA_LOCATION");
        // The provider has to read the variable again after the change, which also puts the
        // permission back to undecided.
        provider().configureFromEnvironment();
    }
    static LocationProvider& provider() { return LocationProvider::shared(); }
    // Delivers what is queued. Checks made before this call show what happens synchronously, those
    // after it what the run loop brought.
    static void settle() { foundation::RunLoop::main().runUntilIdle(); }
};

} // namespace

TEST_F(LocationTest, TheSettingIsLatitudeLongitudeAndMetres)
{
    auto good = LocationProvider::parseSetting("60.1939,11.1004,12.5");
    ASSERT_TRUE(good);
    EXPECT_DOUBLE_EQ(good->coordinate.latitude, 60.1939);
    EXPECT_DOUBLE_EQ(good->coordinate.longitude, 11.1004);
    EXPECT_DOUBLE_EQ(good->horizontalAccuracy, 12.5);
    EXPECT_TRUE(LocationProvider::parseSetting(" -33.9 , 151.2 , 0 "));
    // The ends of both ranges are allowed: 90 for latitude, -180 for longitude.
    EXPECT_TRUE(LocationProvider::parseSetting("90,-180,3"));

    // Wrong field counts, values out of range, a negative or non-finite accuracy, wrong
    // separators, trailing text and an empty field. nan, inf and 0x10 are here because
    // strtod-style parsing would take them as numbers.
    for (const char* bad : {"", "60.19,11.10", "60.19,11.10,5,7", "91,11,5", "60,180.5,5", "60,11,-1", "60,11,nan",
                            "60,11,inf", "a,b,c", "60;11;5", "60,11,5m", "60,,5", "0x10,11,5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LocationProvider::parseSetting(bad));
    }
}

TEST_F(LocationTest, TheEnvironmentGrantsAndLocatesOrDenies)
{
    struct Case {
        const char* setting;
        std::vector<std::string> heard;
    };
    for (const auto& c : {Case{"60.1939,11.1004,12.5", {"status authorized", "fix 60.1939,11.1004 ±12.5"}},
                          Case{"60.1939,north,12.5", {"status denied", Denied}},
                          Case{nullptr, {"status denied", Denied}}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        useSetting(c.setting);
        Recorder recorder;
        // Holds on the third pass too, although the second ended in a denial.
        EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::NotDetermined);
        recorder.manager->requestWhenInUseAuthorization();
        recorder.manager->startUpdatingLocation();
        EXPECT_TRUE(recorder.lines.empty()) << "answers come from the run loop";
        settle();
        EXPECT_EQ(recorder.lines, c.heard);
    }
}

TEST_F(LocationTest, ThePermissionIsAskedOnceAndEveryManagerHearsTheAnswer)
{
    // Sets only what a later request will be answered; the status itself stays undecided, so the
    // fix below is held back.
    provider().setRequestAnswer(AuthorizationStatus::AuthorizedWhenInUse);
    provider().setCurrentLocation(Location{{59.9, 10.7}, 30, {}});
    Recorder asking, updating, idle;
    updating.manager->startUpdatingLocation();
    settle();
    EXPECT_TRUE(updating.lines.empty()) << "updates wait for the answer";

    asking.manager->requestWhenInUseAuthorization();
    asking.manager->requestWhenInUseAuthorization();
    settle();
    // Two requests made before the run loop turns still give a single answer.
    EXPECT_EQ(asking.lines, std::vector<std::string>{"status authorized"});
    // This manager neither asked nor started, so it hears the status but gets no fix.
    EXPECT_EQ(idle.lines, std::vector<std::string>{"status authorized"});
    EXPECT_EQ(updating.lines, (std::vector<std::string>{"status authorized", "fix 59.9,10.7 ±30"}));

    // Once decided, asking again changes nothing; a later change in the settings reaches everyone.
    asking.manager->requestWhenInUseAuthorization();
    settle();
    EXPECT_EQ(asking.lines.size(), 1u);
    provider().setAuthorizationStatus(AuthorizationStatus::Denied);
    settle();
    EXPECT_EQ(idle.lines.back(), "status denied");
    // The failure is the last line, so it comes after the change of status.
    EXPECT_EQ(updating.lines.back(), Denied);
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::Denied);
}

TEST_F(LocationTest, InjectedFixesAndFailuresReachOnlyUpdatingManagers)
{
    provider().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    Recorder updating, stopped, gone;
    settle();
    // Drops the status line that the permission above sent to every manager, so that only later
    // reports are compared.
    updating.lines.clear();
    stopped.lines.clear();
    updating.manager->startUpdatingLocation();
    settle();
    EXPECT_EQ(updating.lines, std::vector<std::string>{Unknown}) << "permitted, but no fix yet";

    // Stopped before the run loop turns, so not even the failure for the missing fix may arrive.
    stopped.manager->startUpdatingLocation();
    stopped.manager->stopUpdatingLocation();
    gone.manager->startUpdatingLocation();
    settle();
    gone.lines.clear();
    provider().deliverLocation(Location{{60.2, 11.1}, 12.5, {}});
    provider().deliverLocation(Location{{60.3, 11.2}, -1, {}});
    // Two fixes are already on their way to this manager when it ends, and neither may reach its
    // delegate, which lives on.
    gone.manager.reset(); // before the run loop delivers
    provider().deliverFailure(services::LocationProvider::makeError(services::LocationErrorCode::LocationUnknown));
    settle();

    // The first failure is the one from before any fix; the other three lines follow in the order
    // of delivery.
    EXPECT_EQ(updating.lines, (std::vector<std::string>{Unknown, "fix 60.2,11.1 ±12.5", "fix 60.3,11.2 ±-1", Unknown}));
    // The failure that came last does not clear the manager's location, and the fix with accuracy
    // -1 is kept and passed on, not filtered out.
    ASSERT_TRUE(updating.manager->location());
    EXPECT_FALSE(updating.manager->location()->hasValidAccuracy()) << "a negative accuracy marks the fix invalid";
    EXPECT_TRUE(stopped.lines.empty());
    EXPECT_TRUE(gone.lines.empty());

    // A manager that starts now gets the latest fix at once.
    Recorder late;
    // Created after the permission was settled, so it hears no status, and only the newest fix,
    // not the one at 60.2.
    late.manager->startUpdatingLocation();
    settle();
    EXPECT_EQ(late.lines, std::vector<std::string>{"fix 60.3,11.2 ±-1"});
}
