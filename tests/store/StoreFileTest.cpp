/*
 * Puts the store's file through what can happen to it on disk: an older model, unusable contents,
 * a process dying during a save, closing, a long log; locating the file and a store kept in memory
 * come last. The crash tests fork a child that opens the store through openArmed(), which gives
 * its SQLite connections a commit hook. The child completes one save and dies at the next, by the
 * hook or by an observer. The parent waits for it, checks how it ended, and then opens the same
 * file to see which state survived.
 */
#include "StoreTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Wait.h"

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace storetest;

namespace {

// Looks at names directly in the folder, not in subfolders. The prefix decides what is meant:
// "Test.sqlite" also takes in the log and files moved aside, while "Test.sqlite-" takes in the
// companions but neither the store file nor "Test.sqlite.corrupt-...".
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    return found;
}

// In a child process about to die: every connection gets a tiny page cache (so a large transaction
// spills into the write-ahead log before its end) and dies at the commit once `dieAtCommit` is set
// (exiting) or `killAtCommit` (killed outright).
std::atomic<bool> dieAtCommit{false};
std::atomic<bool> killAtCommit{false};

// SQLite calls this just before a commit takes effect; returning 0 lets the commit go on, while
// another value would turn it into a rollback. Both deaths skip destructors and exit handlers, so
// the store gets no chance to close its file properly.
int commitHook(void*)
{
    if (dieAtCommit)
        ::_exit(42);
    if (killAtCommit)
        ::kill(::getpid(), SIGKILL);
    return 0;
}

int armConnection(sqlite3* db, const char**, const void*)
{
    sqlite3_exec(db, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
    sqlite3_commit_hook(db, commitHook, nullptr);
    return SQLITE_OK;
}

// In the forked child: arms every connection and opens the store, or exits with status 2.
std::shared_ptr<store::Store> openArmed(const std::filesystem::path& file)
{
    // Has to come before the store is opened, as it does not reach connections that already exist.
    // The registration holds for the whole process, so making it in the child leaves the parent's
    // connections alone.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(armConnection));
    auto opened = store::Store::open(file, testModel());
    if (!opened)
        ::_exit(2);
    return *opened;
}

} // namespace

TEST_F(StoreTest, AFileOfAnOlderModelOpensWithItsRecords)
{
    {
        auto store = open(testModel(/*withRemark=*/false));
        auto flight = addFlight(store->mainContext(), "old", "A1", 3, day(1));
        flight->addRelated("flightAirport", store->mainContext().insert("Airport"));
        ASSERT_TRUE(store->mainContext().save());
    }
    auto newer = testModel();
    newer.add(store::EntityDescription("Extra").attribute("x", AttributeType::Text));
    auto store = open(std::move(newer));
    auto& context = store->mainContext();
    auto flights = context.fetch({"Flight"});
    ASSERT_TRUE(flights && flights->size() == 1);
    auto old = flights->front();
    EXPECT_EQ(old->value("gate"), Value("A1"));
    EXPECT_EQ(old->value("schedule_time").date(), day(1));
    EXPECT_EQ(old->related("flightAirport").size(), 1u);
    EXPECT_TRUE(old->value("remark").isNull());

    old->setValue("remark", "new column");
    context.insert("Extra")->setValue("x", "new table");
    ASSERT_TRUE(context.save());
    // Without the reset the fetch could hand back the objects still in memory and prove nothing
    // about the new column in the file.
    context.reset();
    EXPECT_EQ(context.fetch({"Flight"})->front()->value("remark"), Value("new column"));
    EXPECT_EQ(context.count("Extra"), 1u);
}

TEST_F(StoreTest, AnUnusableFileIsMovedAsideAndAFreshStoreMade)
{
    auto garbage = [&] { std::ofstream(file()) << "this is not a database, just some text\n"; };
    auto damagedPages = [&] {
        {
            auto store = open();
            for (int i = 0; i < 300; ++i)
                addFlight(store->mainContext(), "flight " + std::to_string(i), "gate");
            ASSERT_TRUE(store->mainContext().save());
        }
        std::fstream bytes(file(), std::ios::in | std::ios::out | std::ios::binary);
        // Leaves the first 4096 bytes, and with them SQLite's header, as they were and overwrites
        // bytes 4096 to 20479. The file still starts like a database, and the 300 flights give it
        // content to damage.
        bytes.seekp(4096);
        bytes << std::string(4 * 4096, '\xA5');
    };
    // A readable SQLite file whose Flight table lacks the model's columns, so it is the schema
    // that makes it unusable and not the bytes.
    auto foreignTables = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE \"Flight\" (id TEXT); INSERT INTO \"Flight\" VALUES ('theirs')", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not SQLite", garbage}, {"damaged pages", damagedPages}, {"tables of another program", foreignTables}};

    for (const auto& [name, spoil] : cases) {
        // Also clears the file moved aside by the case before, so that the count of one "corrupt"
        // file below holds for this case alone.
        for (const auto& old : filesStartingWith(m_folder.path(), "Test.sqlite"))
            std::filesystem::remove(old);
        spoil();
        LogCapture log;
        auto store = open();
        ASSERT_TRUE(store) << name;
        EXPECT_TRUE(log.contains("moved it aside to Test.sqlite.corrupt-")) << name;
        EXPECT_EQ(filesStartingWith(m_folder.path(), "Test.sqlite.corrupt-").size(), 1u) << name;

        auto& context = store->mainContext();
        EXPECT_EQ(context.count("Flight"), 0u) << name;
        addFlight(context, "fresh");
        EXPECT_TRUE(context.save()) << name;
    }
}

TEST_F(StoreTest, AProcessKilledInTheMiddleOfASaveLeavesTheLastSavedState)
{
    // The parent opens the store after the child is gone: SQLite connections must not be carried
    // across a fork. The child's exit status tells where it ended: 42 in the hook, 2 when opening
    // failed, 3 when the first save failed, 4 when the second save returned.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto opened = openArmed(file());
        auto& context = opened->mainContext();
        auto kept = addFlight(context, "saved", "A1");
        if (!context.save())
            ::_exit(3);
        kept->setValue("gate", "lost");
        for (int i = 0; i < 500; ++i)
            addFlight(context, "unsaved " + std::to_string(i), std::string(200, 'x'));
        // Set after the first save, whose commit has to go through. By now 500 records with 200
        // characters of filler are waiting, at least 100,000 bytes, far beyond a cache of two
        // pages.
        dieAtCommit = true;
        (void)context.save();
        ::_exit(4); // the commit should never have finished
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    EXPECT_GT(std::filesystem::file_size(file().string() + "-wal"), 4u * 4096) << "the transaction reached the log";

    auto store = open();
    auto& context = store->mainContext();
    EXPECT_EQ(fetchIds(context, {"Flight"}), std::vector<std::string>{"saved"});
    EXPECT_EQ(context.fetch({"Flight"})->front()->value("gate"), Value("A1"));
}

// A worker's save killed outright while it commits leaves the file as before the save; killed as
// soon as it has committed, as after it. The save updates, deletes, inserts and moves a to-one link.
TEST_F(StoreTest, AWorkerSaveKilledAtItsCommitLeavesTheFileAsBeforeOrAfterIt)
{
    for (bool afterCommit : {false, true}) {
        SCOPED_TRACE(afterCommit ? "killed once committed" : "killed while committing");
        for (const auto& old : filesStartingWith(m_folder.path(), "Test.sqlite"))
            std::filesystem::remove(old);
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = openArmed(file());
            auto& main = store->mainContext();
            auto s1 = main.insert("Shop"), s2 = main.insert("Shop");
            s1->setValue("name", "S1");
            s2->setValue("name", "S2");
            auto hour = main.insert("Hour");
            hour->setRelatedOne("shop", s1);
            addFlight(main, "kept", "A1");
            addFlight(main, "doomed", "A1");
            if (!main.save())
                ::_exit(3);
            // Registered after the main context's own save, so that one does not set it off. The
            // worker's commit is done by the time this notification arrives.
            auto token = foundation::NotificationCenter::defaultCenter().addObserver(
                store::ContextDidSaveNotification, &main, [afterCommit](const foundation::Notification&) {
                    if (afterCommit)
                        ::kill(::getpid(), SIGKILL);
                });
            std::atomic<bool> done{false};
            std::thread worker([&] {
                auto& mine = store->contextForCurrentThread();
                auto flights = mine.fetch({"Flight"});
                if (!flights)
                    ::_exit(5);
                for (const auto& flight : *flights) {
                    if (flight->value("uniqueID") == Value("doomed"))
                        mine.deleteObject(flight);
                    else
                        flight->setValue("gate", "W1");
                }
                // "kept" stays, "doomed" goes and 500 are added: 1 + 500 = 501 flights if the save
                // counts.
                for (int i = 0; i < 500; ++i)
                    addFlight(mine, "new " + std::to_string(i), std::string(200, 'x'));
                // The worker looks up its own objects by ID instead of changing the main context's
                // hour and shop from another thread.
                mine.objectWithID(hour->objectID())->setRelatedOne("shop", mine.objectWithID(s2->objectID()));
                // Arms the hook for just the case that dies while committing; otherwise the commit
                // goes through and the observer does the killing.
                killAtCommit = !afterCommit;
                (void)mine.save();
                done = true;
            });
            // Keeps the main run loop turning while the worker saves. If the worker finishes or
            // the limit of 30 runs out, the child exits with 4, before the still joinable thread
            // is destroyed, which would call std::terminate.
            foundation::RunLoop::main().runUntil([&] { return done.load(); }, 30);
            ::_exit(4); // the process should have been killed
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        auto store = open();
        auto& context = store->mainContext();
        auto flights = fetchIds(context, {"Flight", {}, store::SortKey{"uniqueID"}});
        auto kept = context.fetch({"Flight", Predicate::equal("uniqueID", "kept")});
        ASSERT_TRUE(kept && kept->size() == 1);
        // Read from the shop's side, so a moved link must show in the inverse as well: the one
        // hour makes exactly one shop an owner, S1 before the save and S2 after it.
        std::vector<std::string> owners;
        auto shops = context.fetch({"Shop", {}, store::SortKey{"name"}});
        ASSERT_TRUE(shops);
        for (const auto& shop : *shops)
            if (!shop->related("hours").empty())
                owners.push_back(shop->value("name").stringValue());
        if (afterCommit) {
            EXPECT_EQ(flights.size(), 501u);
            EXPECT_EQ(kept->front()->value("gate"), Value("W1"));
            EXPECT_EQ(owners, std::vector<std::string>{"S2"});
        } else {
            EXPECT_EQ(flights, (std::vector<std::string>{"doomed", "kept"}));
            EXPECT_EQ(kept->front()->value("gate"), Value("A1"));
            EXPECT_EQ(owners, std::vector<std::string>{"S1"});
        }
        store.reset();
    }
}

// The program's way out: the log goes back into the file and no companion file stays behind, also
// when a worker had read the store; whatever comes later fails as a value and brings none back.
TEST_F(StoreTest, ClosingFoldsTheLogIntoTheFileAndLeavesNoCompanions)
{
    auto store = open();
    addFlight(store->mainContext(), "kept", "B2");
    ASSERT_TRUE(store->mainContext().save());
    onWorker([&] { EXPECT_EQ(store->contextForCurrentThread().count("Flight").value_or(0), 1u); });
    auto companions = [&] { return filesStartingWith(m_folder.path(), "Test.sqlite-"); };
    ASSERT_FALSE(companions().empty()) << "the store runs with a write-ahead log";

    store::Store::closeAll();
    EXPECT_FALSE(store->isOpen());
    EXPECT_TRUE(companions().empty());
    addFlight(store->mainContext(), "too late");
    EXPECT_FALSE(store->mainContext().save());
    onWorker([&] { EXPECT_FALSE(store->contextForCurrentThread().count("Flight")); });
    EXPECT_TRUE(companions().empty());

    store.reset();
    auto reopened = open();
    EXPECT_EQ(fetchIds(reopened->mainContext(), {"Flight"}), std::vector<std::string>{"kept"});
}

// The main thread's commits only write to the log; once it has grown past SQLite's limit it is
// folded into the file on a thread of its own. Closing right after still leaves no companion.
TEST_F(StoreTest, ALongLogIsFoldedIntoTheFileInTheBackground)
{
    auto store = open();
    const auto fileSize = [&] { return std::filesystem::file_size(file()); };
    const auto before = fileSize();
    const std::string page(4000, 'x'); // a record fills about a page
    for (int save = 0; save < 12; ++save) {
        for (int i = 0; i < 100; ++i)
            addFlight(store->mainContext(), std::to_string(save * 100 + i) + page);
        ASSERT_TRUE(store->mainContext().save());
    }
    // The 1200 records of just over 4000 bytes make about 4.8 million bytes, more than the 1000
    // pages of 4096 waited for here. Until a checkpoint the pages sit in the log, so growth of the
    // main file is the sign of folding; it happens on another thread, hence the wait.
    EXPECT_TRUE(testsupport::waitUntil([&] { return fileSize() > before + 1000 * 4096; }, "the log folded into the file"));

    // One more save gives close() something recent to fold in, and makes the final count 1200 + 1
    // = 1201.
    addFlight(store->mainContext(), "last");
    ASSERT_TRUE(store->mainContext().save());
    store->close();
    EXPECT_TRUE(filesStartingWith(m_folder.path(), "Test.sqlite-").empty());
    store.reset();
    EXPECT_EQ(open()->mainContext().count("Flight").value_or(0), 1201u);
}

TEST_F(StoreTest, LocateTakesTheFirstFolderHoldingTheFile)
{
    auto first = m_folder.path() / "Documents", second = m_folder.path() / "Support";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // With the file in neither folder the first one is the answer. After that an empty file is
    // enough to be found, as its presence counts and not its contents.
    EXPECT_EQ(store::Store::locate("QXA.sqlite", {first, second}), first / "QXA.sqlite");
    std::ofstream(second / "QXA.sqlite") << "";
    EXPECT_EQ(store::Store::locate("QXA.sqlite", {first, second}), second / "QXA.sqlite");
    std::ofstream(first / "QXA.sqlite") << "";
    EXPECT_EQ(store::Store::locate("QXA.sqlite", {first, second}), first / "QXA.sqlite");
}

// The store of last resort: saves from the main thread and a worker as with a file, two stores
// apart, and nothing written to the data folder.
TEST_F(StoreTest, AStoreInMemorySavesAndReadsAcrossThreadsAndLeavesNothing)
{
    auto opened = store::Store::openInMemory(testModel());
    ASSERT_TRUE(opened) << opened.error().localizedDescription;
    auto store = *opened;
    EXPECT_TRUE(store->isInMemory());
    auto& main = store->mainContext();
    addFlight(main, "main", "A1");
    ASSERT_TRUE(main.save());
    onWorker([&] {
        auto& mine = store->contextForCurrentThread();
        EXPECT_EQ(fetchIds(mine, {"Flight"}), std::vector<std::string>{"main"});
        addFlight(mine, "worker", "B2");
        ASSERT_TRUE(mine.save());
    });
    // The main context sees the worker's save without a reset.
    EXPECT_EQ(fetchIds(main, {"Flight", {}, store::SortKey{"uniqueID"}}), (std::vector<std::string>{"main", "worker"}));

    auto other = store::Store::openInMemory(testModel());
    ASSERT_TRUE(other);
    EXPECT_EQ(fetchIds((*other)->mainContext(), {"Flight"}), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}
