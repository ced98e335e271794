/*
 * Opens the shop from the heads-up display and keeps two badges current, one for unseen buildings
 * and one for an openable chest. Initialize subscribes to the game state, the buildings manager
 * and, if given, the chest manager; each of their events leads to UpdateBadges, which works out
 * both badges anew. Release undoes the subscriptions and runs before a new Initialize, on
 * OnDestroy and in the destructor.
 */
#include "store/shop/HUDShopButton.h"

#include <memory>
#include <utility>

#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "economy/state/GameState.h"
#include "events/chests/TreasureChestManager.h"
#include "presentation/popups/PopupManager.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {

HUDShopButton::~HUDShopButton() { Release(); }

void HUDShopButton::Initialize(GameState& gameState, PopupManager& popupManager, BuildingsManager& buildingsManager,
                               TreasureChestManager* treasureChestManager,
                               std::vector<const BuildingProperties*> buildings) {
    // Drops earlier subscriptions first, so a second Initialize does not leave handlers on the old
    // objects or add them twice.
    Release();
    _gameState = &gameState;
    _popupManager = &popupManager;
    _buildingsManager = &buildingsManager;
    _chests = treasureChestManager;
    _buildings = std::move(buildings);
    if (NewBuildingsBadge* badge = _badge.Get()) badge->Initialize(gameState);
    _gameState->VisuallyLevelledUpEvent += _levelHandler;
    _buildingsManager->ViewedBuildingHistoryChangedEvent += _historyHandler;
    if (_chests != nullptr) _chests->ChestOpenableChangedEvent += _chestHandler;
    // The events report only later changes, so the starting state has to be drawn here, after the
    // badge has its game state.
    UpdateBadges();
}

void HUDShopButton::OnShopClicked() {
    // Without a tab: the shop opens at the tab shown last.
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<ShopPopupRequest>(std::nullopt, false));
}

bool HUDShopButton::ChestBadgeShown() const {
    const engine::GameObject* badge = _chestBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDShopButton::UpdateBadges() {
    if (NewBuildingsBadge* badge = _badge.Get(); badge != nullptr && _buildingsManager != nullptr)
        badge->UpdateNewBuildingsBadge(_buildings, _buildingsManager->ViewedBuildingHistory());
    // Without a chest manager the badge is switched off rather than left as the scene had it.
    if (engine::GameObject* chest = _chestBadge.Get()) chest->SetActive(_chests != nullptr && _chests->HasOpenableChest());
}

// The arguments are ignored because UpdateBadges reads the current state itself.
void HUDShopButton::OnVisualLevelUp(std::int32_t) { UpdateBadges(); }
void HUDShopButton::OnHistoryChanged(const std::vector<std::string>&) { UpdateBadges(); }

void HUDShopButton::Release() {
    if (_gameState != nullptr) _gameState->VisuallyLevelledUpEvent -= _levelHandler;
    if (_buildingsManager != nullptr) _buildingsManager->ViewedBuildingHistoryChangedEvent -= _historyHandler;
    if (_chests != nullptr) _chests->ChestOpenableChangedEvent -= _chestHandler;
    // Clearing the pointers after unsubscribing makes a repeated call do nothing, which matters as
    // OnDestroy and the destructor both call this.
    _gameState = nullptr;
    _buildingsManager = nullptr;
    _chests = nullptr;
}

void HUDShopButton::OnDestroy() { Release(); }

}  // namespace kor
