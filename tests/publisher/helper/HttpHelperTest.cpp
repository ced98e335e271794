// The helper library's queries to the publisher's second server, over real HTTP to the local second
// server on loopback: deliveries reach the payment flow only as order queries, deletions of numbers
// that are no longer pending change nothing, exchange codes grant nothing, and the login answer sets
// the library's clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devserver/second/SecondServer.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/testing/HangLimit.h"
#include "publisher/helper/HttpHelper.h"
#include "publisher/helper/PluginTestSupport.h"
#include "publisher/helper/SDKBaseConfig.h"
#include "publisher/helper/TimeUtil.h"
#include "publisher/payment/PurchaseFlowSupport.h"

namespace kor::testing {
namespace {

using SDKHelp::DesktopPublisherPlugin;
using SDKHelp::HttpHelper;
using SDKHelp::SDKBaseConfig;

constexpr const char* Gold50 = "kor5.pp4.gold.50";
constexpr const char* Gold200 = "kor5.pp4.gold.200";
constexpr const char* First = "aggregator-pay-000001";
constexpr const char* Second = "aggregator-pay-000002";

class HttpHelperTest : public PurchaseFlowTest {
protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        ASSERT_GT(_second.Start(), 0);
        _bridge = std::make_unique<PluginBridge>(DesktopPublisherPlugin::Mode::Never);
        engine::Settings::SetOverride(HttpHelper::UrlBaseSetting, _second.Url());
        SDKBaseConfig::init(&_http);
        OpenGame(false);
        AddSecret(First);
        AddSecret(Second);
        AddSecret(SDKBaseConfig::client_uuid);
    }
    void TearDown() override {
        _bridge.reset();
        SDKHelp::TimeUtil::Reset();
        _second.Stop();
        PurchaseFlowTest::TearDown();
    }

    std::string PaidOrder(const std::string& goods) {
        const Outcome created = Run([&goods](auto done, auto failed) {
            MyGameSever::Instance().CreateOrder(goods, done, failed);
        });
        EXPECT_EQ(created.codes, std::vector<int>{MyGameSever::CodeSuccess});
        const std::string orderNo = MyGameSever::Instance().orderNo;
        EXPECT_TRUE(_server.MarkOrderPaid(orderNo));
        return orderNo;
    }
    // Frames until the second server's answers and the order queries they started are handled.
    void StepUntilAnswered() {
        const engine::testing::HangDeadline deadline;
        do {
            ASSERT_FALSE(deadline.Passed()) << "the second server's queries did not settle";
            StepUntilIdle();
        } while (SDKBaseConfig::m_HttpGameCom()->RequestsInFlight() != 0);
        StepUntilIdle();
    }

    devserver::SecondServer _second;
    std::unique_ptr<PluginBridge> _bridge;
};

TEST_F(HttpHelperTest, APayAnswerWithTwoDeliveriesGrantsWhatTheGameServerListsAndLeavesNeitherPending) {
    SDKBaseConfig::addpaykey(First);
    SDKBaseConfig::addpaykey(Second);
    _second.ConfirmPayment(First, Gold50);
    _second.ConfirmPayment(Second, Gold200);
    const std::string firstOrder = PaidOrder(Gold50);
    const std::string secondOrder = PaidOrder(Gold200);

    SDKBaseConfig::queryNoSendItemPay();
    StepUntilAnswered();
    EXPECT_EQ(_second.Queries(), std::vector<std::string>{std::string("noset=") + First + "," + Second});
    EXPECT_EQ(ClaimedOrderIds(), (std::vector<std::string>{firstOrder, secondOrder}));
    ASSERT_EQ(Store().UnconsumedPurchases().size(), 2u);
    EXPECT_EQ(Store().UnconsumedPurchases()[0].Product, &Product(Gold50));
    EXPECT_EQ(Store().UnconsumedPurchases()[1].Product, &Product(Gold200));
    EXPECT_TRUE(SDKBaseConfig::allpaynos.empty());
    EXPECT_FALSE(engine::Preferences::HasKey(SDKBaseConfig::pay_save_key));
}

// The second server's word alone is no payment: without paid orders at the game server, the
// deliveries grant nothing (their numbers are still delivered).
TEST_F(HttpHelperTest, DeliveriesTheGameServerDoesNotListAsPaidGrantNothing) {
    SDKBaseConfig::addpaykey(First);
    SDKBaseConfig::addpaykey(Second);
    _second.ConfirmPayment(First, Gold50);
    _second.ConfirmPayment(Second, Gold200);
    SDKBaseConfig::queryNoSendItemPay();
    StepUntilAnswered();
    EXPECT_TRUE(ClaimedOrderIds().empty());
    EXPECT_TRUE(Store().UnconsumedPurchases().empty());
    EXPECT_TRUE(SDKBaseConfig::allpaynos.empty());
}

// The answer deletes a number that was removed while the query was under way: the pending numbers
// stay as they were and are stored again.
TEST_F(HttpHelperTest, ADeleteOfANumberThatIsNotPendingLeavesThePendingNumbers) {
    SDKBaseConfig::addpaykey(First);
    SDKBaseConfig::addpaykey(Second);
    _second.ExpirePayment(Second);
    SDKBaseConfig::queryNoSendItemPay();
    SDKBaseConfig::delpaykey(Second);
    StepUntilAnswered();
    EXPECT_EQ(SDKBaseConfig::allpaynos, std::vector<std::string>{First});
    EXPECT_EQ(engine::Preferences::GetString(SDKBaseConfig::pay_save_key), First);
    EXPECT_TRUE(_harness.Log().Contains("2 delpaykey save orgdata = "));

    // Asked again, nothing is expired or delivered: the numbers stay.
    SDKBaseConfig::queryNoSendItemPay();
    StepUntilAnswered();
    EXPECT_EQ(SDKBaseConfig::allpaynos, std::vector<std::string>{First});
}

TEST_F(HttpHelperTest, AnExchangeCodeGrantsNothingAndItsValuesCannotAddFields) {
    const std::string code = "GIFT=1&login=x";
    _second.AddExchangeCode(code, "kor5.gold#50|kor5.cash#1000");
    const Currencies balance = _game->GameState().Balance();
    SDKBaseConfig::sendexchangecode(code);
    StepUntilAnswered();
    SDKBaseConfig::sendexchangecode(code);
    StepUntilAnswered();
    const std::vector<std::string> expected(2, "exchange=" + code + "=" + SDKBaseConfig::client_uuid);
    EXPECT_EQ(_second.Queries(), expected);
    EXPECT_TRUE(_harness.Log().Contains("itemid = kor5.gold, count = 50"));
    EXPECT_TRUE(_harness.Log().Contains("itemid = kor5.cash, count = 1000"));
    EXPECT_TRUE(_harness.Log().Contains("HttpHelper httpsendexchange dup"));
    EXPECT_EQ(_game->GameState().Balance(), balance);
    EXPECT_TRUE(Store().UnconsumedPurchases().empty());
}

TEST_F(HttpHelperTest, TheLoginAnswerSetsTheLibrarysClockAndAnythingElseDoesNot) {
    // 2026-01-01 00:00:00 UTC, 08:00 in China.
    constexpr std::int64_t serverTime = 1767225600000;
    _second.SetClock([] { return serverTime; });
    _second.SetLatestVersion(2, "http://127.0.0.1/kor5.apk");
    SDKBaseConfig::querylogin();
    SDKBaseConfig::queryversion();
    StepUntilAnswered();
    // The two run at once: in either order.
    std::vector<std::string> queries = _second.Queries();
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries, (std::vector<std::string>{"login=" + SDKBaseConfig::client_uuid + "=1", "update=query_version1"}));
    EXPECT_EQ(SDKHelp::TimeUtil::ServerTimestamp(), serverTime);
    EXPECT_TRUE(SDKHelp::TimeUtil::GetDateString().starts_with("2026-01-01 08:00:0"));
    EXPECT_EQ(_bridge->CallTexts().back(), "onEventRegister(guest)");

    for (const char* answer : {"", "success,", "success,12x", "failure,5", "success,1,2"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(HttpHelper::OnLoginAnswer(answer));
        EXPECT_EQ(SDKHelp::TimeUtil::ServerTimestamp(), serverTime);
    }
}

}  // namespace
}  // namespace kor::testing
