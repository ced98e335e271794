// The backend client's main-thread queue: callbacks made on other threads run on the pump, in the
// order they were queued; what a running callback queues waits for the next pump. The client
// announces a change of its availability through it, once per change.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"

namespace kor {
namespace {

TEST(KorGameSparksPlatformTest, QueuedActionsRunOnThePumpInQueueOrder) {
    KorGameSparksPlatform platform("test-device", "key", "secret");
    std::vector<std::string> ran;
    // Two threads, one after the other, then the main thread: the queue keeps that order.
    std::thread first([&] { platform.ExecuteOnMainThread([&] { ran.push_back("first"); }); });
    first.join();
    std::thread second([&] {
        platform.ExecuteOnMainThread([&] {
            ran.push_back("second");
            platform.ExecuteOnMainThread([&] { ran.push_back("queued while running"); });
        });
        platform.ExecuteOnMainThread({});  // an empty entry is skipped
    });
    second.join();
    platform.ExecuteOnMainThread([&] { ran.push_back("main"); });
    EXPECT_TRUE(ran.empty());

    platform.UpdateFromMainThread();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "main"}));
    platform.UpdateFromMainThread();
    EXPECT_EQ(ran.back(), "queued while running");
    platform.UpdateFromMainThread();
    EXPECT_EQ(ran.size(), 4u);
}

TEST(KorGameSparksPlatformTest, AFailingCallbackDoesNotStopTheOthers) {
    KorGameSparksPlatform platform("test-device", "key", "secret");
    int ran = 0;
    platform.ExecuteOnMainThread([] { throw std::runtime_error("bad reply"); });
    platform.ExecuteOnMainThread([&] { ++ran; });
    platform.UpdateFromMainThread();
    platform.ExecuteOnMainThread([&] { ++ran; });
    platform.UpdateFromMainThread();
    EXPECT_EQ(ran, 2);
}

TEST(KorGameSparksPlatformTest, TheClientAnnouncesEachAvailabilityChangeOnThePump) {
    KorGameSparksPlatform platform("test-device", "key", "secret");
    KorGameSparksInstance instance;
    instance.Initialize(platform);
    std::vector<bool> heard;
    instance.GameSparksAvailable.Add([&](bool available) { heard.push_back(available); });
    EXPECT_FALSE(instance.IsAvailable());
    EXPECT_FALSE(instance.IsAuthenticated());

    std::thread network([&] {
        instance.ReportAvailability(true);
        instance.ReportAvailability(true);  // no change: not announced again
        instance.ReportAvailability(false);
    });
    network.join();
    EXPECT_TRUE(heard.empty());
    platform.UpdateFromMainThread();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(instance.IsAvailable());

    // After the shutdown nothing more is reported; the callback comes at once without a connection.
    bool shutDown = false;
    instance.ReportAvailability(true);
    instance.Release([&] { shutDown = true; });
    platform.UpdateFromMainThread();
    EXPECT_TRUE(shutDown);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(instance.IsAvailable());
}

}  // namespace
}  // namespace kor

namespace kor {
namespace {

TEST(KorGameSparksPlatformPumpTest, SeveralProducersKeepTheirOrderAndAThrowingActionDoesNotStopThePump) {
    KorGameSparksPlatform platform("test-device", "key", "secret");
    constexpr int Producers = 4;
    constexpr int PerProducer = 500;
    std::vector<std::vector<int>> seen(Producers);
    std::vector<std::thread> threads;
    for (int p = 0; p < Producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < PerProducer; ++i) {
                platform.ExecuteOnMainThread([&seen, p, i] {
                    if (i == 7) throw std::runtime_error("a failing reply");
                    seen[static_cast<std::size_t>(p)].push_back(i);
                });
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    platform.UpdateFromMainThread();
    for (int p = 0; p < Producers; ++p) {
        ASSERT_EQ(seen[static_cast<std::size_t>(p)].size(), static_cast<std::size_t>(PerProducer - 1));
        for (std::size_t k = 1; k < seen[static_cast<std::size_t>(p)].size(); ++k) {
            EXPECT_LT(seen[static_cast<std::size_t>(p)][k - 1], seen[static_cast<std::size_t>(p)][k]);
        }
    }
    // The pump goes on in later frames, and what an action queues waits one frame.
    int frames = 0;
    platform.ExecuteOnMainThread([&] { platform.ExecuteOnMainThread([&] { ++frames; }); });
    platform.UpdateFromMainThread();
    EXPECT_EQ(frames, 0);
    platform.UpdateFromMainThread();
    EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace kor
