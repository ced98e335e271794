// The not-enough-gold popup buying its pack through the publisher's payment orders against the local
// publisher server: the spend that opened it hears exactly one report, success with the price once
// the pack is granted, failure when payments are closed or any step of the order fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/state/GameState.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/PopupManagerView.h"
#include "publisher/payment/PurchaseFlowSupport.h"
#include "store/MoreCashGoldPopup.h"

namespace kor::testing {
namespace {

using devserver::PublisherFault;
using devserver::PublisherServer;
using loader_scene::CreateElement;

class MoreCashGoldPurchaseTest : public PurchaseFlowTest {
protected:
    void SetUp() override {
        PurchaseFlowTest::SetUp();
        OpenGame();
        // The game scene's popup layer with the not-enough popup and the message popup that shows
        // the purchase's success or failure.
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = CreateElement("MoreCashGoldPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        _popup = &root.AddComponent<MoreCashGoldPopup>();
        engine::GameObject& content = CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject();
        _popup->SetView(&content);
        engine::GameObject& offers = CreateElement("Offers", content, {0, 0}, {1, 1}).GetGameObject();
        _popup->SetButtons(&offers, [](engine::GameObject& parent, std::size_t index) -> BuyMoreCurrencyButton& {
            return CreateElement("Offer" + std::to_string(index), parent, {0, 0}, {1, 1})
                .GetGameObject()
                .AddComponent<BuyMoreCurrencyButton>();
        });
        _view->AddPopup(*_popup);
        engine::GameObject& generic = CreateElement("GenericPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        auto& message = generic.AddComponent<GenericPopup>();
        message.SetView(&CreateElement("View", generic, {0, 0}, {1, 1}).GetGameObject());
        _view->AddPopup(message);
        _view->Initialize(_game->PopupManager(), nullptr);
        _popup->Initialize(*_handler);
        _popup->Initialize(_game->GameState(), &Store(), nullptr);
    }
    void TearDown() override {
        if (_view != nullptr) engine::GameObject::Destroy(_view->GetGameObject());
        _harness.Step(1, 0.0f);
        PurchaseFlowTest::TearDown();
    }

    // A gold price 40 above the balance: the spend opens the popup, which offers the 50-gold pack.
    Currencies GoldPriceBeyondBalance() const {
        return Currencies("Gold", _game->GameState().Balance().GetValue("Gold") + Decimal(std::int64_t{40}));
    }
    void SpendAndTakePack(const Currencies& price) {
        const bool spent = _game->GameState().SpendCurrencies(
            price, 0, true, CurrenciesSpentReason::SpeedupUpgrade, [this](bool success, const Currencies& paid) {
                ++_reports;
                _lastSuccess = success;
                _lastSpent = paid;
            });
        ASSERT_FALSE(spent);
        ASSERT_TRUE(_popup->IsOpen());
        ASSERT_FALSE(_popup->Offers().empty());
        ASSERT_TRUE(_popup->Offers().front()->IsIAP());
        EXPECT_EQ(_popup->Offers().front()->StoreProduct->Identifier(), "kor5.pp4.gold.50");
        _popup->Buttons().front()->OnButtonClicked();
        StepUntilIdle();
    }

    PopupManagerView* _view = nullptr;
    MoreCashGoldPopup* _popup = nullptr;
    int _reports = 0;
    std::optional<bool> _lastSuccess;
    Currencies _lastSpent;
};

TEST_F(MoreCashGoldPurchaseTest, ThePackIsPaidClaimedGrantedAndThenThePriceIsPaid) {
    const Currencies price = GoldPriceBeyondBalance();
    const Decimal gold = _game->GameState().Balance().GetValue("Gold");
    SpendAndTakePack(price);
    EXPECT_EQ(ClaimedOrderIds().size(), 1u);
    EXPECT_EQ(_reports, 0);
    EXPECT_TRUE(_popup->IsOpen());
    ASSERT_TRUE(Confirm(PurchaseHandler::SuccessPopupName));
    EXPECT_EQ(_reports, 1);
    EXPECT_EQ(_lastSuccess, true);
    EXPECT_EQ(_lastSpent, price);
    EXPECT_EQ(_game->GameState().Balance().GetValue("Gold"), gold + Decimal(std::int64_t{50}) - price.GetValue("Gold"));
    EXPECT_FALSE(_popup->IsOpen());
    EXPECT_FALSE(_game->PopupManager().IsShowingPopup());
    EXPECT_FALSE(_game->CriticalProcesses().HasCriticalProcess());
}

// Payments closed by the server's login answer (Recharge not 1) or a failed step of the order: the
// failure popup shows and the spend hears one failure; nothing is paid.
TEST_F(MoreCashGoldPurchaseTest, AFailedPurchaseReportsOneFailureToTheSpend) {
    struct Case {
        const char* name;
        std::string_view path;  // empty: no fault
        PublisherFault fault;
        std::int32_t recharge;
    };
    const Case cases[] = {
        {"payments closed", {}, PublisherFault::CodeZero, 0},
        {"payments closed, another value", {}, PublisherFault::CodeZero, 2},
        {"order creation", PublisherServer::CreateOrderPath, PublisherFault::CodeZero, 1},
        {"order query", PublisherServer::SelectOrderPath, PublisherFault::Http500, 1},
        {"claim", PublisherServer::GetRewardsPath, PublisherFault::Drop, 1},
    };
    int expectedReports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyGameSever::Instance().Recharge = c.recharge;
        if (!c.path.empty()) _server.Inject(c.path, c.fault, 1);
        const Currencies balance = _game->GameState().Balance();
        SpendAndTakePack(GoldPriceBeyondBalance());
        EXPECT_EQ(_reports, ++expectedReports);
        EXPECT_EQ(_lastSuccess, false);
        EXPECT_TRUE(_lastSpent.IsEmpty());
        EXPECT_FALSE(_popup->IsOpen());
        EXPECT_TRUE(Confirm(PurchaseHandler::FailedPopupName));
        EXPECT_FALSE(_game->PopupManager().IsShowingPopup());
        EXPECT_EQ(_game->GameState().Balance(), balance);
        _server.ClearFaults();
        MyGameSever::Instance().Recharge = 1;
        // An order paid but left unclaimed is claimed by the next query and granted with its success
        // popup; the spend, already answered, hears nothing more.
        ThirdManager::Instance().Chaxun();
        StepUntilIdle();
        ConfirmAllSuccesses();
        EXPECT_EQ(_reports, expectedReports);
        EXPECT_FALSE(_game->CriticalProcesses().HasCriticalProcess());
    }
}

}  // namespace
}  // namespace kor::testing
