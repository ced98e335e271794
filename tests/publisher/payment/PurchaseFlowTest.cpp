// Purchases paid through the publisher's payment orders against the local publisher server: every
// product of the price table is either bought (order, payment, claim, grant, consumed) or refused
// before an order exists; overlapping claims, failures on each step, orders paid while the game was
// closed or before the game scene started, and grants held back while popups show.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "foundation/time/Timing.h"
#include "publisher/payment/PurchaseFlowSupport.h"
#include "purchases/StoreProductCategory.h"
#include "engine/testing/HangLimit.h"

namespace kor::testing {
namespace {

using devserver::PublisherFault;
using devserver::PublisherServer;

// The test channel: records the order of each payment screen and pays nothing (the player closes
// the game, or the test pays through the control API).
class UnpaidChannelSdk final : public IChannelSdk {
public:
    explicit UnpaidChannelSdk(std::vector<std::string>* orders) : _orders(orders) {}
    void Login() override {}
    void Logout() override {}
    void SetRoleDate(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override {}
    void ShowPay(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string& attach) override {
        _orders->push_back(attach);
    }
    void ShowPay_Bazzar(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string& attach) override {
        _orders->push_back(attach);
    }

private:
    std::vector<std::string>* _orders;
};

class PaymentOrdersTest : public PurchaseFlowTest {
protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        OpenGame();
    }
    // The channel records payments instead of paying them.
    void HoldPayments() { SDKManager::Instance().SetChannelSdk(std::make_unique<UnpaidChannelSdk>(&_unpaidOrders)); }
    void PayAtServer(const std::string& orderNo) { ASSERT_TRUE(_server.MarkOrderPaid(orderNo)); }
    void SendPaymentMessage() {
        engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentSuccessMethod), "");
        StepUntilIdle();
    }

    std::vector<std::string> _unpaidOrders;
};

// Every identifier of the price table against the local server: a product a consumer grants is
// ordered, paid, claimed once, shown as a success, granted and consumed; any other is refused with no
// order made.
TEST_F(PaymentOrdersTest, EveryProductOfThePriceTableIsBoughtOnceOrRefusedBeforeAnOrder) {
    std::size_t claims = 0;
    for (const PayProduct& row : PayProduct::PriceTable()) {
        SCOPED_TRACE(row.productId);
        const QuenStoreProduct& product = Product(row.productId);
        // The game's configuration holds none of the country landmarks: those are not sold either.
        const StoreProductCategory category = product.Category();
        const bool sold = category == StoreProductCategory::Shop || category == StoreProductCategory::ShopSale ||
                          category == StoreProductCategory::Cranes || category == StoreProductCategory::Chest ||
                          category == StoreProductCategory::ChestOTO || category == StoreProductCategory::CraneOffer ||
                          category == StoreProductCategory::FlyingStartDeal;
        EXPECT_EQ(_handler->CanPurchase(product), sold);
        const Currencies balance = _game->GameState().Balance();
        const std::int32_t cranes = _game->CraneManager().MaxBuildCount();
        const std::optional<std::string> landmark = product.LandmarkName();
        const std::int32_t landmarks = landmark ? _game->BuildingWarehouseManager().GetBuildingCount(*landmark) : 0;
        const std::size_t orders = RequestCount(PublisherServer::CreateOrderPath);
        const int iaps = _game->GameStats().NumberOfIAPsPurchased();

        const auto outcome = Buy(row.productId);
        if (!sold) {
            EXPECT_EQ(outcome->failed, 1);
            EXPECT_EQ(outcome->collected, 0);
            EXPECT_EQ(RequestCount(PublisherServer::CreateOrderPath), orders);
            EXPECT_EQ(TopPopup(PurchaseHandler::SuccessPopupName), nullptr);
            continue;
        }
        EXPECT_EQ(RequestCount(PublisherServer::CreateOrderPath), orders + 1);
        EXPECT_EQ(ClaimedOrderIds().size(), ++claims);
        // Paid and claimed, waiting for the player's confirmation; a chest is granted at once and
        // shows its content instead.
        if (category != StoreProductCategory::Chest && category != StoreProductCategory::ChestOTO) {
            ASSERT_EQ(Store().UnconsumedPurchases().size(), 1u);
            EXPECT_EQ(Store().UnconsumedPurchases()[0].Product, &product);
            EXPECT_EQ(outcome->collected, 0);
            ASSERT_EQ(ConfirmAllSuccesses(), 1);
        }
        EXPECT_EQ(outcome->collected, 1);
        EXPECT_EQ(outcome->failed, 0);
        EXPECT_TRUE(Store().UnconsumedPurchases().empty());
        EXPECT_EQ(_game->GameStats().NumberOfIAPsPurchased(), iaps + 1);
        EXPECT_FALSE(_game->CriticalProcesses().HasCriticalProcess());
        switch (product.Category()) {
            case StoreProductCategory::Shop:
            case StoreProductCategory::ShopSale:
                EXPECT_EQ(_game->GameState().Balance(), balance + product.Currencies());
                break;
            case StoreProductCategory::Cranes:
            case StoreProductCategory::CraneOffer:
                EXPECT_EQ(_game->CraneManager().MaxBuildCount(), cranes + product.CraneCount());
                break;
            case StoreProductCategory::FlyingStartDeal:
                EXPECT_EQ(_game->GameState().Balance(), balance + product.Currencies());
                break;
            case StoreProductCategory::Landmark:
                EXPECT_EQ(_game->BuildingWarehouseManager().GetBuildingCount(*landmark), landmarks + 1);
                break;
            case StoreProductCategory::Chest:
            case StoreProductCategory::ChestOTO: {
                // The chest's content shows at once; the popup gives it as it closes.
                const auto chest =
                    std::dynamic_pointer_cast<TreasureChestPopupRequest>(_game->PopupManager().TopPopup());
                ASSERT_NE(chest, nullptr);
                EXPECT_EQ(_game->TreasureChestManager().GetIAPGameProductNameFromChestType(chest->Rewards()->ChestType()),
                          product.GameProductName());
                EXPECT_TRUE(_game->TreasureChestManager().ConsumeRewards(chest->Rewards()));
                _game->PopupManager().ClosePopup(chest, true);
                EXPECT_TRUE(_game->TreasureChestManager().UnconsumedRewards().empty());
                break;
            }
            default: ADD_FAILURE() << "sold without a grant to check";
        }
        // The charge in fen.
        ASSERT_FALSE(PublisherAnalytics::Charges().empty());
        EXPECT_EQ(PublisherAnalytics::Charges().back().product, row.productId);
        EXPECT_EQ(PublisherAnalytics::Charges().back().amount, row.price * 100);
        EXPECT_EQ(PublisherAnalytics::Charges().back().currency, "CNY");
    }
    // Claimed once each: no order was claimed twice, none is left paid at the server.
    const std::vector<std::string> ids = ClaimedOrderIds();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    SendPaymentMessage();
    EXPECT_EQ(ClaimedOrderIds().size(), claims);
    EXPECT_EQ(TopPopup(PurchaseHandler::SuccessPopupName), nullptr);
}

// A scene that carries a payment panel sees it hidden once a payment has been granted; the channel
// activity's pause, resume and exit calls stop the engine's time, run it again and quit.
TEST_F(PaymentOrdersTest, AGrantHidesThePaymentPanelAndTheActivityCallsPauseResumeAndQuit) {
    engine::GameObject& panel = engine::GameObject::Create(std::string(ThirdManager::PayPanelName));
    Buy("kor5.pp4.gold.50");
    // Claimed and handed to the store: the grant is done, whatever the player confirms later.
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(ConfirmAllSuccesses(), 1);

    ThirdManager::Instance().onPauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ThirdManager::Instance().onResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ThirdManager::Instance().onExitGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// A landmark product whose landmark the game has arrives in the warehouse.
TEST_F(PaymentOrdersTest, ALandmarkProductArrivesInTheWarehouse) {
    StorageDictionary metadata = Product("kor5.pp4.landmark.china").Serialize();
    metadata.Set("CustomProperties", std::map<std::string, std::string>{{"game_category", "landmark"},
                                                                        {"properties", "name:landmarkClockTower"}});
    Store().Catalogue().AddOrUpdateProduct(metadata);
    ASSERT_TRUE(_handler->CanPurchase(Product("kor5.pp4.landmark.china")));

    const auto outcome = Buy("kor5.pp4.landmark.china");
    ASSERT_EQ(ConfirmAllSuccesses(), 1);
    EXPECT_EQ(outcome->collected, 1);
    EXPECT_EQ(_game->BuildingWarehouseManager().GetBuildingCount("landmarkClockTower"), 1);
    EXPECT_TRUE(Store().UnconsumedPurchases().empty());
}

// Two paid orders, the first claim held at the server while a second payment message comes: one walk
// at a time, each order granted once with its own goods code.
TEST_F(PaymentOrdersTest, OverlappingPaymentMessagesGrantEachOrderOnceWithItsOwnGoods) {
    HoldPayments();
    const Currencies balance = _game->GameState().Balance();
    _handler->InitiatePurchase(Product("kor5.pp4.gold.50"), {}, {});
    StepUntilIdle();
    // Unpaid: the purchase keeps the game from restarting.
    EXPECT_TRUE(_game->CriticalProcesses().HasCriticalProcess());
    _handler->InitiatePurchase(Product("kor5.pp4.cash.2500000"), {}, {});
    StepUntilIdle();
    ASSERT_EQ(_unpaidOrders.size(), 2u);
    PayAtServer(_unpaidOrders[0]);
    PayAtServer(_unpaidOrders[1]);

    _server.Inject(PublisherServer::GetRewardsPath, PublisherFault::Hold, 1);
    engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentSuccessMethod), "");
    const engine::testing::HangDeadline deadline;
    while (_server.HeldRequests().empty()) {
        ASSERT_FALSE(deadline.Passed());
        _harness.Step(1, 0.0f);
    }
    // The second message arrives while the first claim waits.
    engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentErrorMethod), "");
    for (int frame = 0; frame < 5; ++frame) _harness.Step(1, 0.0f);
    EXPECT_TRUE(ThirdManager::Instance().IsWalking());
    EXPECT_TRUE(ThirdManager::Instance().IsWalkQueued());
    EXPECT_EQ(RequestCount(PublisherServer::GetRewardsPath), 1u);
    // A purchase started meanwhile (never paid) does not stop the walks.
    _handler->InitiatePurchase(Product("kor5.pp4.gold.200"), {}, {});
    for (int frame = 0; frame < 5; ++frame) _harness.Step(1, 0.0f);
    _server.ReleaseAll();
    StepUntilIdle();

    EXPECT_EQ(ClaimedOrderIds(), (std::vector<std::string>{_unpaidOrders[0], _unpaidOrders[1]}));
    EXPECT_EQ(RequestCount(PublisherServer::CreateOrderPath), 3u);
    EXPECT_FALSE(ThirdManager::Instance().IsWalking());
    EXPECT_EQ(ConfirmAllSuccesses(), 2);
    EXPECT_EQ(_game->GameState().Balance(),
              balance + Product("kor5.pp4.gold.50").Currencies() + Product("kor5.pp4.cash.2500000").Currencies());
    EXPECT_TRUE(Store().UnconsumedPurchases().empty());
    EXPECT_TRUE(ThirdManager::Instance().ClaimingOrders().empty());
}

// Each failing step ends the running purchase as failed: the failure popup, the critical process
// ended, the failed callback once; what the server holds stays there.
TEST_F(PaymentOrdersTest, EveryFailedStepEndsThePurchaseAsFailedOnce) {
    struct Case {
        const char* name;
        std::string_view path;  // empty: no fault
        PublisherFault fault;
        bool paymentsClosed;
        bool unpaid;  // the channel's payment screen closes unpaid
    };
    const Case cases[] = {
        {"payments closed", {}, PublisherFault::CodeZero, true, false},
        {"order creation", PublisherServer::CreateOrderPath, PublisherFault::CodeZero, false, false},
        {"order query", PublisherServer::SelectOrderPath, PublisherFault::Http500, false, false},
        {"order list not a list", PublisherServer::SelectOrderPath, PublisherFault::DataAsObject, false, false},
        {"claim", PublisherServer::GetRewardsPath, PublisherFault::Drop, false, false},
        {"not paid", {}, PublisherFault::CodeZero, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyGameSever::Instance().Recharge = c.paymentsClosed ? 0 : 1;
        if (!c.path.empty()) _server.Inject(c.path, c.fault, 1);
        if (c.unpaid) HoldPayments();
        const Currencies balance = _game->GameState().Balance();
        const auto outcome = Buy("kor5.pp4.gold.200");
        if (c.unpaid) SendPaymentMessage();
        EXPECT_EQ(outcome->failed, 1);
        EXPECT_EQ(outcome->collected, 0);
        EXPECT_FALSE(_game->CriticalProcesses().HasCriticalProcess());
        EXPECT_TRUE(Confirm(PurchaseHandler::FailedPopupName));
        EXPECT_EQ(TopPopup(PurchaseHandler::SuccessPopupName), nullptr);
        EXPECT_EQ(_game->GameState().Balance(), balance);
        _server.ClearFaults();
        SDKManager::Instance().SetChannelSdk(nullptr);
        MyGameSever::Instance().Recharge = 1;
        // What was paid and not claimed is claimed by the next query, once.
        ThirdManager::Instance().Chaxun();
        StepUntilIdle();
        ConfirmAllSuccesses();
        EXPECT_EQ(outcome->failed, 1);
        EXPECT_TRUE(ThirdManager::Instance().ClaimingOrders().empty());
    }
    const std::vector<std::string> ids = ClaimedOrderIds();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

// A paid order whose goods code the store does not know is left at the server and logged; the others
// are claimed.
TEST_F(PaymentOrdersTest, AnOrderForAnUnknownProductIsNotClaimed) {
    HoldPayments();
    MyGameSever& sever = MyGameSever::Instance();
    Outcome created = Run([](auto done, auto failed) { MyGameSever::Instance().CreateOrder("kor5.pp4.gold.9999", done, failed); });
    ASSERT_EQ(created.codes, std::vector<int>{MyGameSever::CodeSuccess});
    const std::string unknownOrder = sever.orderNo;
    PayAtServer(unknownOrder);
    _handler->InitiatePurchase(Product("kor5.pp4.gold.50"), {}, {});
    StepUntilIdle();
    PayAtServer(_unpaidOrders.at(0));
    LogRecorder log;
    SendPaymentMessage();
    EXPECT_EQ(ClaimedOrderIds(), std::vector<std::string>{_unpaidOrders[0]});
    EXPECT_TRUE(log.Contains("kor5.pp4.gold.9999"));
    EXPECT_EQ(ConfirmAllSuccesses(), 1);
    // Still listed as paid.
    Outcome listed = Run([](auto done, auto failed) { MyGameSever::Instance().SelectOrder(done, failed); });
    EXPECT_EQ(listed.codes, std::vector<int>{MyGameSever::CodeSuccess});
    ASSERT_EQ(sever.payOrders.size(), 1u);
    EXPECT_EQ(sever.payOrders[0].id, unknownOrder);
    // An answer whose "data" is no list is a failed query: the known list stays.
    _server.Inject(PublisherServer::SelectOrderPath, PublisherFault::DataAsObject, 1);
    Outcome broken = Run([](auto done, auto failed) { MyGameSever::Instance().SelectOrder(done, failed); });
    EXPECT_EQ(broken.failures, 1);
    EXPECT_TRUE(broken.codes.empty());
    ASSERT_EQ(sever.payOrders.size(), 1u);
    EXPECT_EQ(sever.payOrders[0].id, unknownOrder);
}

// An order paid through the control API while the game is closed is granted at the next start.
TEST_F(PaymentOrdersTest, AnOrderPaidWhileTheGameIsClosedIsGrantedAtTheNextStart) {
    HoldPayments();
    _handler->InitiatePurchase(Product("kor5.pp4.gold.650"), {}, {});
    StepUntilIdle();
    ASSERT_EQ(_unpaidOrders.size(), 1u);
    const Currencies balance = _game->GameState().Balance();
    CloseGame();
    PayAtServer(_unpaidOrders[0]);

    RestartGame();
    EXPECT_EQ(ConfirmAllSuccesses(), 1);
    EXPECT_EQ(_game->GameState().Balance(), balance + Product("kor5.pp4.gold.650").Currencies());
    RestartGame();
    EXPECT_EQ(ConfirmAllSuccesses(), 0);
    EXPECT_EQ(_game->GameState().Balance(), balance + Product("kor5.pp4.gold.650").Currencies());
}

// A purchase paid while no game scene runs waits in the store (and in the save) and is granted when
// the game scene starts; while popups show, 60 s of game time later.
TEST_F(PaymentOrdersTest, APurchasePaidBeforeTheGameSceneIsGrantedWhenItStarts) {
    HoldPayments();
    _handler->InitiatePurchase(Product("kor5.pp4.gold.50"), {}, {});
    StepUntilIdle();
    PayAtServer(_unpaidOrders.at(0));
    const Currencies balance = _game->GameState().Balance();
    // The welcome screen: a model and its store, no game scene.
    RestartGame(false);
    SendPaymentMessage();
    ASSERT_EQ(Store().UnconsumedPurchases().size(), 1u);
    // A restart before the scene keeps it (the claim is not made twice).
    RestartGame(false);
    ASSERT_EQ(Store().UnconsumedPurchases().size(), 1u);

    // The scene starts with a popup open.
    auto blocking = std::make_shared<GenericPopupRequest>("blocking", false);
    _game->PopupManager().RequestPopup(blocking);
    OpenGameScene();
    EXPECT_TRUE(_handler->IsConsumptionPostponed());
    EXPECT_EQ(TopPopup(PurchaseHandler::SuccessPopupName), nullptr);
    _harness.Step(59, 1.0f);
    EXPECT_EQ(TopPopup(PurchaseHandler::SuccessPopupName), nullptr);
    _game->PopupManager().ClosePopup(blocking, true);
    _harness.Step(2, 1.0f);
    EXPECT_EQ(ConfirmAllSuccesses(), 1);
    EXPECT_EQ(_game->GameState().Balance(), balance + Product("kor5.pp4.gold.50").Currencies());
    EXPECT_EQ(ClaimedOrderIds().size(), 1u);
}

}  // namespace
}  // namespace kor::testing
