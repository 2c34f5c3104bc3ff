// How a long-lived worker context meets the saves of another context: the merge rule of Context.h,
// case by case, and the to-one link that must follow the file rather than the context's memory.

#include "StoreTestSupport.h"

#include "platform/store/StoreError.h"

using namespace storetest;
using store::FetchRequest;

namespace {

// What the file holds, read through a connection of its own.
struct Stored {
    // A default Stored means that the file has no such record: present is false and both values
    // are null. The cases that end in a deletion expect exactly this.
    bool present = false;
    Value gate, seats;
};

} // namespace

class ContextMergeTest : public StoreTest {
protected:
    // Returns a default Stored when nothing matches. An ASSERT inside the lambda leaves the lambda
    // alone, so a failed fetch records a test failure and also gives a default result.
    Stored stored(const std::string& id)
    {
        Stored result;
        Worker reader;
        reader.run([&] {
            auto found = m_store->contextForCurrentThread().fetch({"Flight", Predicate::equal("uniqueID", id)});
            ASSERT_TRUE(found);
            if (found->empty())
                return;
            // The values are taken out while still on the worker, so they leave it and the managed
            // object does not.
            result = {true, found->front()->value("gate"), found->front()->value("seats")};
        });
        return result;
    }

    // One store serves the main thread and the workers; each of them asks it for its own context.
    std::shared_ptr<store::Store> m_store = open();
};

// Each case: the worker reads flight "f" (gate A1, 1 seat) and may change it; the main thread then
// changes it and saves; the worker reads again, looks at its flight and saves.
TEST_F(ContextMergeTest, AWorkerFollowsTheMergeRuleForWhatAnotherSaveChanged)
{
    // The functions run in the order listed: workerFirst leaves its change unsaved, mainChange is
    // saved at once, and workerSees runs after the worker has read again. An empty saveFails means
    // the worker's save must succeed; otherwise it is the error code expected. The last field is
    // what the file must hold at the end.
    struct Case {
        const char* rule;
        std::function<void(store::Context&, const ObjectRef&)> workerFirst;
        std::function<void(store::Context&, const ObjectRef&)> mainChange;
        std::function<void(store::Context&, const ObjectRef&)> workerSees;
        std::optional<store::ErrorCode> saveFails;
        Stored expected;
    };
    auto nothing = [](store::Context&, const ObjectRef&) {};
    // The returned function keeps the pointer and not a copy of the text, which works because the
    // gates passed in are string literals.
    auto setGate = [](const char* gate) { return [gate](store::Context&, const ObjectRef& f) { f->setValue("gate", gate); }; };
    auto remove = [](store::Context& context, const ObjectRef& f) { context.deleteObject(f); };
    const Case cases[] = {
        {"unchanged here, changed there: the stored values", nothing, setGate("M1"),
         [](store::Context& mine, const ObjectRef& f) {
             // The object the worker already held shows the new gate, and a query for that gate
             // finds it, so objects in hand and fetches agree.
             EXPECT_EQ(f->value("gate"), Value("M1"));
             EXPECT_EQ(mine.fetch({"Flight", Predicate::equal("gate", "M1")})->size(), 1u);
         },
         std::nullopt, {true, "M1", 1}},
        {"unchanged here, deleted there: gone here", nothing, remove,
         [](store::Context& mine, const ObjectRef& f) {
             // The test's reference keeps the object itself alive. It reports itself deleted, and
             // neither a fetch nor a lookup by id returns it any more.
             EXPECT_EQ(mine.fetch({"Flight", Predicate::equal("gate", "A1")})->size(), 0u);
             EXPECT_TRUE(f->isDeleted());
             EXPECT_EQ(mine.objectWithID(f->objectID()), nullptr);
         },
         std::nullopt, {}},
        {"changed here, deleted there: left out, and the save fails and brings nothing back", setGate("W1"), remove,
         [](store::Context& mine, const ObjectRef& f) {
             // The worker's pending W1 would match this query by itself, but the record is gone
             // from the file, so the fetch must leave it out.
             EXPECT_EQ(mine.fetch({"Flight", Predicate::equal("gate", "W1")})->size(), 0u);
             // A failed count becomes 9 and so cannot pass for the expected 0.
             EXPECT_EQ(mine.count({"Flight", Predicate::equal("gate", "W1")}).value_or(9), 0u);
             EXPECT_EQ(mine.objectWithID(f->objectID()), nullptr);
         },
         store::ErrorCode::Conflict, {}},
        {"other attributes changed on each side: both kept",
         [](store::Context&, const ObjectRef& f) { f->setValue("seats", 9); }, setGate("M1"),
         [](store::Context&, const ObjectRef& f) { EXPECT_EQ(f->value("gate"), Value("M1")); }, std::nullopt,
         {true, "M1", 9}},
        {"the same attribute changed on each side: the later save wins", setGate("W1"), setGate("M1"),
         [](store::Context&, const ObjectRef& f) { EXPECT_EQ(f->value("gate"), Value("W1")); }, std::nullopt,
         {true, "W1", 1}},
        {"deleted here, changed there: the later deletion wins", remove, setGate("M1"), nothing, std::nullopt, {}},
        {"partners linked there: read again",
         [](store::Context&, const ObjectRef& f) { EXPECT_TRUE(f->related("flightAirport").empty()); },
         [](store::Context& main, const ObjectRef& f) { f->addRelated("flightAirport", main.insert("Airport")); },
         [](store::Context&, const ObjectRef& f) { EXPECT_EQ(f->related("flightAirport").size(), 1u); }, std::nullopt,
         {true, "A1", 1}},
    };

    int n = 0;
    for (const Case& rule : cases) {
        SCOPED_TRACE(rule.rule);
        // The cases share one store, so each gets a record of its own, f1, f2 and so on, for the
        // lookups by id.
        const std::string id = "f" + std::to_string(++n);
        auto& main = m_store->mainContext();
        auto flight = addFlight(main, id, "A1", 1);
        ASSERT_TRUE(main.save());

        // The same Worker is used for both runs below, so the context that read the flight, with
        // its unsaved change, is the one that meets the main thread's save.
        Worker worker;
        ObjectRef mine;
        worker.run([&] {
            auto& context = m_store->contextForCurrentThread();
            auto found = context.fetch({"Flight", Predicate::equal("uniqueID", id)});
            ASSERT_TRUE(found && found->size() == 1);
            mine = found->front();
            rule.workerFirst(context, mine);
        });
        rule.mainChange(main, flight);
        ASSERT_TRUE(main.save());
        worker.run([&] {
            auto& context = m_store->contextForCurrentThread();
            ASSERT_TRUE(context.count("Airport")); // any read learns the main thread's save
            rule.workerSees(context, mine);
            // An unrelated new record goes with every save. It must reach the file in each case,
            // including the conflict, where the second save writes it.
            addFlight(context, id + " extra");
            auto saved = context.save();
            if (rule.saveFails) {
                ASSERT_FALSE(saved);
                EXPECT_EQ(saved.error().code, static_cast<long>(*rule.saveFails));
                EXPECT_TRUE(context.save()) << "the changes the conflict did not touch are saved next";
            } else {
                EXPECT_TRUE(saved) << saved.error().localizedDescription;
            }
            EXPECT_FALSE(context.hasChanges());
            // Let go on the worker, so that the test's reference to the worker's object is not
            // dropped on the main thread.
            mine.reset();
        });
        // Despite its name, this is what the file holds now; rule.expected is what it should hold.
        Stored expected = stored(id);
        EXPECT_EQ(expected.present, rule.expected.present);
        EXPECT_EQ(expected.gate, rule.expected.gate);
        EXPECT_EQ(expected.seats, rule.expected.seats);
        EXPECT_TRUE(stored(id + " extra").present);
        // Drops the main context's objects before the next case adds its own.
        main.reset();
    }
}

// The worker knew the hour under S1; the main thread moves it to S2 and saves; the worker puts it
// under S3, before the move or after it, and saves. The hour ends under S3 alone, so deleting S2
// (whose hours cascade) leaves it.
TEST_F(ContextMergeTest, SettingAToOneUnlinksThePartnerTheFileHolds)
{
    for (bool setBeforeTheMove : {true, false}) {
        SCOPED_TRACE(setBeforeTheMove ? "set before the move" : "set after the move");
        auto& main = m_store->mainContext();
        auto shop = [&](const char* name) {
            auto object = main.insert("Shop");
            object->setValue("name", name);
            return object;
        };
        auto s1 = shop("S1"), s2 = shop("S2"), s3 = shop("S3");
        auto hour = main.insert("Hour");
        hour->setRelatedOne("shop", s1);
        ASSERT_TRUE(main.save());

        Worker worker;
        ObjectRef hourThere;
        // Has to run on the worker. S3 is looked up by id in the worker's context because s3
        // itself belongs to the main one, and a link joins objects of the same context.
        auto moveToS3 = [&] {
            auto& mine = m_store->contextForCurrentThread();
            hourThere->setRelatedOne("shop", mine.objectWithID(s3->objectID()));
        };
        worker.run([&] {
            hourThere = m_store->contextForCurrentThread().objectWithID(hour->objectID());
            // Reading the link makes the worker's context remember S1, the partner that goes out
            // of date once the main thread moves the hour.
            ASSERT_EQ(hourThere->relatedOne("shop")->value("name"), Value("S1"));
            if (setBeforeTheMove)
                moveToS3();
        });
        hour->setRelatedOne("shop", s2);
        ASSERT_TRUE(main.save());
        // Also makes the main context read S2's hours, so the later check that S2 has none covers
        // a list it had already seen filled.
        ASSERT_EQ(s2->related("hours").size(), 1u);
        worker.run([&] {
            if (!setBeforeTheMove)
                moveToS3();
            EXPECT_TRUE(m_store->contextForCurrentThread().save());
            hourThere.reset();
        });

        // Names the shops that have at least one hour, sorted, as a new worker reads them. An hour
        // left under two shops would give two names.
        auto owners = [&] {
            std::vector<std::string> names;
            Worker reader;
            reader.run([&] {
                auto shops = m_store->contextForCurrentThread().fetch({"Shop", {}, store::SortKey{"name"}});
                ASSERT_TRUE(shops);
                for (const auto& owner : *shops)
                    if (!owner->related("hours").empty())
                        names.push_back(owner->value("name").stringValue());
            });
            return names;
        };
        EXPECT_EQ(owners(), std::vector<std::string>{"S3"});
        EXPECT_TRUE(s2->related("hours").empty()) << "the main context let go of the link the save removed";
        EXPECT_EQ(hour->relatedOne("shop"), s3);

        main.deleteObject(s2);
        ASSERT_TRUE(main.save());
        EXPECT_FALSE(hour->isDeleted());
        EXPECT_EQ(owners(), std::vector<std::string>{"S3"});

        // S2 is already gone. Removing the other three leaves nothing of this round behind, so the
        // next one can again expect S3 alone.
        for (const auto& object : {s1, s3, hour})
            main.deleteObject(object);
        ASSERT_TRUE(main.save());
    }
}
