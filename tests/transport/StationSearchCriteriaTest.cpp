// The saved stop: its archive keys follow the transport setting, one record is kept per type, and
// the screens' load tells a stored stop from none.

#include "transport/TrafficStationSearchCriteria.h"

#include "core/Utils.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using foundation::Value;

// Keeps the saved stops and the transport setting apart between tests. The temporary folder is a
// member, so it exists before the constructor's body runs and is still there during the
// destructor's.
class StationSearchCriteriaTest : public ::testing::Test {
protected:
    StationSearchCriteriaTest()
    {
        // Clears both types, since the first load in a test must find nothing stored.
        for (const char* type : {"train", "bus"})
            foundation::UserDefaults::standard().removeObjectForKey(TrafficStationSearchCriteria::storeKey(type));
    }
    ~StationSearchCriteriaTest() override { Utils::deleteSettings("TrafficCurrentKey"); }

    // The flag is optional because unset differs from false, and the tests check both.
    static TrafficStationSearchCriteria record(std::string id, std::string name, std::string district,
                                               std::optional<bool> only)
    {
        TrafficStationSearchCriteria r;
        r.setStopId(std::move(id));
        r.setStopName(std::move(name));
        r.setStopDistrict(std::move(district));
        r.setIsAirportOnly(only);
        return r;
    }
    // The setting decides the names of the keys inside an archive, so it must be set before a
    // record is encoded or read.
    static void setType(const char* type) { Utils::setSettings("TrafficCurrentKey", Value(type)); }

    testsupport::TempAppDir dir;
};

} // namespace

TEST_F(StationSearchCriteriaTest, ArchiveKeysFollowTheSettingAtTheMoment)
{
    struct Case {
        const char* setting;
        const char* word;
    } cases[] = {{"train", "Train"}, {"bus", "Bus"}, {"", "TRAIN"}, {nullptr, "TRAIN"}};
    for (const Case& c : cases) {
        // An empty setting and a missing one are separate cases with the same result: the word is
        // "TRAIN" in capitals, not the "Train" that the setting "train" gives.
        if (c.setting)
            setType(c.setting);
        else
            Utils::deleteSettings("TrafficCurrentKey");
        const std::string w = c.word;
        // The word appears twice in the last key: for bus it is QXA_Bus_STOP_ONLY_AIRPORT_Bus.
        EXPECT_EQ(record("3010011", "Oslo S", "Oslo", true).encode(),
                  (foundation::Dictionary{{"QXA_" + w + "_STOP_ID", Value("3010011")},
                                          {"QXA_" + w + "_STOP_NAME", Value("Oslo S")},
                                          {"QXA_" + w + "_STOP_DISTRICT", Value("Oslo")},
                                          {"QXA_" + w + "_STOP_ONLY_AIRPORT_" + w, Value(true)}}));
    }
    // A record archived as a train stop reads as nothing while the setting says bus.
    setType("train");
    auto data = record("3010011", "Oslo S", "", std::nullopt).archivedData();
    ASSERT_TRUE(data);
    setType("bus");
    // The archive holds QXA_Train_ keys while QXA_Bus_ keys are looked up. It is still a valid
    // archive, so the result is a record with empty fields, whereas the three stray bytes below
    // give no record.
    auto read = TrafficStationSearchCriteria::unarchiveObjectWithData(*data);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->stopId.empty());
    EXPECT_EQ(TrafficStationSearchCriteria::unarchiveObjectWithData(foundation::Bytes{1, 2, 3}), std::nullopt);
    // The description leaves out the airport flag.
    EXPECT_EQ(record("1", "A", "B", {}).description(), "Stop id: 1 - Stop name: A - Stop district: B");
}

TEST_F(StationSearchCriteriaTest, OneSavedStopPerTypeAndTheLoadSaysWhetherThereWasOne)
{
    EXPECT_EQ(TrafficStationSearchCriteria::storeKey("train"), "QXA_Train_SEARCH_CRITERIA");
    EXPECT_EQ(TrafficStationSearchCriteria::storeKey("bus"), "QXA_Bus_SEARCH_CRITERIA");

    TrafficStationSearchCriteria current;
    setType("train");
    EXPECT_FALSE(TrafficStationSearchCriteria::loadTrafficSearchCriteria(current, "train"));

    // The argument picks the slot and the setting picks the keys inside it, so the two are kept
    // equal for each save and load. With a different setting the stop would be stored but read
    // back empty.
    setType("train");
    ASSERT_TRUE(TrafficStationSearchCriteria::saveTrafficSearchCriteria(record("3010011", "Oslo S", "Oslo", true), "train"));
    setType("bus");
    ASSERT_TRUE(TrafficStationSearchCriteria::saveTrafficSearchCriteria(record("6021000", "Drammen", "", false), "bus"));

    struct Case {
        const char* type;
        const char* id;
        const char* name;
        const char* district;
        bool only;
    } cases[] = {{"train", "3010011", "Oslo S", "Oslo", true}, {"bus", "6021000", "Drammen", "", false}};
    // Both records are saved before either is read, so a slot shared by the two types would show
    // up as the wrong stop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setType(c.type);
        TrafficStationSearchCriteria loaded;
        EXPECT_TRUE(TrafficStationSearchCriteria::loadTrafficSearchCriteria(loaded, c.type));
        EXPECT_EQ(loaded.stopId, c.id);
        EXPECT_EQ(loaded.stopName, c.name);
        EXPECT_EQ(loaded.stopDistrict, c.district);
        EXPECT_EQ(loaded.isAirportOnly, c.only);
    }

    // A record that already has a stop stays as it is.
    TrafficStationSearchCriteria chosen = record("2260010", "Lillestrøm", "Lillestrøm", {});
    // The bus slot holds Drammen at this point, yet the record keeps its own stop and the load
    // still answers true.
    EXPECT_TRUE(TrafficStationSearchCriteria::loadTrafficSearchCriteria(chosen, "bus"));
    EXPECT_EQ(chosen.stopId, "2260010");

    // Bytes that are no archive count as nothing stored.
    foundation::UserDefaults::standard().setObject("QXA_Bus_SEARCH_CRITERIA", Value(foundation::Bytes{1, 2, 3}));
    // The id is empty, so the load does turn to the store. The old name and flag are there to show
    // that a failed load clears them and does not leave a half-filled record.
    TrafficStationSearchCriteria broken = record("", "left over", "", true);
    EXPECT_FALSE(TrafficStationSearchCriteria::loadTrafficSearchCriteria(broken, "bus"));
    EXPECT_EQ(broken.stopName, "");
    EXPECT_EQ(broken.isAirportOnly, std::nullopt);
}
