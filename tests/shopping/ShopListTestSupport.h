#pragma once
// What the phone and tablet shop list tests share: a stand-in, a store in a temporary folder, the
// manual clock, the stand-in's default list stored before the screen opens, the fault switches of
// the list by name, and waiting for a screen's request to end.

#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "shopping/ShopListModel.h"
#include "shopping/ShopRequest.h"
#include "standin/AirportListService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shoplisttest {

// How the screen's own request ends.
enum class Outcome { Offline, Success, Unreadable, RefusedLogin, ServerError, Dropped };

inline const char* name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Offline: return "offline";
    case Outcome::Success: return "success";
    case Outcome::Unreadable: return "unreadable body";
    case Outcome::RefusedLogin: return "refused login";
    case Outcome::ServerError: return "status 500";
    case Outcome::Dropped: return "connection dropped";
    }
    return "";
}

// Whether the outcome reaches the screen as a failed transfer.
inline bool isFailure(Outcome outcome)
{
    return outcome == Outcome::RefusedLogin || outcome == Outcome::Dropped;
}

class ShopListTest : public ::testing::Test {
protected:
    ShopListTest()
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
        storeDefaultShops();
    }
    ~ShopListTest() override { foundation::Reachability::setForcedOffline(false); }

    // The stand-in's list, stored as a launch request would have.
    static void storeDefaultShops()
    {
        ASSERT_TRUE(ShopRequest::storeReply(standin::AirportListService::defaultShops("en"), true,
                                            ShopRequest::entriesXPath(true)));
    }
    // A list of the given shops (id, type text, location text, name, category).
    struct Entry {
        int id;
        const char* type;
        const char* location;
        const char* name;
        const char* category;
    };
    static std::string listOf(const std::vector<Entry>& entries)
    {
        std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><shoplist>";
        for (const Entry& e : entries)
            body += "<shop><id>" + std::to_string(e.id) + "</id><type>" + e.type + "</type><location>" + e.location +
                    "</location><name>" + e.name + "</name><category>" + e.category + "</category></shop>";
        return body + "</shoplist>";
    }

    // Shapes the stand-in (or the network) for the outcome; a success serves `successList`.
    void shape(Outcome outcome, const std::string& successList = {})
    {
        const std::string path = standin::AirportListService::path("shop", "en");
        standin.server().reset();
        switch (outcome) {
        case Outcome::Offline: foundation::Reachability::setForcedOffline(true); break;
        case Outcome::Success:
            if (!successList.empty())
                lists().setReply("shop", successList);
            break;
        case Outcome::Unreadable: standin.server().faults().set(path, {.malformedBody = true}); break;
        case Outcome::RefusedLogin: standin.server().faults().set(path, {.refusedLogin = true}); break;
        case Outcome::ServerError: standin.server().faults().set(path, {.serverError = true}); break;
        case Outcome::Dropped: standin.server().faults().set(path, {.offline = true}); break;
        }
    }

    // Until the model's request has ended and what it posted has run.
    bool waitForReport(const ShopListModel& model)
    {
        auto& loop = foundation::RunLoop::main();
        bool ended = loop.runUntil([&] { return !model.isLoading(); }, 30);
        settle();
        return ended;
    }
    static void settle()
    {
        auto& workers = foundation::OperationQueue::globalHighPriority();
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return workers.operationCount() == 0; }, 30));
        foundation::RunLoop::main().runUntilIdle();
    }

    static std::vector<std::string> names(const std::vector<ShopRef>& shops)
    {
        std::vector<std::string> list;
        for (const auto& shop : shops)
            list.push_back(shop->name());
        return list;
    }
    static std::size_t storedShops()
    {
        auto& storage = StorageManager::sharedStorageManager();
        return CoreDataUtils::countForEntityNamed("Shop", storage.managedObjectContext());
    }
    standin::AirportListService& lists() { return standin.server().service<standin::AirportListService>(); }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
};

} // namespace shoplisttest
