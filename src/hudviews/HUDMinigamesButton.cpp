/*
 * Keeps the minigames button's badge in step with whether the arcade can be played, and opens the
 * wheel of fortune popup on a click. Initialize subscribes to balance changes and sets the badge
 * once; from then on each change leads back to UpdateBadge. The tweener must be set before
 * Initialize, which passes it on as the active one.
 */
#include "hudviews/HUDMinigamesButton.h"

#include <memory>

#include "economy/state/GameState.h"
#include "events/wheel/ArcadeManager.h"
#include "events/wheel/WheelOfFortunePopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {
using BalanceHandler = GameState::BalanceChangedEventHandler;
}

void HUDMinigamesButton::Initialize(GameState& gameState, PopupManager& popupManager, const ArcadeManager& arcadeManager) {
    HUDCurrencyTweenHelper::Initialize();
    _gameState = &gameState;
    _popupManager = &popupManager;
    _arcadeManager = &arcadeManager;
    gameState.BalanceChangedEvent.Add(BalanceHandler::Bind(this, &HUDMinigamesButton::OnBalanceChanged));
    SetActiveTweener(_iconTweener.Get());
    // The event reports changes only, so the starting state is set by hand.
    UpdateBadge();
}

// The amounts are ignored: the arcade manager is asked anew whether a play is possible.
void HUDMinigamesButton::OnBalanceChanged(const Currencies&, const Currencies&, const FlyingCurrenciesData&) {
    UpdateBadge();
}

void HUDMinigamesButton::UpdateBadge() {
    // Without an arcade manager, as before Initialize, the badge is switched off.
    if (engine::GameObject* badge = _badge.Get()) badge->SetActive(_arcadeManager != nullptr && _arcadeManager->CanPlay());
}

bool HUDMinigamesButton::BadgeShown() const {
    const engine::GameObject* badge = _badge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDMinigamesButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<WheelOfFortunePopupRequest>());
}

// The button counts nothing.
void HUDMinigamesButton::UpdateValue(const Decimal& /*value*/) {}

void HUDMinigamesButton::OnDestroy() {
    // Unsubscribed while the game state pointer is still set; it is null if Initialize never ran.
    if (_gameState != nullptr)
        _gameState->BalanceChangedEvent.Remove(BalanceHandler::Bind(this, &HUDMinigamesButton::OnBalanceChanged));
    _gameState = nullptr;
    _popupManager = nullptr;
    _arcadeManager = nullptr;
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
