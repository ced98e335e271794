// The helper library's plain singleton base: made and initialised on first use, shut down and
// dropped on reset, made anew after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher/helper/Singleton.h"

namespace {

std::vector<std::string> g_calls;

class Counter final : public kor::SDKHelp::Singleton<Counter> {
public:
    Counter() { g_calls.push_back("construct"); }
    void InitializeInstance() override { g_calls.push_back("initialize"); }
    void ShutdownInstance() override { g_calls.push_back("shutdown"); }
    int value = 0;
};

TEST(SdkHelpSingletonTest, TheFirstUseMakesItAndAResetDropsIt) {
    g_calls.clear();
    Counter::ResetInstance();  // nothing to drop yet
    EXPECT_TRUE(g_calls.empty());
    Counter::GetInstance().value = 5;
    EXPECT_EQ(Counter::GetInstance().value, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"construct", "initialize"}));
    Counter::ResetInstance();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::GetInstance().value, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"construct", "initialize", "shutdown", "construct", "initialize"}));
    Counter::ResetInstance();
}

}  // namespace
