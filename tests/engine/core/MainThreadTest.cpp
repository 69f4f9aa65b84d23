/*
 * Checks the hand-off of work from worker threads to the main thread. Workers post callbacks into
 * a queue that the player loop drains once a frame, after the Input phase and before Update.
 * Because the posted callbacks run on the main thread, the data they write needs no lock, although
 * the tests start real threads.
 */
#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "support/EngineFixture.h"

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using engine::LoopPhase;
using engine::MainThread;
using engine::PlayerLoop;

// What a worker hands back, written only on the main thread.
struct Result {
    int value = 0;
    bool onMainThread = false;
};

// Notes the shared value at each Update, so a test can tell in which frame a result became visible
// to game code. The pointer must be set before the first frame, since Update reads through it
// unchecked.
class ResultReader : public engine::Component {
public:
    const Result* result = nullptr;
    std::vector<int> seenInUpdate;

protected:
    void Update() override { seenInUpdate.push_back(result->value); }
};

class MainThreadHandOff : public EngineFixture {
protected:
    void TearDown() override {
        // Systems go first because their callbacks refer to the test's locals. Draining then
        // empties the queue, so leftover work does not run in the next test.
        systems.clear();
        MainThread::Drain();
        EngineFixture::TearDown();
    }
    std::vector<engine::SystemHandle> systems;
};

TEST_F(MainThreadHandOff, AResultPostedByAWorkerRunsOnTheMainThreadAfterInputAndBeforeUpdate) {
    Result result;
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<ResultReader>();
    reader->result = &result;
    std::vector<int> seenInInput;
    systems.push_back(PlayerLoop::AddSystem(LoopPhase::Input, 0, [&] { seenInInput.push_back(result.value); }));
    driver.Frame();

    std::thread worker([&result] {
        int computed = 0;  // the work itself, off the main thread
        for (int i = 0; i < 6; ++i) computed += 7;
        MainThread::Post([&result, computed] {
            result.value = computed;
            result.onMainThread = MainThread::IsMainThread();
        });
    });
    // After the join the post is certain to be in the queue, so the pending count is exact.
    worker.join();
    EXPECT_EQ(result.value, 0);  // nothing runs until the loop drains the queue
    EXPECT_EQ(MainThread::Pending(), 1u);

    driver.Frame();
    // The first 0 comes from the frame before the worker started. The second shows that Input had
    // already run when the queue was drained.
    EXPECT_EQ(seenInInput, (std::vector<int>{0, 0}));       // the input phase of that frame: not yet
    EXPECT_EQ(reader->seenInUpdate, (std::vector<int>{0, 42}));  // Update of the same frame: there
    EXPECT_TRUE(result.onMainThread);
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(MainThreadHandOff, WorkersPostingWhileTheLoopRunsKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 500;
    // Touched by posted items and by this thread between frames, never by the workers directly, so
    // it needs no lock.
    std::map<int, std::vector<int>> received;  // main thread only
    int offMain = 0;
    std::atomic<int> started{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            started.fetch_add(1);
            for (int i = 0; i < kItems; ++i)
                MainThread::Post([&, t, i] {
                    received[t].push_back(i);
                    if (!MainThread::IsMainThread()) ++offMain;
                });
        });
    // Frames run while the workers post: draining and posting race for the queue.
    int total = 0;
    // The target is 4 * 500 = 2000 items. The frame limit ends the loop even if some never arrive,
    // and the checks below then fail instead of the test hanging.
    for (int frame = 0; frame < 100000 && total < kThreads * kItems; ++frame) {
        driver.Frame();
        total = 0;
        for (const auto& [t, items] : received) total += static_cast<int>(items.size());
    }
    // Joining is required before the vector is destroyed, as destroying a joinable thread ends the
    // program. The extra frame picks up whatever was posted after the last drain.
    for (auto& w : workers) w.join();
    driver.Frame();

    EXPECT_EQ(started.load(), kThreads);
    EXPECT_EQ(offMain, 0);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads));
    std::vector<int> inOrder(kItems);
    for (int i = 0; i < kItems; ++i) inOrder[i] = i;
    // Order is promised within one thread only; how the threads interleave is left open.
    for (const auto& [t, items] : received) EXPECT_EQ(items, inOrder) << "thread " << t;
}

TEST_F(MainThreadHandOff, AThrowingItemIsReportedAndTheOthersStillRunInOrder) {
    std::vector<std::string> ran;
    std::thread worker([&ran] {
        MainThread::Post([&ran] { ran.push_back("first"); });
        MainThread::Post([] { throw std::runtime_error("remote configuration could not be read"); });
        MainThread::Post([&ran] { ran.push_back("third"); });
    });
    worker.join();
    driver.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("remote configuration could not be read", engine::LogLevel::Error));
}

TEST_F(MainThreadHandOff, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    std::vector<std::int64_t> frames;
    MainThread::Post([&frames] {
        frames.push_back(engine::Runtime::Get().time.frameCount);
        // Posted from inside a drain, so it must wait for the next one. If it ran in the same
        // drain, an item that posts itself again would keep the frame from ending.
        MainThread::Post([&frames] { frames.push_back(engine::Runtime::Get().time.frameCount); });
    });
    driver.Frame();
    ASSERT_EQ(frames.size(), 1u);
    driver.Frame();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

}  // namespace
