// Payment messages of the publisher's plugin reach the payment flow only as an order query: what the
// publisher's game server lists as paid is granted, once; a message alone grants nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "publisher/helper/PluginNotify.h"
#include "publisher/helper/PluginTestSupport.h"
#include "publisher/helper/SDKBaseConfig.h"
#include "publisher/payment/PurchaseFlowSupport.h"

namespace kor::testing {
namespace {

using devserver::PublisherServer;
using SDKHelp::DesktopPublisherPlugin;
using SDKHelp::SDKBaseConfig;

constexpr const char* Gold50 = "kor5.pp4.gold.50";
constexpr const char* PayNo = "aggregator-pay-000123";

class PluginPaymentTest : public PurchaseFlowTest {
protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        _bridge = std::make_unique<PluginBridge>(DesktopPublisherPlugin::Mode::Never);
        SDKBaseConfig::EnsurePluginNotify();
        OpenGame(false);
        AddSecret(PayNo);
    }
    void TearDown() override {
        _bridge.reset();
        PurchaseFlowTest::TearDown();
    }

    // An order of the goods at the publisher's server, paid at the channel.
    std::string PaidOrder(const std::string& goods) {
        const Outcome created = Run([&goods](auto done, auto failed) {
            MyGameSever::Instance().CreateOrder(goods, done, failed);
        });
        EXPECT_EQ(created.codes, std::vector<int>{MyGameSever::CodeSuccess});
        const std::string orderNo = MyGameSever::Instance().orderNo;
        EXPECT_TRUE(_server.MarkOrderPaid(orderNo));
        return orderNo;
    }
    void Message(const std::string& text) {
        SDKBaseConfig::m_PluginCom()->Call(text);
        StepUntilIdle();
    }

    std::unique_ptr<PluginBridge> _bridge;
};

TEST_F(PluginPaymentTest, AReissueWithAPendingNumberGrantsOnlyWhatTheServerListsAsPaid) {
    SDKBaseConfig::addpaykey(PayNo);
    // Nothing paid at the server: the message grants nothing, and the number is delivered.
    const std::size_t queries = RequestCount(PublisherServer::SelectOrderPath);
    Message(std::string("onIpaynowTransResultWeb:0|") + PayNo + "|" + Gold50);
    EXPECT_EQ(RequestCount(PublisherServer::SelectOrderPath), queries + 1);
    EXPECT_TRUE(Store().UnconsumedPurchases().empty());
    EXPECT_TRUE(SDKBaseConfig::allpaynos.empty());
    EXPECT_FALSE(engine::Preferences::HasKey(SDKBaseConfig::pay_save_key));

    // With the order paid, the same message claims it once and grants its product.
    const std::string orderNo = PaidOrder(Gold50);
    SDKBaseConfig::addpaykey(PayNo);
    Message(std::string("onIpaynowTransResultWeb:0|") + PayNo + "|" + Gold50);
    EXPECT_EQ(ClaimedOrderIds(), std::vector<std::string>{orderNo});
    ASSERT_EQ(Store().UnconsumedPurchases().size(), 1u);
    EXPECT_EQ(Store().UnconsumedPurchases()[0].Product, &Product(Gold50));
    EXPECT_TRUE(SDKBaseConfig::allpaynos.empty());
    // Repeated, it finds nothing more to grant.
    Message(std::string("onIpaynowTransResultWeb:0|") + PayNo + "|" + Gold50);
    EXPECT_EQ(ClaimedOrderIds().size(), 1u);
    EXPECT_EQ(Store().UnconsumedPurchases().size(), 1u);
}

TEST_F(PluginPaymentTest, APaymentResultIsNoPaymentByItself) {
    struct Case {
        std::string message;
        bool queries;
    };
    const Case cases[] = {
        {std::string("onIpaynowTransResult:0|") + PayNo, true},
        {std::string("onIpaynowTransResult:1|") + PayNo, false},
        {std::string("onIpaynowTransResultWeb:2|") + PayNo + "|" + Gold50, false},
        {std::string("onIpaynowTransResultWeb:x|") + PayNo + "|" + Gold50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::size_t queries = RequestCount(PublisherServer::SelectOrderPath);
        Message(c.message);
        EXPECT_EQ(RequestCount(PublisherServer::SelectOrderPath), queries + (c.queries ? 1 : 0));
        EXPECT_TRUE(Store().UnconsumedPurchases().empty());
    }
    // A paid order is granted through the query a result code 0 starts, and only that order.
    const std::string orderNo = PaidOrder(Gold50);
    Message(std::string("onIpaynowTransResult:0|") + PayNo);
    EXPECT_EQ(ClaimedOrderIds(), std::vector<std::string>{orderNo});
    EXPECT_EQ(Store().UnconsumedPurchases().size(), 1u);
}

}  // namespace
}  // namespace kor::testing
