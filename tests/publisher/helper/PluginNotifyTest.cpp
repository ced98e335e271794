// The plugin's messages dispatched by the bridge, and the rewarded video's kept callback: one table
// of message sequences with the rewards each callback was paid and the plugin calls made.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/MessageBus.h"
#include "engine/platform/Preferences.h"
#include "publisher/helper/PluginNotify.h"
#include "publisher/helper/PublisherRewardedVideoPlugin.h"
#include "publisher/helper/SDKBaseConfig.h"
#include "publisher/helper/PluginTestSupport.h"

namespace kor::testing {
namespace {

using SDKHelp::DesktopPublisherPlugin;
using SDKHelp::PluginNotify;
using SDKHelp::SDKBaseConfig;

constexpr const char* LoadCall = "loadAd(123,1,1,0)";
constexpr const char* PlayCall = "playAd(0)";

class PluginNotifyTest : public ::testing::Test {
protected:
    engine::testing::Harness _harness;
    // The stand-in never answers: the table's messages are the only ones.
    PluginBridge _bridge{DesktopPublisherPlugin::Mode::Never};
};

// A step of a row: "load A" asks for a video with the callback named A; anything else is a message
// handed to the receiver as the plugin sends it.
struct Row {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> paid;   // "A:true" per callback call, in order
    std::vector<std::string> calls;  // plugin calls, in order
    bool cachedAfter;
};

TEST_F(PluginNotifyTest, MessagesPayEachKeptCallbackOnce) {
    const Row rows[] = {
        {"load, cached, played", {"load A", "onRewardVideoCachedZephon:0", "playAdZephon:0"}, {"A:true"},
         {LoadCall, PlayCall}, false},
        {"played twice pays once",
         {"load A", "onRewardVideoCachedZephon:0", "playAdZephon:0", "playAdZephon:0"}, {"A:true"},
         {LoadCall, PlayCall}, false},
        {"cached with no load plays nothing", {"onRewardVideoCachedZephon:0"}, {}, {}, false},
        {"played with no load pays nothing", {"onRewardVideoCachedZephon:0", "playAdZephon:0"}, {}, {}, false},
        {"a second load while cached is refused",
         {"load A", "onRewardVideoCachedZephon:0", "load B", "playAdZephon:0"}, {"B:false", "A:true"},
         {LoadCall, PlayCall}, false},
        {"a load after the played one asks again",
         {"load A", "onRewardVideoCachedZephon:0", "playAdZephon:0", "load B", "onRewardVideoCachedZephon:0",
          "playAdZephon:0"},
         {"A:true", "B:true"}, {LoadCall, PlayCall, LoadCall, PlayCall}, false},
        {"a message without a name is ignored", {"load A", "onRewardVideoCachedZephon:0", "playAdZephon"}, {},
         {LoadCall, PlayCall}, true},
        {"an unknown name is ignored", {"load A", "somethingElse:0"}, {}, {LoadCall}, false},
        {"a failed load says so once", {"load A", "onRewardVideoErrorZephon:0", "playAdZephon:0"}, {"A:false"},
         {LoadCall}, false},
        {"a failure after cached says so and frees the next load",
         {"load A", "onRewardVideoCachedZephon:0", "onRewardVideoErrorZephon:0", "load B"}, {"A:false"},
         {LoadCall, PlayCall, LoadCall}, false},
        {"a full-screen ad leaves the rewarded video alone",
         {"load A", "onRewardVideoCachedZephon:1", "playAdZephon:1"}, {}, {LoadCall}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SDKBaseConfig::Reset();
        SDKBaseConfig::EnsurePluginNotify();
        const std::size_t callsBefore = _bridge.Plugin().Calls().size();
        std::vector<std::string> paid;
        for (const std::string& step : row.steps) {
            if (step.starts_with("load ")) {
                const std::string name = step.substr(5);
                SDKHelp::PublisherRewardedVideoPlugin::Instance().LoadAd(
                    [&paid, name](bool played) { paid.push_back(name + (played ? ":true" : ":false")); });
            } else {
                SDKBaseConfig::m_PluginCom()->Call(step);
            }
        }
        EXPECT_EQ(paid, row.paid);
        const std::vector<std::string> all = _bridge.CallTexts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(callsBefore), all.end()), row.calls);
        EXPECT_EQ(PluginNotify::_is_ad_loaded, row.cachedAfter);
    }
    EXPECT_TRUE(_harness.Log().Contains("PluginNotify 找不到函数名称 : pl***(12)"));
}

// The stand-in answers through the message bus, a frame later, as the plugin does; its controls make
// it fail, answer nothing or answer twice.
TEST_F(PluginNotifyTest, TheDesktopStandInAnswersOnTheBusAsItsModeSays) {
    struct Case {
        const char* mode;
        std::vector<std::string> paid;
    };
    const Case cases[] = {
        {"", {"true"}},
        {"answer", {"true"}},
        {"twice", {"true"}},
        {"fail", {"false"}},
        {"never", {}},
    };
    _bridge.Plugin().SetMode(std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SDKBaseConfig::Reset();
        engine::Settings::SetOverride(DesktopPublisherPlugin::ModeSetting, c.mode);
        std::vector<std::string> paid;
        SDKHelp::PublisherRewardedVideoPlugin::Instance().LoadAd(
            [&paid](bool played) { paid.push_back(played ? "true" : "false"); });
        EXPECT_TRUE(paid.empty());  // nothing before the plugin's answers arrive
        _harness.Step(5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(PluginNotify::_is_ad_loaded);
        EXPECT_TRUE(engine::MessageBus::HasReceiver(PluginNotify::ReceiverName, PluginNotify::CallMethod));
    }
}

// Pending payment numbers live in the preferences; the last one removed deletes the key.
TEST_F(PluginNotifyTest, PendingPaymentNumbersAreKeptAndTheLastOneRemovedDeletesTheKey) {
    SDKBaseConfig::addpaykey("pay-0001-aaaa");
    EXPECT_EQ(engine::Preferences::GetString(SDKBaseConfig::pay_save_key), "pay-0001-aaaa");
    SDKBaseConfig::addpaykey("pay-0002-bbbb");
    EXPECT_EQ(engine::Preferences::GetString(SDKBaseConfig::pay_save_key), "pay-0001-aaaa,pay-0002-bbbb");
    SDKBaseConfig::delpaykey("pay-0001-aaaa");
    EXPECT_EQ(engine::Preferences::GetString(SDKBaseConfig::pay_save_key), "pay-0002-bbbb");
    SDKBaseConfig::delpaykey("unknown-number");
    EXPECT_EQ(SDKBaseConfig::allpaynos, std::vector<std::string>{"pay-0002-bbbb"});
    SDKBaseConfig::delpaykey("pay-0002-bbbb");
    EXPECT_TRUE(SDKBaseConfig::allpaynos.empty());
    EXPECT_FALSE(engine::Preferences::HasKey(SDKBaseConfig::pay_save_key));
    // The set-up reads the pending numbers back.
    SDKBaseConfig::addpaykey("pay-0003-cccc");
    SDKBaseConfig::addpaykey("pay-0004-dddd");
    SDKBaseConfig::Reset();
    SDKBaseConfig::init(nullptr);
    EXPECT_EQ(SDKBaseConfig::allpaynos, (std::vector<std::string>{"pay-0003-cccc", "pay-0004-dddd"}));
    EXPECT_EQ(SDKBaseConfig::client_uuid, "desktop-plugin-usertirun");
    for (const auto& entry : _harness.Log().Entries()) {
        for (const char* secret : {"pay-0001-aaaa", "pay-0002-bbbb", "pay-0003-cccc", "desktop-plugin-usertirun"})
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
}

// A payment failure reaches the payment's callback once; statistics and payments call the plugin
// with their arguments.
TEST_F(PluginNotifyTest, PaymentsAndStatisticsCallThePluginWithTheirArguments) {
    SDKBaseConfig::init(nullptr);
    std::vector<bool> results;
    SDKBaseConfig::wechatpay("kor5.pp4.gold.50", "50 gold", 6, [&results](bool paid) { results.push_back(paid); });
    ASSERT_EQ(SDKBaseConfig::allpaynos.size(), 1u);
    const std::string payno = SDKBaseConfig::allpaynos[0];
    SDKBaseConfig::onevent_buy("chest", 2, 59);
    SDKBaseConfig::onevent_level(7);
    SDKBaseConfig::onPlayerLogin("guest");
    const std::vector<std::string> calls = _bridge.CallTexts();
    const std::vector<std::string> expected = {
        "getuid()",
        "newUuid()",
        "commonpay(13,50 gold,600,购买50 gold,1_kor5.pp4.gold.50,desktop-plugin-usertirun,," + payno + ")",
        "tkEvent(um_plus_game_buy,game_item#chest,game_amount#2,game_level#40)",
        "tkEvent(um_plus_game_level,game_level#7,game_status#1)",
        "onEventRegister(guest)",
    };
    EXPECT_EQ(calls, expected);
    SDKBaseConfig::m_PluginCom()->Call("onIpaynowTransResult:-1|" + payno);
    SDKBaseConfig::m_PluginCom()->Call("onIpaynowTransResult:-1|" + payno);
    EXPECT_EQ(results, std::vector<bool>{false});
    // A failed payment's number stays pending for the second server's query.
    EXPECT_EQ(SDKBaseConfig::allpaynos, std::vector<std::string>{payno});
    for (const auto& entry : _harness.Log().Entries()) EXPECT_EQ(entry.text.find(payno), std::string::npos) << entry.text;
}

// Plugin arguments travel as texts: booleans as "true"/"false", small integers as numbers (not as
// characters), floating numbers with a "." whatever the device's culture.
TEST_F(PluginNotifyTest, ArgumentsBecomeTextsAndTypeCodes) {
    using SDKHelp::ARGS_TYPE;
    using SDKHelp::Plugin;
    const std::vector<SDKHelp::PluginArg> args = {true,  false, std::int8_t{-5}, std::int16_t{300}, std::int32_t{7},
                                                 std::int64_t{1} << 40, 20.5f, 0.25, std::string("¥")};
    EXPECT_EQ(Plugin::GetStringsByObjects(args),
              (std::vector<std::string>{"true", "false", "-5", "300", "7", "1099511627776", "20.5", "0.25", "¥"}));
    EXPECT_EQ(Plugin::GetTypesByObjects(args),
              (std::vector<ARGS_TYPE>{ARGS_TYPE::BOOL, ARGS_TYPE::BOOL, ARGS_TYPE::INT8, ARGS_TYPE::INT16,
                                      ARGS_TYPE::INT32, ARGS_TYPE::INT32, ARGS_TYPE::FLOAT, ARGS_TYPE::FLOAT,
                                      ARGS_TYPE::STRING}));
    EXPECT_EQ(Plugin::getFunctionByType(ARGS_TYPE::INT8), "CallFunctionReturnInt8");
    EXPECT_EQ(Plugin::getFunctionByType(ARGS_TYPE::STRING), "CallFunctionReturnString");
    EXPECT_THROW(Plugin::getFunctionByType(static_cast<ARGS_TYPE>(9)), std::invalid_argument);
    // A function the plugin does not have is the caller's error.
    EXPECT_THROW(Plugin::CallFunction("noSuchFunction", {}), std::runtime_error);
}

TEST_F(PluginNotifyTest, RandomNumbersStayInTheirBoundsAndFollowTheSeed) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(SDKBaseConfig::RangeRandomInt(1, 1), "1");
    SDKBaseConfig::SetSeed(99);
    std::vector<std::string> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(SDKBaseConfig::RangeRandomInt(-3, 3));
        const int value = std::stoi(first.back());
        EXPECT_GE(value, -3);
        EXPECT_LE(value, 3);
    }
    SDKBaseConfig::SetSeed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SDKBaseConfig::RangeRandomInt(-3, 3), first[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace kor::testing
