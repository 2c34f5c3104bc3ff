/*
 * Runs a store's contexts against an SQLite file: saving and reopening, fetching, refusing bad
 * names and types, resetting, recovering from a refused save, and keeping links in step. Objects
 * are made in a context and written by save; a reset or a newly opened store then drops what
 * memory held, so the next read has to come from the file. Unsaved changes take part in fetches
 * and counts, so several tests look both before and after a save. Between two stores the tests
 * carry object ids, since objects belong to their context.
 */
#include "StoreTestSupport.h"

#include <sqlite3.h>

#include <map>

using namespace storetest;
using store::FetchRequest;
using store::SortKey;

TEST_F(StoreTest, RecordsRoundTripThroughAReopenedFile)
{
    // Quotes, SQL text and a character outside ASCII must come back unchanged, which holds when
    // the text is stored as a value and not read as part of a statement.
    const std::string hostile = "x'); DROP TABLE \"Flight\"; -- \"quoted\" ' and ✈";
    store::ObjectID keptID, goneID;
    {
        auto store = open();
        auto& context = store->mainContext();
        auto kept = addFlight(context, "kept", "", 180, day(1));
        kept->setValue("remark", hostile);
        auto gone = addFlight(context, "gone", "B2");
        addFlight(context, "nil"); // every attribute left nil
        ASSERT_TRUE(context.save());
        // Ids are taken after the save because a new object has a temporary one until its row is
        // written.
        keptID = kept->objectID();
        goneID = gone->objectID();

        // The first save inserted rows; this one updates one and deletes the other. Seats goes
        // from the whole number 180 to 2.5, and the gate from empty text to A1.
        kept->setValue("seats", 2.5);
        kept->setValue("gate", "A1");
        context.deleteObject(gone);
        ASSERT_TRUE(context.save());
        EXPECT_FALSE(context.hasChanges());
    }

    // The first store went out of scope with the block above, so the values below are read back
    // through a newly opened one.
    auto store = open();
    auto& context = store->mainContext();
    auto kept = context.objectWithID(keptID);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value("remark"), Value(hostile));
    EXPECT_EQ(kept->value("gate"), Value("A1"));
    EXPECT_EQ(kept->value("seats").doubleValue(), 2.5);
    EXPECT_EQ(kept->value("schedule_time").date(), day(1));
    EXPECT_EQ(context.objectWithID(goneID), nullptr);

    // Attributes that were not set must read back as null, not as empty text or zero.
    auto nil = context.fetch({"Flight", Predicate::equal("uniqueID", "nil")});
    ASSERT_TRUE(nil && nil->size() == 1);
    for (const char* key : {"gate", "seats", "schedule_time", "remark"})
        EXPECT_TRUE(nil->front()->value(key).isNull()) << key;
    EXPECT_EQ(context.count("Flight"), 2u);
}

TEST_F(StoreTest, NilWhenTheEntityHoldsNoRecordsEmptyWhenNoneMatches)
{
    auto store = open();
    auto& context = store->mainContext();
    FetchRequest request{"Flight", Predicate::equal("gate", "A1")};
    // The same request is made three times. With no flight at all it gives nullopt; once a flight
    // exists that does not match, it gives a list with nothing in it, both before and after the
    // save.
    EXPECT_EQ(context.fetchOrNil(request), std::nullopt);
    EXPECT_EQ(context.count("Flight"), 0u);

    addFlight(context, "other", "B2");
    auto unsaved = context.fetchOrNil(request); // unsaved records count too
    ASSERT_TRUE(unsaved);
    EXPECT_TRUE(unsaved->empty());
    ASSERT_TRUE(context.save());
    auto saved = context.fetchOrNil(request);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->empty());
}

// Every case runs against saved rows (SQL) and against unsaved objects (matched in memory): the
// two must agree.
TEST_F(StoreTest, PredicatesAndSortAgreeInSqlAndInMemory)
{
    struct Seed { const char* id; Value gate; Value seats; Value time; };
    // The gaps matter to the cases below: b has an empty gate while c has a null one, c has no
    // time, and d has no seats.
    const Seed seeds[] = {
        {"a", "A1", 1, day(3)}, {"b", "", 2, day(1)}, {"c", {}, 3, {}}, {"d", "A1", {}, day(2)}, {"e", "B7", 10, day(4)},
    };
    // A limit of 0 means no limit.
    struct Case { const char* name; Predicate predicate; std::optional<SortKey> sort; std::vector<std::string> expected; std::size_t limit = 0; };
    // Some results worked out from the seeds: seats are 1, 2, 3, null and 10, so "greater than 1"
    // in descending order gives e, c, b and passes over d. Of the gates, B7 alone is at or above
    // A2, which gives e. The date window includes day 2 and excludes day 4, leaving d and then a.
    const Case cases[] = {
        {"equal", Predicate::equal("gate", "A1"), SortKey{"uniqueID"}, {"a", "d"}},
        {"nil is not empty", Predicate::equal("gate", Value()), {}, {"c"}},
        {"empty is not nil", Predicate::equal("gate", ""), {}, {"b"}},
        {"in", Predicate::in("uniqueID", {"e", "a", "zz"}), SortKey{"uniqueID"}, {"a", "e"}},
        {"empty in", Predicate::in("uniqueID", {}), {}, {}},
        {"number range skips nil", Predicate::greater("seats", 1), SortKey{"seats", false}, {"e", "c", "b"}},
        {"numbers by value", Predicate::lessOrEqual("seats", 2.0), SortKey{"seats"}, {"a", "b"}},
        {"boolean as number", Predicate::equal("seats", true), {}, {"a"}},
        {"text range", Predicate::greaterOrEqual("gate", "A2"), {}, {"e"}},
        {"date window", Predicate::allOf({Predicate::greaterOrEqual("schedule_time", day(2)), Predicate::less("schedule_time", day(4))}),
         SortKey{"schedule_time"}, {"d", "a"}},
        {"or", Predicate::anyOf({Predicate::equal("uniqueID", "b"), Predicate::equal("seats", 10)}), SortKey{"uniqueID"}, {"b", "e"}},
        {"nested", Predicate::allOf({Predicate::anyOf({Predicate::equal("gate", "A1"), Predicate::equal("gate", "")}),
                                     Predicate::less("schedule_time", day(3))}), SortKey{"uniqueID"}, {"b", "d"}},
        {"nil sorts first", Predicate(), SortKey{"schedule_time"}, {"c", "b", "d", "a", "e"}},
        {"descending, limited", Predicate(), SortKey{"schedule_time", false}, {"e", "a"}, 2},
        {"empty or", Predicate::anyOf({}), {}, {}},
    };

    auto store = open();
    auto& context = store->mainContext();
    auto seed = [&] {
        for (const auto& s : seeds)
            addFlight(context, s.id, s.gate, s.seats, s.time);
    };
    // The saved round comes first. Its rows are deleted at the end, so that the second round finds
    // the unsaved seeds alone.
    for (bool inMemory : {false, true}) {
        context.reset();
        seed();
        if (!inMemory) {
            ASSERT_TRUE(context.save());
            // Without this the objects just saved would still be in the context, and the fetches
            // could be answered from them instead of from the rows.
            context.reset();
        }
        for (const auto& c : cases) {
            auto got = fetchIds(context, {"Flight", c.predicate, c.sort, c.limit});
            // A case without a sort key promises no order, so its ids are sorted here before they
            // are compared.
            if (!c.sort)
                std::sort(got.begin(), got.end());
            EXPECT_EQ(got, c.expected) << c.name << (inMemory ? " (in memory)" : " (SQL)");
            // The count obeys the limit as well: the limited case expects 2, though all five
            // flights match its empty predicate.
            EXPECT_EQ(context.count({"Flight", c.predicate, {}, c.limit}), c.expected.size()) << c.name;
        }
        if (!inMemory) {
            auto all = context.fetch({"Flight"});
            for (const auto& flight : *all)
                context.deleteObject(flight);
            ASSERT_TRUE(context.save());
        }
    }
}

TEST_F(StoreTest, FetchSeesTheContextsUnsavedChanges)
{
    auto store = open();
    auto& context = store->mainContext();
    for (const char* id : {"a", "b", "c"})
        addFlight(context, id, "A1", 1, day(1));
    ASSERT_TRUE(context.save());
    context.reset();

    // Used before and after the changes, so the difference between its two results comes from the
    // unsaved changes alone.
    FetchRequest atA1{"Flight", Predicate::equal("gate", "A1"), SortKey{"uniqueID"}};
    auto flights = context.fetch(atA1);
    ASSERT_TRUE(flights && flights->size() == 3);
    context.deleteObject((*flights)[0]);       // a: deleted
    (*flights)[1]->setValue("gate", "C3");     // b: moved away
    addFlight(context, "d", "A1");             // d: new
    auto other = context.fetch({"Flight", Predicate::equal("gate", "C3")});
    ASSERT_TRUE(other && other->size() == 1);
    EXPECT_EQ(other->front(), (*flights)[1]) << "one object per record in a context";

    // In the file a, b and c are all still at A1. Taking away the deleted a and the moved b and
    // adding the new d leaves c and d.
    EXPECT_EQ(fetchIds(context, atA1), (std::vector<std::string>{"c", "d"}));
    // Three saved flights, less the deleted one, plus the new one, make three.
    EXPECT_EQ(context.count("Flight"), 3u);
}

TEST_F(StoreTest, BadNamesAndTypesAreErrorsNotCrashes)
{
    LogCapture log;
    auto store = open();
    auto& context = store->mainContext();
    auto flight = addFlight(context, "a", "A1", 1);

    // Each request has one fault: an unknown entity, an attribute name with SQL in it, an unknown
    // attribute beside a valid one, a value of the wrong type for seats or for a time, or an
    // unknown sort key. One bad part fails the whole request.
    const FetchRequest bad[] = {
        {"Nonsense"},
        {"Flight", Predicate::equal("gate\" OR 1=1 --", "x")},
        {"Flight", Predicate::allOf({Predicate::equal("gate", "A1"), Predicate::in("nope", {1})})},
        {"Flight", Predicate::equal("seats", "many")},
        {"Flight", Predicate::less("schedule_time", 5)},
        {"Flight", {}, SortKey{"nope"}},
    };
    for (const auto& request : bad) {
        EXPECT_FALSE(context.fetch(request).has_value());
        EXPECT_FALSE(context.count(request).has_value());
        // A flight exists here, so nullopt stands for the error and not for an entity without
        // records. Callers of fetchOrNil get the same answer for both.
        EXPECT_EQ(context.fetchOrNil(request), std::nullopt);
    }
    EXPECT_EQ(context.insert("Nonsense"), nullptr);

    // A change that is refused leaves the object as it was: the values set at the start are still
    // there, no link appears, and the save at the end still succeeds.
    flight->setValue("nope", "x");
    flight->setValue("seats", "many");   // wrong type
    flight->setValue("gate", 7);          // wrong type
    flight->addRelated("nope", flight);
    flight->addRelated("flightAirport", flight); // wrong entity
    EXPECT_TRUE(flight->value("nope").isNull());
    EXPECT_EQ(flight->value("seats"), Value(1));
    EXPECT_EQ(flight->value("gate"), Value("A1"));
    EXPECT_TRUE(flight->related("flightAirport").empty());
    EXPECT_TRUE(log.contains("has no attribute \"nope\""));
    EXPECT_TRUE(context.save());
}

TEST_F(StoreTest, ResetDropsObjectsAndUnsavedChanges)
{
    auto store = open();
    auto& context = store->mainContext();
    auto saved = addFlight(context, "saved", "A1");
    ASSERT_TRUE(context.save());
    // Two kinds of pending work are now in the context, a changed attribute and a new record. The
    // reset has to drop both.
    saved->setValue("gate", "Z9");
    auto unsaved = addFlight(context, "unsaved");
    context.reset();

    EXPECT_FALSE(context.hasChanges());
    // The test's reference keeps the object alive, but it no longer belongs to a context. Its
    // object id can still be read, and is used below to find the record again.
    EXPECT_EQ(saved->context(), nullptr);
    unsaved->setValue("gate", "X"); // an object that left its context: logged, ignored
    EXPECT_EQ(fetchIds(context, {"Flight"}), std::vector<std::string>{"saved"});
    auto again = context.objectWithID(saved->objectID());
    ASSERT_TRUE(again);
    // The context makes a new object for the record after a reset instead of taking back the one
    // it let go, and the new one shows the saved A1, not Z9.
    EXPECT_NE(again, saved);
    EXPECT_EQ(again->value("gate"), Value("A1"));
}

TEST_F(StoreTest, AFailedSaveIsRolledBackAndKeepsItsChanges)
{
    LogCapture log;
    auto store = open();
    auto& context = store->mainContext();
    auto first = addFlight(context, "first", "A1");
    ASSERT_TRUE(context.save());

    // Another connection makes the file refuse new flights for a while.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
    // The trigger fires on inserts alone, so the save below holds an update the file would accept
    // next to an insert that it refuses.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Flight\" BEGIN SELECT RAISE(ABORT, 'refused'); END");

    first->setValue("gate", "B2");
    auto second = addFlight(context, "second");
    auto saved = context.save();
    ASSERT_FALSE(saved);
    EXPECT_TRUE(log.contains("error = refused"));
    EXPECT_TRUE(context.hasChanges());
    // The new object must not keep a row number from a save that was undone.
    EXPECT_TRUE(second->objectID().isTemporary());

    exec("DROP TRIGGER refuse");
    sqlite3_close(other);
    // Nothing is set again before this second save, so both the new gate and the new flight have
    // to come from the changes that the failed save left pending.
    ASSERT_TRUE(context.save());
    context.reset();
    EXPECT_EQ(fetchIds(context, {"Flight", Predicate::equal("gate", "B2")}), std::vector<std::string>{"first"});
    EXPECT_EQ(context.count("Flight"), 2u);
}

// A save writes many rows to a statement: each record keeps its own values and links, and row
// numbers go on rising past deleted ones, also when a worker's save writes the main context's new
// records of the same kind first.
TEST_F(StoreTest, ManyRecordsSavedAtOnceKeepTheirOwnValuesLinksAndNewRowNumbers)
{
    std::map<store::ObjectID, std::pair<Value, Value>> saved; // uniqueID and seats of every flight kept
    store::ObjectID shopID;
    std::int64_t highest = 0;
    // Call it after the flights are saved, in the order they were made: each row number must be
    // higher than every one seen before, and a temporary id has no such number. It then remembers
    // the values for the check after reopening.
    auto keep = [&](const std::vector<ObjectRef>& made) {
        for (const auto& flight : made) {
            EXPECT_GT(flight->objectID().row(), highest) << "a row number given before";
            highest = flight->objectID().row();
            saved[flight->objectID()] = {flight->value("uniqueID"), flight->value("seats")};
        }
    };
    {
        auto store = open();
        auto& context = store->mainContext();
        auto shop = context.insert("Shop");
        ASSERT_TRUE(context.save());
        shopID = shop->objectID();
        // With those statement sizes, 9 rows split into 8 + 1, 41 into 32 + 8 + 1, and 75 into 32
        // + 32 + 8 + 1 + 1 + 1.
        for (int count : {1, 9, 41, 75}) { // whole and partial statements of 32, 8 and 1 rows
            std::vector<ObjectRef> made;
            for (int i = 0; i < count; ++i) {
                made.push_back(addFlight(context, std::to_string(count) + "-" + std::to_string(i), "", i));
                context.insert("Hour")->setRelatedOne("shop", shop);
            }
            ASSERT_TRUE(context.save());
            // Has to run before the deletion below, so that highest takes in the row about to
            // disappear and the next round must number its flights above it.
            keep(made);
            context.deleteObject(made.back()); // the highest number, never to be given again
            saved.erase(made.back()->objectID());
            ASSERT_TRUE(context.save());
        }
        // The main context is not saved for these two here. The worker's save writes them before
        // its own ten, which is why keep(made) has to come before keep(theirs).
        std::vector<ObjectRef> made{addFlight(context, "main-0"), addFlight(context, "main-1")};
        std::vector<ObjectRef> theirs;
        onWorker([&] {
            auto& mine = store->contextForCurrentThread();
            for (int i = 0; i < 10; ++i)
                theirs.push_back(addFlight(mine, "worker-" + std::to_string(i)));
            ASSERT_TRUE(mine.save());
        });
        keep(made);
        keep(theirs);
    }
    auto store = open();
    auto& context = store->mainContext();
    for (const auto& [id, values] : saved) {
        auto flight = context.objectWithID(id);
        ASSERT_TRUE(flight) << id.toString();
        EXPECT_EQ(flight->value("uniqueID"), values.first);
        EXPECT_EQ(flight->value("seats"), values.second) << id.toString();
    }
    // Of the 126 flights made in the four rounds, four were deleted; two from the main context and
    // ten from the worker bring the number to 134.
    EXPECT_EQ(context.count("Flight"), saved.size());
    // Each round deleted a flight but no hour, so the shop still has all 126.
    EXPECT_EQ(context.objectWithID(shopID)->related("hours").size(), std::size_t(1 + 9 + 41 + 75));
}

TEST_F(StoreTest, RelationshipsKeepTheirInverseAndDeleteRules)
{
    store::ObjectID airportID;
    {
        auto store = open();
        auto& context = store->mainContext();
        auto airport = context.insert("Airport");
        auto f1 = addFlight(context, "f1"), f2 = addFlight(context, "f2");
        f1->addRelated("flightAirport", airport);
        f2->addRelated("flightAirport", airport);
        // The links were made from the flights' side, and the airport's list must follow without
        // being set itself. Removing one from the same side shortens that list too.
        EXPECT_EQ(ids(airport->related("flights")), (std::vector<std::string>{"f1", "f2"}));
        f2->removeRelated("flightAirport", airport);
        EXPECT_EQ(ids(airport->related("flights")), std::vector<std::string>{"f1"});

        // One to one: a note taken by another tracked object leaves the first.
        auto t1 = context.insert("Tracked"), t2 = context.insert("Tracked");
        auto note = context.insert("Note");
        t1->setRelatedOne("note", note);
        t2->setRelatedOne("note", note);
        EXPECT_EQ(t1->relatedOne("note"), nullptr);
        EXPECT_EQ(note->relatedOne("tracked"), t2);

        auto shop = context.insert("Shop");
        for (int i = 0; i < 2; ++i)
            context.insert("Hour")->setRelatedOne("shop", shop);
        ASSERT_TRUE(context.save());
        airportID = airport->objectID();

        context.deleteObject(t2);   // nullify: the note stays, unlinked
        context.deleteObject(shop); // cascade: its hours go too
        // Looked at before the save: both delete rules take effect in the context at once, and the
        // reopened store below shows that they were written as well.
        EXPECT_EQ(note->relatedOne("tracked"), nullptr);
        EXPECT_EQ(context.count("Hour"), 0u);
        ASSERT_TRUE(context.save());
    }
    {
        auto store = open();
        auto& context = store->mainContext();
        EXPECT_EQ(context.count("Note"), 1u);
        EXPECT_EQ(context.count("Hour"), 0u);
        EXPECT_EQ(context.fetch({"Note"})->front()->relatedOne("tracked"), nullptr);
        // Linked without ever loading the airport's side.
        auto f2 = context.fetch({"Flight", Predicate::equal("uniqueID", "f2")})->front();
        // The first store unlinked f2 again before saving, so the file has f1 alone under this
        // airport and the link made here is a new one.
        f2->addRelated("flightAirport", context.objectWithID(airportID));
        ASSERT_TRUE(context.save());
    }
    auto store = open();
    auto airport = store->mainContext().objectWithID(airportID);
    ASSERT_TRUE(airport);
    auto flights = ids(airport->related("flights"));
    // Sorted because the test does not rely on the order in which a reopened store lists related
    // objects.
    std::sort(flights.begin(), flights.end());
    EXPECT_EQ(flights, (std::vector<std::string>{"f1", "f2"}));
}
