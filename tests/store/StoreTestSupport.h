#pragma once
// Shared fixture of the store tests: a temporary folder, the test thread as the main thread, a
// small model covering every attribute type and relationship kind, and helpers to run work on a
// worker thread while the main run loop serves its saves.

#include "platform/foundation/RunLoop.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace storetest {

using foundation::Date;
using foundation::Value;
using store::AttributeType;
using store::Cardinality;
using store::DeleteRule;
using store::ObjectRef;
using store::Predicate;

inline Date day(int n) { return Date::fromTimeIntervalSince1970(1714600000 + n * 86400.0); }

// Flight <<->> Airport (nullify), Shop ->> Hour (cascade), Tracked <-> Note (one to one, nullify).
inline store::Model testModel(bool withRemark = true)
{
    store::Model model;
    store::EntityDescription flight("Flight");
    flight.attribute("uniqueID", AttributeType::Text)
        .attribute("gate", AttributeType::Text)
        .attribute("seats", AttributeType::Number)
        .attribute("schedule_time", AttributeType::Date)
        .relationship({"flightAirport", "Airport", Cardinality::ToMany, "flights", DeleteRule::Nullify})
        .index({"uniqueID"});
    if (withRemark)
        flight.attribute("remark", AttributeType::Text);
    model.add(std::move(flight));
    model.add(store::EntityDescription("Airport")
                  .attribute("code", AttributeType::Text)
                  .relationship({"flights", "Flight", Cardinality::ToMany, "flightAirport", DeleteRule::Nullify}));
    model.add(store::EntityDescription("Shop")
                  .attribute("name", AttributeType::Text)
                  .relationship({"hours", "Hour", Cardinality::ToMany, "shop", DeleteRule::Cascade}));
    model.add(store::EntityDescription("Hour")
                  .attribute("order", AttributeType::Number)
                  .relationship({"shop", "Shop", Cardinality::ToOne, "hours", DeleteRule::Nullify}));
    model.add(store::EntityDescription("Tracked")
                  .attribute("name", AttributeType::Text)
                  .relationship({"note", "Note", Cardinality::ToOne, "tracked", DeleteRule::Nullify}));
    model.add(store::EntityDescription("Note")
                  .attribute("text", AttributeType::Text)
                  .relationship({"tracked", "Tracked", Cardinality::ToOne, "note", DeleteRule::Nullify}));
    return model;
}

using testsupport::LogCapture;

class StoreTest : public ::testing::Test {
protected:
    StoreTest() { foundation::RunLoop::main(); } // the test thread is the main thread

    std::filesystem::path file() const { return m_folder.path() / "Test.sqlite"; }

    std::shared_ptr<store::Store> open(store::Model model = testModel())
    {
        auto opened = store::Store::open(file(), std::move(model));
        EXPECT_TRUE(opened.has_value()) << (opened ? "" : opened.error().localizedDescription);
        return opened ? *opened : nullptr;
    }

    // Runs `work` on a new thread (with its own context) while the main loop serves its saves.
    static void onWorker(const std::function<void()>& work)
    {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        EXPECT_TRUE(foundation::RunLoop::main().runUntil([&] { return done.load(); }, 30));
        worker.join();
    }

    // One worker thread that keeps its context between steps: run() hands it a step and serves the
    // main loop until the step is done, so a test interleaves its steps with the main thread's.
    class Worker {
    public:
        Worker() : m_thread([this] { serve(); }) {}
        ~Worker()
        {
            {
                std::lock_guard lock(m_mutex);
                m_quit = true;
            }
            m_wake.notify_all();
            m_thread.join();
        }
        void run(std::function<void()> step)
        {
            {
                std::lock_guard lock(m_mutex);
                m_step = std::move(step);
            }
            m_wake.notify_all();
            EXPECT_TRUE(foundation::RunLoop::main().runUntil(
                [&] {
                    std::lock_guard lock(m_mutex);
                    return !m_step;
                },
                30))
                << "the worker's step did not finish";
        }

    private:
        void serve()
        {
            std::unique_lock lock(m_mutex);
            while (true) {
                m_wake.wait(lock, [&] { return m_quit || m_step; });
                if (m_quit)
                    return;
                lock.unlock();
                m_step();
                lock.lock();
                m_step = nullptr;
            }
        }
        std::mutex m_mutex;
        std::condition_variable m_wake;
        std::function<void()> m_step;
        bool m_quit = false;
        std::thread m_thread;
    };

    static ObjectRef addFlight(store::Context& context, const std::string& id, Value gate = {}, Value seats = {},
                               Value time = {})
    {
        auto flight = context.insert("Flight");
        flight->setValue("uniqueID", id);
        flight->setValue("gate", std::move(gate));
        flight->setValue("seats", std::move(seats));
        flight->setValue("schedule_time", std::move(time));
        return flight;
    }

    static std::vector<std::string> ids(const std::vector<ObjectRef>& objects, const char* key = "uniqueID")
    {
        std::vector<std::string> result;
        for (const auto& object : objects)
            result.push_back(object->value(key).stringValue());
        return result;
    }

    static std::vector<std::string> fetchIds(store::Context& context, store::FetchRequest request)
    {
        auto fetched = context.fetch(request);
        EXPECT_TRUE(fetched.has_value());
        return fetched ? ids(*fetched) : std::vector<std::string>{};
    }

    testsupport::TempAppDir m_folder;
};

} // namespace storetest
