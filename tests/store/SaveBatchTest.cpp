#include "StoreTestSupport.h"

#include "platform/store/SaveBatch.h"

using namespace storetest;
using store::SaveBatch;

// A batch is due once the records counted reach its size; the size follows the main-thread time
// of the save before, at most doubled or halved at a time and within its bounds.
TEST(SaveBatchTest, EachBatchIsSizedFromTheTimeTheSaveBeforeItTook)
{
    const double target = SaveBatch::TargetMilliseconds;
    struct Case {
        const char* name;
        std::vector<double> saves; // each batch's save time, in turn
        std::size_t next;
    };
    const Case cases[] = {
        {"on target", {target}, SaveBatch::FirstSize},
        {"twice as fast as wanted", {target / 2}, 2 * SaveBatch::FirstSize},
        {"far faster: doubled at most", {target / 10}, 2 * SaveBatch::FirstSize},
        {"a third slower", {target * 4 / 3}, SaveBatch::FirstSize * 3 / 4},
        {"far slower: halved at most", {target * 10}, SaveBatch::FirstSize / 2},
        {"no measurable time", {0}, 2 * SaveBatch::FirstSize},
        {"never below the least", {target * 10, target * 10, target * 10}, SaveBatch::MinSize},
        {"never above the most", std::vector<double>(8, 0.0), SaveBatch::MaxSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBatch batch;
        for (double milliseconds : c.saves) {
            const std::size_t size = batch.size();
            EXPECT_FALSE(batch.add(size - 1));
            EXPECT_TRUE(batch.add(1));
            batch.sizeFrom(milliseconds);
        }
        EXPECT_EQ(batch.size(), c.next);
    }
}

// A worker's batches are sized from its own context's saves, timed on the main thread.
TEST_F(StoreTest, AWorkersBatchesFollowItsSavesOnTheMainThread)
{
    auto store = open();
    onWorker([&] {
        store::Context& context = store->contextForCurrentThread();
        SaveBatch batch(&context);
        SaveBatch fedByHand; // given the same save times
        EXPECT_EQ(context.lastSaveMilliseconds(), 0);
        std::size_t saves = 0;
        for (int i = 0; i < 2000 && saves < 3; ++i) {
            addFlight(context, "F" + std::to_string(i));
            if (batch.add()) {
                EXPECT_TRUE(fedByHand.add(fedByHand.size()));
                ASSERT_TRUE(context.save());
                EXPECT_GT(context.lastSaveMilliseconds(), 0);
                fedByHand.sizeFrom(context.lastSaveMilliseconds());
                ++saves;
            }
        }
        EXPECT_FALSE(batch.add(0)); // takes the last save's time
        EXPECT_EQ(batch.size(), fedByHand.size());
    });
}
