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
    KorGameSparksPlatform platform;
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
    KorGameSparksPlatform platform;
    int ran = 0;
    platform.ExecuteOnMainThread([] { throw std::runtime_error("bad reply"); });
    platform.ExecuteOnMainThread([&] { ++ran; });
    platform.UpdateFromMainThread();
    platform.ExecuteOnMainThread([&] { ++ran; });
    platform.UpdateFromMainThread();
    EXPECT_EQ(ran, 2);
}

TEST(KorGameSparksPlatformTest, TheClientAnnouncesEachAvailabilityChangeOnThePump) {
    KorGameSparksPlatform platform;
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
