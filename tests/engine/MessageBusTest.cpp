// Messages by object name and method: delivered on the main thread at the next drain to the newest
// receiver, dropped with a warning (without their text) when none is registered.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/MessageBus.h"
#include "engine/testing/Harness.h"

namespace {

using engine::MessageBus;

TEST(MessageBusTest, DeliversAtTheNextDrainToTheNewestReceiverUntilItUnregisters) {
    engine::testing::Harness harness;
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The receiver stays registered for as long as the returned object lives or until Reset, so it
    // is kept in a named variable. The lambda writes to a local vector by reference.
    MessageBus::Registration a = MessageBus::Register("WelcomeView", "LoginCallBack", [&](const std::string& t) { first.push_back(t); });
    // Joining before the check makes sure the message has been sent, so an empty vector shows that
    // it waits for the drain and not for the thread.
    std::thread sender([] { MessageBus::Send("WelcomeView", "LoginCallBack", R"({"username":"u1"})"); });
    sender.join();
    EXPECT_TRUE(first.empty());  // not within the send
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(first, std::vector<std::string>{R"({"username":"u1"})"});

    {
        // While b lives it takes the messages for the same name and method. "two" is drained
        // inside the scope, before b's end hands "three" back to the first receiver.
        MessageBus::Registration b = MessageBus::Register("WelcomeView", "LoginCallBack", [&](const std::string& t) { second.push_back(t); });
        MessageBus::Send("WelcomeView", "LoginCallBack", "two");
        engine::MainThreadQueue::Drain();
    }
    MessageBus::Send("WelcomeView", "LoginCallBack", "three");
    // Nothing is registered for this method. The payload is a marker that the log scan below looks
    // for.
    MessageBus::Send("WelcomeView", "OtherMethod", "secret-sign");
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(second, std::vector<std::string>{"two"});
    EXPECT_EQ(first, (std::vector<std::string>{R"({"username":"u1"})", "three"}));

    a.Reset();
    EXPECT_FALSE(MessageBus::HasReceiver("WelcomeView", "LoginCallBack"));
    MessageBus::Send("WelcomeView", "LoginCallBack", "secret-sign");
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(first.size(), 2u);
    bool warned = false;
    for (const auto& entry : harness.Log().Entries()) {
        EXPECT_EQ(entry.text.find("secret-sign"), std::string::npos);
        if (entry.text.find("WelcomeView.OtherMethod") != std::string::npos) warned = true;
    }
    EXPECT_TRUE(warned);
}

}  // namespace
