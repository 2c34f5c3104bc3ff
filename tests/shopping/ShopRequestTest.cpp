// The shop and promotion list requests against the stand-in's airport service: what they store,
// what they report and on which thread, which replies leave the store alone, and cancelling.

#include "shopping/ShopRequest.h"

#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "standin/AirportListService.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every call as text ("YES", "NO", "loginFailed"), and whether each came on the main thread.
struct Recorder : ShopRequestDelegate {
    std::vector<std::string> calls;
    bool allOnMain = true;
    ShopRequest* lastRequest = nullptr;

    void shopRequest(ShopRequest* request, bool success) override { note(request, success ? "YES" : "NO"); }
    void loginFailedShopRequest(ShopRequest* request) override { note(request, "loginFailed"); }
    void note(ShopRequest* request, const char* call)
    {
        calls.emplace_back(call);
        lastRequest = request;
        allOnMain = allOnMain && foundation::RunLoop::isMainThread();
    }
};

// Two promotions, told apart by their pictures.
constexpr const char* Promotions = "<?xml version=\"1.0\" encoding=\"utf-8\"?><nicepricelist><niceprice><products>"
                                   "<product><title>Perfume</title><imageurl>/p/1.jpg</imageurl><storeid>101</storeid></product>"
                                   "<product><title>Coffee</title><imageurl>/p/2.jpg</imageurl><storeid>102</storeid></product>"
                                   "</products></niceprice></nicepricelist>";

class ShopRequestTest : public ::testing::Test {
protected:
    ShopRequestTest()
    {
        foundation::RunLoop::main(); // the test's thread is the main thread
        lists.setReply("niceprice", Promotions);
    }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    standin::AirportListService& lists = standin.server().service<standin::AirportListService>();
    StorageManager& storage = StorageManager::sharedStorageManager();

    // Starts a request and waits for its one call.
    std::string load(bool isShop)
    {
        Recorder recorder;
        auto request = ShopRequest::initWithDelegate(&recorder, isShop);
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return !recorder.calls.empty(); }, 30));
        EXPECT_EQ(recorder.lastRequest, request.get());
        EXPECT_TRUE(recorder.allOnMain);
        settle();
        EXPECT_EQ(recorder.calls.size(), 1u);
        return recorder.calls.empty() ? "none" : recorder.calls.front();
    }
    // Until no reading is left on the workers and the results they posted have run.
    static void settle()
    {
        auto& workers = foundation::OperationQueue::globalHighPriority();
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return workers.operationCount() == 0; }, 30));
        foundation::RunLoop::main().runUntilIdle();
    }
    std::size_t count(const char* entity)
    {
        return CoreDataUtils::countForEntityNamed(entity, storage.managedObjectContext());
    }
};

TEST_F(ShopRequestTest, ListsAreAskedForInTheTextsLanguageBehindTheLoginAndStored)
{
    EXPECT_EQ(load(true), "YES");
    EXPECT_EQ(count("Shop"), std::size_t(standin::AirportListService::DefaultShopCount));
    ASSERT_TRUE(storage.getShopById(102));
    EXPECT_EQ(storage.getShopById(102)->name(), "Kaf'en");

    // The owner may let go of a running request: it still loads, stores and reports.
    Recorder recorder;
    ShopRequest::initWithDelegate(&recorder, false);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !recorder.calls.empty(); }, 30));
    settle();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"YES"});
    EXPECT_EQ(count("Promotion"), 2u);
    EXPECT_EQ(storage.getNewPromotionCount(), 2u);

    for (const char* list : {"shop", "niceprice"}) {
        auto asked = standin.server().requestLog().forPath(standin::AirportListService::path(list, "en"));
        ASSERT_FALSE(asked.empty()) << list;
        EXPECT_TRUE(asked.back().header("Authorization")) << "answered the challenge";
        EXPECT_TRUE(asked.back().header("User-Agent"));
        EXPECT_TRUE(asked.back().params.empty()) << "no login in the address";
    }
}

TEST_F(ShopRequestTest, UnusableRepliesReportFailureAndKeepTheStoredLists)
{
    ASSERT_EQ(load(true), "YES");
    ASSERT_EQ(load(false), "YES");

    const std::string shopPath = standin::AirportListService::path("shop", "en");
    const std::string promotionPath = standin::AirportListService::path("niceprice", "en");
    struct Case {
        const char* name;
        bool isShop;
        std::function<void()> shape;
        const char* expected;
    } cases[] = {
        {"login refused at the second challenge", true,
         [&] { standin.server().faults().set(shopPath, {.refusedLogin = true}); }, "loginFailed"},
        {"wrong password", false,
         [&] { standin.server().requireLogin("/airportservice-1.0/", "qxa", "not-the-password"); }, "loginFailed"},
        {"connection dropped", true, [&] { standin.server().faults().set(shopPath, {.offline = true}); }, "loginFailed"},
        {"status 500", true, [&] { standin.server().faults().set(shopPath, {.serverError = true}); }, "NO"},
        {"status 500", false, [&] { standin.server().faults().set(promotionPath, {.serverError = true}); }, "NO"},
        {"no XML", false, [&] { standin.server().faults().set(promotionPath, {.malformedBody = true}); }, "NO"},
        {"cut-off XML", true, [&] { standin.server().faults().set(shopPath, {.truncatedBody = true}); }, "NO"},
        {"another document", true, [&] { lists.setReply("shop", "<html><body><shop><id>9</id></shop></body></html>"); },
         "NO"},
        {"the other list", false, [&] { lists.setReply("niceprice", "<shoplist/>"); }, "NO"},
        {"the other list", true, [&] { lists.setReply("shop", "<nicepricelist/>"); }, "NO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.isShop ? " (shops)" : " (promotions)"));
        standin.server().reset();
        lists.setReply("niceprice", Promotions);
        c.shape();
        EXPECT_EQ(load(c.isShop), c.expected);
        EXPECT_EQ(count("Shop"), std::size_t(standin::AirportListService::DefaultShopCount));
        EXPECT_EQ(count("Promotion"), 2u);
    }
}

// A list whose stored records cannot be read (here another program has the table away for a
// moment) is not imported beside them: the import ends unsaved and reports failure, and once the
// table is back it holds the earlier list alone.
TEST_F(ShopRequestTest, AStoreThatCannotBeReadEndsTheImportUnsavedAndReportsFailure)
{
    ASSERT_EQ(load(true), "YES");
    ASSERT_EQ(load(false), "YES");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storage.store().file().c_str(), &other), SQLITE_OK);
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    for (const bool isShop : {true, false}) {
        const std::string table = isShop ? "Shop" : "Promotion";
        SCOPED_TRACE(table);
        exec("ALTER TABLE \"" + table + "\" RENAME TO \"" + table + "_aside\"");
        EXPECT_EQ(load(isShop), "NO");
        exec("ALTER TABLE \"" + table + "_aside\" RENAME TO \"" + table + "\"");
        EXPECT_EQ(count("Shop"), std::size_t(standin::AirportListService::DefaultShopCount));
        EXPECT_EQ(count("Promotion"), 2u);
    }
    sqlite3_close(other);
    EXPECT_EQ(load(true), "YES") << "the next list is imported as usual";
    EXPECT_EQ(count("Shop"), std::size_t(standin::AirportListService::DefaultShopCount));
}

TEST_F(ShopRequestTest, AnEmptyListUnderItsRootEmptiesTheStore)
{
    ASSERT_EQ(load(true), "YES");
    ASSERT_EQ(load(false), "YES");

    lists.setReply("shop", "<?xml version=\"1.0\"?><shoplist></shoplist>");
    lists.setReply("niceprice", "<nicepricelist><niceprice><products/></niceprice></nicepricelist>");
    EXPECT_EQ(load(true), "YES");
    EXPECT_EQ(load(false), "YES");
    EXPECT_EQ(count("Shop"), 0u);
    EXPECT_EQ(count("Promotion"), 0u);
}

TEST_F(ShopRequestTest, ACancelledRequestNeverCallsBack)
{
    auto& loop = foundation::RunLoop::main();
    const std::string shopPath = standin::AirportListService::path("shop", "en");

    // While the transfer runs (the reply is held back), next to one that is not cancelled.
    standin.server().faults().set(shopPath, {.delayMs = 200});
    Recorder cancelled, control;
    auto running = ShopRequest::initWithDelegate(&cancelled, true);
    auto other = ShopRequest::initWithDelegate(&control, true);
    running->cancel();
    EXPECT_FALSE(running->isLoading());
    ASSERT_TRUE(loop.runUntil([&] { return !control.calls.empty(); }, 30));
    settle();
    EXPECT_TRUE(cancelled.calls.empty());
    running->cancel(); // again: harmless
    standin.server().faults().clear(shopPath);

    // While the reply is read: the transfer has ended, the store save it waits for has not run.
    Recorder reading;
    auto request = ShopRequest::initWithDelegate(&reading, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (request->isLoading() && std::chrono::steady_clock::now() < deadline) {
        if (!loop.runPostedTasks())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(request->isLoading());
    request->cancel();
    request.reset(); // the screen goes away too
    settle();
    EXPECT_TRUE(reading.calls.empty());
    EXPECT_EQ(count("Promotion"), 2u) << "the reply read on is still stored";

    // A finished request: cancel and release are harmless.
    EXPECT_EQ(load(true), "YES");
    other->cancel();
    other.reset();
    EXPECT_EQ(control.calls, std::vector<std::string>{"YES"});
}

} // namespace
