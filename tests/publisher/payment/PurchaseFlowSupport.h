// Test support for purchases paid through the publisher's payment orders: the local publisher server
// on loopback, a game built by the model with the store and the payment orders, the game scene's
// purchase handler, and the success and failure popups answered as the player would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "model/Model.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "publisher/DesktopChannelSdk.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/payment/ThirdManager.h"
#include "store/IAPStore.h"
#include "store/PurchaseHandler.h"
#include "engine/testing/HangLimit.h"

namespace kor::testing {

// What the callbacks of one purchase heard.
struct PurchaseOutcome {
    int collected = 0;
    int failed = 0;
};

class PurchaseFlowTest : public PublisherServerTest {
protected:
    void SetUp() override {
        PublisherServerTest::SetUp();
        // Saved in a folder, so that a restart reads what the purchases wrote.
        StorageController::Shutdown();
        StorageController::Initialize(_folder.Path());
        ThirdManager::Instance().Reset();
        ASSERT_TRUE(LogIn("buyer"));
    }
    void TearDown() override {
        CloseGame();
        ThirdManager::Instance().Reset();
        PublisherServerTest::TearDown();
    }

    // The model and its game, as the welcome scene builds them; with the game scene's handler.
    void OpenGame(bool withGameScene = true) {
        _model = std::make_unique<Model>(&_http, &ThirdManager::Instance());
        _game = &_model->StartGame();
        _harness.Step(1, 0.0f);
        if (withGameScene) OpenGameScene();
    }
    // The game scene: its purchase handler, and the claim of orders paid and not claimed yet.
    void OpenGameScene() {
        _handlerObject = &engine::GameObject::Create("PurchaseHandler");
        _handler = &_handlerObject->AddComponent<PurchaseHandler>();
        _handler->Initialize(Store(), _game->PopupManager(), _game->CriticalProcesses(), _game->GameStats(),
                             _game->CraneManager(), _game->Timing(), &_game->GameState(),
                             &_game->TreasureChestManager(), &_game->BuildingWarehouseManager(),
                             &_game->CraneOfferManager(), &_game->FlyingStartDealManager());
        ThirdManager::Instance().Chaxun();
        StepUntilIdle();
    }
    // The player quits: the game is saved, as on every quit.
    void CloseGame() {
        if (_model) StorageController::Save();
        if (_handlerObject != nullptr) engine::GameObject::Destroy(*_handlerObject);
        _handlerObject = nullptr;
        _handler = nullptr;
        _harness.Step(1, 0.0f);
        _game = nullptr;
        _model.reset();
        ThirdManager::Instance().Reset();
    }
    // Closed, and started again from the save folder (the login as the welcome screen makes it).
    void RestartGame(bool withGameScene = true) {
        CloseGame();
        StorageController::Shutdown();
        StorageController::Initialize(_folder.Path());
        ASSERT_TRUE(LogIn("buyer"));
        OpenGame(withGameScene);
    }

    IAPStore& Store() { return _model->GameServer().IAPStore(); }
    const QuenStoreProduct& Product(const std::string& identifier) {
        const QuenStoreProduct* product = Store().FindProduct(identifier);
        EXPECT_NE(product, nullptr) << identifier;
        return *product;
    }

    std::shared_ptr<PurchaseOutcome> Buy(const std::string& identifier) {
        auto outcome = std::make_shared<PurchaseOutcome>();
        _handler->InitiatePurchase(
            Product(identifier), [outcome] { ++outcome->collected; }, [outcome] { ++outcome->failed; });
        StepUntilIdle();
        return outcome;
    }

    // Frames without moving the clock until no request, payment, message or save is under way
    // (bounded by real time: only there to end a hang).
    void StepUntilIdle() {
        const engine::testing::HangDeadline deadline;
        const auto busy = [] {
            MyGameSever& sever = MyGameSever::Instance();
            const auto* desktop = dynamic_cast<const DesktopChannelSdk*>(&SDKManager::Instance().ChannelSdk());
            return sever.RequestsInFlight() != 0 || sever.IsSaveDue() || ThirdManager::Instance().IsWalking() ||
                   engine::MainThreadQueue::PendingCount() != 0 || (desktop && desktop->PaymentsInFlight() != 0);
        };
        do {
            ASSERT_FALSE(deadline.Passed()) << "the purchase flow did not settle";
            _harness.Step(1, 0.0f);
        } while (busy());
    }

    // The popup on top, when it is a generic popup of that name.
    std::shared_ptr<GenericPopupRequest> TopPopup(std::string_view name) {
        auto request = std::dynamic_pointer_cast<GenericPopupRequest>(_game->PopupManager().TopPopup());
        if (!request || request->AnalyticsScreenName() != name) return nullptr;
        return request;
    }
    // The player confirms the popup on top with its green button; false when it is not that popup.
    bool Confirm(std::string_view name) {
        std::shared_ptr<GenericPopupRequest> request = TopPopup(name);
        if (!request) return false;
        _game->PopupManager().ClosePopup(request, true);
        if (request->GreenButton() && request->GreenButton()->OnClick()) request->GreenButton()->OnClick()();
        StepUntilIdle();
        return true;
    }
    // Confirms every success popup; how many there were.
    int ConfirmAllSuccesses() {
        int confirmed = 0;
        while (Confirm(PurchaseHandler::SuccessPopupName)) ++confirmed;
        return confirmed;
    }

    // The orders the server answered a claim for, by order id.
    std::vector<std::string> ClaimedOrderIds() const {
        std::vector<std::string> ids;
        for (const auto& request : _server.Requests(devserver::PublisherServer::GetRewardsPath))
            if (request.code == devserver::PublisherServer::CodeSuccess && request.query) {
                const std::string& query = *request.query;
                const std::size_t start = query.find("orderId=");
                if (start == std::string::npos) continue;
                const std::size_t from = start + 8;
                ids.push_back(query.substr(from, query.find('&', from) - from));
            }
        return ids;
    }
    std::size_t RequestCount(std::string_view path) const { return _server.Requests(path).size(); }

    TempFolder _folder;
    std::unique_ptr<Model> _model;
    Game* _game = nullptr;
    engine::GameObject* _handlerObject = nullptr;
    PurchaseHandler* _handler = nullptr;
};

}  // namespace kor::testing
