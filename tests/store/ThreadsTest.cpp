/*
 * Drives one store from several threads and checks what each thread's context sees once another
 * has saved. Each case opens the store on the test thread, which owns the main context, and
 * workers get theirs from contextForCurrentThread(). A worker's save is served by the main run
 * loop, so the test thread keeps that loop running while workers save. The last case blocks on
 * semaphores instead, since only the main thread saves there. Objects stay on the thread whose
 * context gave them; only ObjectIDs cross over.
 */
#include "StoreTestSupport.h"

#include "platform/foundation/NotificationCenter.h"

#include <barrier>
#include <semaphore>

using namespace storetest;
using store::FetchRequest;

namespace {

bool listed(const foundation::Notification& notice, const char* key, const store::ObjectID& id)
{
    // The notice lists ids as text, so the id is compared through toString(). A value that holds
    // no array counts as not listed.
    const auto* list = notice.userInfo.at(key).array();
    return list && std::find(list->begin(), list->end(), Value(id.toString())) != list->end();
}

} // namespace

TEST_F(StoreTest, AWorkersSaveReachesTheMainContextAndTheFileAndWinsConflicts)
{
    auto store = open();
    auto& main = store->mainContext();
    auto shared = addFlight(main, "shared", "A1", 100);
    auto doomed = addFlight(main, "doomed");
    ASSERT_TRUE(main.save());
    shared->setValue("gate", "M1");      // unsaved on the main thread, overwritten by the worker
    shared->setValue("remark", "main");  // unsaved on the main thread, written with the worker's save

    std::vector<foundation::Notification> notices;
    // Observing starts after the first save and only for notices sent by the main context, so the
    // single notice expected below stems from the worker's save.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        store::ContextDidSaveNotification, &main, [&](const foundation::Notification& notice) {
            EXPECT_TRUE(foundation::RunLoop::isMainThread());
            notices.push_back(notice);
        });

    store::ObjectID addedID;
    // An ASSERT that fails in here leaves only the lambda, and the test body goes on. onWorker
    // joins the thread before it returns, so addedID can be read afterwards without a lock.
    onWorker([&] {
        auto& mine = store->contextForCurrentThread();
        ASSERT_NE(&mine, &main);
        // Sorted by uniqueID, "doomed" comes at index 0 and "shared" at index 1; the edits below
        // rely on that order.
        auto flights = mine.fetch({"Flight", {}, store::SortKey{"uniqueID"}});
        ASSERT_TRUE(flights && flights->size() == 2);
        (*flights)[1]->setValue("gate", "W2");
        mine.deleteObject((*flights)[0]);
        auto added = addFlight(mine, "added", "W3");
        added->addRelated("flightAirport", mine.insert("Airport"));
        ASSERT_TRUE(mine.save());
        EXPECT_FALSE(mine.hasChanges());
        // Read after the save, because the id is temporary until then and would not resolve in the
        // main context.
        addedID = added->objectID();
    });

    ASSERT_FALSE(addedID.isTemporary());
    // The main thread's objects are checked as they stand, with no new fetch: the worker's save
    // has already changed them in place, "M1" giving way to "W2".
    EXPECT_EQ(shared->value("gate"), Value("W2"));
    EXPECT_TRUE(doomed->isDeleted());
    EXPECT_FALSE(main.hasChanges());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(listed(notices[0], store::InsertedObjectsKey, addedID));
    EXPECT_TRUE(listed(notices[0], store::UpdatedObjectsKey, shared->objectID()));
    EXPECT_TRUE(listed(notices[0], store::DeletedObjectsKey, doomed->objectID()));

    auto added = main.objectWithID(addedID);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->related("flightAirport").size(), 1u);

    // On disk at once, as another connection sees it.
    store.reset();
    auto reopened = open();
    auto& fresh = reopened->mainContext();
    EXPECT_EQ(fetchIds(fresh, {"Flight", {}, store::SortKey{"uniqueID"}}), (std::vector<std::string>{"added", "shared"}));
    auto saved = fresh.fetch({"Flight", Predicate::equal("uniqueID", "shared")})->front();
    EXPECT_EQ(saved->value("gate"), Value("W2"));
    EXPECT_EQ(saved->value("remark"), Value("main"));
}

TEST_F(StoreTest, TwoWorkersSavingAtOnceAreWrittenOneAfterTheOther)
{
    auto store = open();
    auto& main = store->mainContext();
    auto shared = addFlight(main, "shared");
    ASSERT_TRUE(main.save());
    auto sharedID = shared->objectID();

    // Holds both workers until each has its changes pending, so that neither save is over before
    // the other worker has edited its own copy of the shared flight.
    std::barrier ready(2);
    std::atomic<int> finished{0};
    auto work = [&](const std::string& prefix, const char* key, Value value) {
        auto& mine = store->contextForCurrentThread();
        for (int i = 0; i < 50; ++i)
            addFlight(mine, prefix + std::to_string(i));
        // Both change the same record but different attributes, "gate" in one worker and "seats"
        // in the other, so a save that wrote whole records would lose one of the values.
        mine.objectWithID(sharedID)->setValue(key, value);
        ready.arrive_and_wait();
        EXPECT_TRUE(mine.save());
        ++finished;
    };
    std::thread a(work, "a", "gate", Value("A9"));
    std::thread b(work, "b", "seats", Value(7));
    // The loop has to run before the joins: a join first would block the main thread while the
    // workers' saves wait for it.
    EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return finished == 2; }, 30));
    a.join();
    b.join();

    main.reset();
    // 50 flights from each worker and the shared one make 101.
    EXPECT_EQ(main.count("Flight"), 101u);
    auto merged = main.objectWithID(sharedID);
    EXPECT_EQ(merged->value("gate"), Value("A9")); // each wrote only what it changed
    EXPECT_EQ(merged->value("seats"), Value(7));
}

TEST_F(StoreTest, ObjectIDsAreTemporaryUntilSavedAndResolveOnOtherThreads)
{
    auto store = open();
    auto& main = store->mainContext();
    auto flight = addFlight(main, "f", "A1");
    auto temporary = flight->objectID();
    EXPECT_TRUE(temporary.isTemporary());
    // A temporary id resolves only in the context that inserted the object; the worker's context
    // below gets null for it.
    EXPECT_EQ(main.objectWithID(temporary), flight);
    onWorker([&] { EXPECT_EQ(store->contextForCurrentThread().objectWithID(temporary), nullptr); });

    ASSERT_TRUE(main.save());
    auto permanent = flight->objectID();
    EXPECT_FALSE(permanent.isTemporary());
    EXPECT_EQ(store::ObjectID::fromString(permanent.toString()), permanent);
    EXPECT_EQ(main.objectWithID(permanent), flight);
    onWorker([&] {
        auto found = store->contextForCurrentThread().objectWithID(permanent);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->value("gate"), Value("A1"));
    });

    // Once the deletion is saved, the permanent id resolves to null in a worker's context and in
    // the main one, though both could resolve it before.
    main.deleteObject(flight);
    ASSERT_TRUE(main.save());
    onWorker([&] { EXPECT_EQ(store->contextForCurrentThread().objectWithID(permanent), nullptr); });
    EXPECT_EQ(main.objectWithID(permanent), nullptr);
}

TEST_F(StoreTest, AWorkerInsertGetsItsPermanentIDFromTheSave)
{
    auto store = open();
    store::ObjectID before, after;
    onWorker([&] {
        auto& mine = store->contextForCurrentThread();
        auto flight = addFlight(mine, "w");
        before = flight->objectID();
        ASSERT_TRUE(mine.save());
        after = flight->objectID();
        // The save gives the object a new id but keeps the object, so looking it up by that id
        // returns the same pointer.
        EXPECT_EQ(mine.objectWithID(after), flight);
    });
    EXPECT_TRUE(before.isTemporary());
    ASSERT_FALSE(after.isTemporary());
    EXPECT_EQ(store->mainContext().objectWithID(after)->value("uniqueID"), Value("w"));
}

TEST_F(StoreTest, ALongLivedWorkerContextReadsWhatOthersSavedSince)
{
    auto store = open();
    auto& main = store->mainContext();
    auto flight = addFlight(main, "f", "A1");
    ASSERT_TRUE(main.save());
    auto id = flight->objectID();

    // Both start at zero and fix the order: the worker reads "A1", the main thread saves "B2", the
    // worker reads again.
    std::binary_semaphore workerRead{0}, mainSaved{0};
    std::thread worker([&] {
        auto& mine = store->contextForCurrentThread();
        // Held across the main thread's save, so the context already has this object with its old
        // values when it is asked again.
        auto before = mine.objectWithID(id);
        EXPECT_EQ(before->value("gate"), Value("A1"));
        // Read while still empty, so the size of 1 later shows that a relationship already read is
        // renewed too, not just the attributes.
        EXPECT_TRUE(before->related("flightAirport").empty());
        workerRead.release();
        mainSaved.acquire();
        auto after = mine.objectWithID(id);
        EXPECT_EQ(after, before) << "still one object per record";
        EXPECT_EQ(after->value("gate"), Value("B2"));
        EXPECT_EQ(after->related("flightAirport").size(), 1u);
        EXPECT_EQ(mine.fetch({"Flight", Predicate::equal("gate", "B2")})->size(), 1u);
    });
    // Blocking without running the loop is fine here because the worker only reads.
    workerRead.acquire();
    flight->setValue("gate", "B2");
    flight->addRelated("flightAirport", main.insert("Airport"));
    ASSERT_TRUE(main.save());
    mainSaved.release();
    worker.join();
}
