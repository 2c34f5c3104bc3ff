#include "core/DataParserRequestsQueue.h"
#include "core/LoadAirportsOperation.h"
#include "core/StorageManager.h"
#include "tests/core/CoreTestSupport.h"

#include "standin/NameListService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

using List = standin::NameListService::List;

class LoadAirportsOperationTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    coretest::NoticeRecorder airportsLoaded{QxaAirportsWasLoadedNotification};
    coretest::NoticeRecorder airlinesLoaded{QxaAirlinesWasLoadedNotification};

    standin::NameListService& names() { return standin.server().service<standin::NameListService>(); }
    // Runs one list load to its end on the feed queue.
    void load(bool airports)
    {
        auto operation = LoadAirportsOperation::operationForList(airports);
        auto& queue = DataParserRequestsQueue::sharedDataParserRequestsQueue();
        queue.addOperation(operation);
        // Both conditions are needed: the operation can be finished while the queue still counts
        // it. The idle run after this serves what is still posted to the main loop, so the notice
        // counts have settled when load() returns.
        foundation::RunLoop::main().runUntil([&] { return operation->isFinished() && queue.operationsQueue().operationCount() == 0; });
        foundation::RunLoop::main().runUntilIdle();
    }
    StorageManager& storage() { return StorageManager::sharedStorageManager(); }
};

TEST_F(LoadAirportsOperationTest, TheListIsMergedByCodeAndAnnouncedOnTheMainThread)
{
    EXPECT_EQ(storage().getAirportNameByAbbr("BGO"), std::nullopt); // no list stored yet: nil, not the code
    names().setEntries(List::Airports, std::vector<standin::NameEntry>{{"BGO", "Bergen"}, {"TRD", "Trondheim"}, {"", "Nowhere"}});
    load(true);
    ASSERT_EQ(airportsLoaded.count(), 1u);
    EXPECT_EQ(storage().getAirportNameByAbbr("BGO"), "Bergen");
    EXPECT_EQ(storage().getAirportNameByAbbr(""), "Nowhere"); // an entry without a code is kept under ""
    // Once a list is stored, a code it lacks is answered by itself, unlike the nil before the
    // first load.
    EXPECT_EQ(storage().getAirportNameByAbbr("XXX"), "XXX");

    names().setEntries(List::Airports, std::vector<standin::NameEntry>{{"BGO", "Bergen lufthavn"}});
    load(true);
    EXPECT_EQ(airportsLoaded.count(), 2u);
    EXPECT_EQ(storage().getAirportNameByAbbr("BGO"), "Bergen lufthavn");
    EXPECT_EQ(storage().getAirportNameByAbbr("TRD"), "TRD"); // no longer listed: deleted
}

TEST_F(LoadAirportsOperationTest, AirlinesAnswerTheCodeWhenUnknown)
{
    EXPECT_EQ(storage().getAirlineNameByAbbr("NX"), std::nullopt);
    names().setEntries(List::Airlines, std::vector<standin::NameEntry>{{"NX", "Nordexpress"}});
    load(false);
    EXPECT_EQ(airlinesLoaded.count(), 1u);
    EXPECT_EQ(storage().getAirlineNameByAbbr("NX"), "Nordexpress");
    EXPECT_EQ(storage().getAirlineNameByAbbr("ZZ"), "ZZ");
}

// An error page or a document without the list must never wipe the stored names.
TEST_F(LoadAirportsOperationTest, BrokenListsChangeNothingAndAnnounceNothing)
{
    names().setEntries(List::Airports, std::vector<standin::NameEntry>{{"BGO", "Bergen"}});
    load(true);
    ASSERT_EQ(airportsLoaded.count(), 1u);

    // The missing root is restored before the faults are set, so that the later loads fail by
    // their fault alone.
    names().setWithoutRoot(List::Airports, true);
    load(true);
    names().setWithoutRoot(List::Airports, false);
    for (standin::Fault fault : {standin::Fault{.serverError = true}, standin::Fault{.malformedBody = true}}) {
        standin.server().faults().set(standin::NameListService::AirportsPath, fault);
        load(true);
    }
    EXPECT_EQ(airportsLoaded.count(), 1u);
    EXPECT_EQ(storage().getAirportNameByAbbr("BGO"), "Bergen");
}

TEST_F(LoadAirportsOperationTest, AValidListWithoutEntriesDeletesEveryName)
{
    names().setEntries(List::Airlines, std::vector<standin::NameEntry>{{"NX", "Nordexpress"}});
    load(false);
    names().setEntries(List::Airlines, std::vector<standin::NameEntry>{});
    load(false);
    EXPECT_EQ(airlinesLoaded.count(), 2u);
    // With no airline left the answer is nil again, as before the first load, and not the code.
    EXPECT_EQ(storage().getAirlineNameByAbbr("NX"), std::nullopt);
}

// A code named twice is stored once with its last name; copies stored earlier collapse to one.
TEST_F(LoadAirportsOperationTest, RepeatedCodesAreStoredOnce)
{
    // Counts records, since a lookup by code cannot show a duplicate; a failed fetch counts as 0.
    auto codesStored = [&] {
        auto airports = storage().managedObjectContext().fetch({"Airport"});
        return airports ? airports->size() : 0u;
    };
    // Three entries with two codes, loaded three times: the count must stay at 2, where inserting
    // without looking for a stored code would pile up more with each load.
    names().setEntries(List::Airports, std::vector<standin::NameEntry>{{"BGO", "Bergen"}, {"TRD", "Trondheim"}, {"BGO", "Flesland"}});
    for (int i = 0; i < 3; ++i)
        load(true);
    EXPECT_EQ(codesStored(), 2u);
    EXPECT_EQ(storage().getAirportNameByAbbr("BGO"), "Flesland");

    auto& context = storage().managedObjectContext();
    // Writes a second "TRD", without a name, past the operation: BGO + TRD + TRD makes 3. The next
    // load must bring the count back to 2 and still answer "Trondheim".
    context.insert("Airport")->setValue("code", std::string("TRD"));
    ASSERT_TRUE(context.save());
    ASSERT_EQ(codesStored(), 3u);
    names().setEntries(List::Airports, std::vector<standin::NameEntry>{{"BGO", "Bergen"}, {"TRD", "Trondheim"}});
    load(true);
    EXPECT_EQ(codesStored(), 2u);
    EXPECT_EQ(storage().getAirportNameByAbbr("TRD"), "Trondheim");
}

} // namespace
