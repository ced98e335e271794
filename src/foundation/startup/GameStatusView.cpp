#include "foundation/startup/GameStatusView.h"

#include <string>

#include "economy/state/GameState.h"
#include "presentation/localization/Localization.h"

namespace kor {

namespace {

void Show(const engine::Handle<engine::Text>& label, const char* key, const ILocalizedStringPtr& value) {
    if (engine::Text* text = label.Get())
        text->SetText(Localization::Format("{0}: {1}", {Localization::Key(key), value})->Translate());
}

}  // namespace

void GameStatusView::Initialize(GameState& gameState) {
    _gameState = &gameState;
    _gameState->BalanceChangedEvent.Add(GameState::BalanceChangedEventHandler::Bind(this, &GameStatusView::OnBalanceChanged));
    _gameState->LevelUpEvent.Add(GameState::LevelUpEventHandler::Bind(this, &GameStatusView::OnLevelUp));
    Refresh();
}

void GameStatusView::OnDestroy() {
    if (_gameState == nullptr) return;
    _gameState->BalanceChangedEvent.Remove(
        GameState::BalanceChangedEventHandler::Bind(this, &GameStatusView::OnBalanceChanged));
    _gameState->LevelUpEvent.Remove(GameState::LevelUpEventHandler::Bind(this, &GameStatusView::OnLevelUp));
    _gameState = nullptr;
}

void GameStatusView::OnBalanceChanged(const Currencies&, const Currencies&, const FlyingCurrenciesData&) { Refresh(); }

void GameStatusView::OnLevelUp(std::int32_t, std::int32_t) { Refresh(); }

void GameStatusView::Refresh() {
    if (_gameState == nullptr) return;
    const Currencies balance = _gameState->Balance();
    Show(_cashLabel, "cash", Localization::Integer(balance.GetValue(GameState::CashCurrency)));
    Show(_goldLabel, "gold", Localization::Integer(balance.GetValue(GameState::GoldCurrency)));
    Show(_experienceLabel, "experience", Localization::Integer(balance.GetValue(GameState::XPCurrency)));
    Show(_levelLabel, "level", Localization::Integer(static_cast<std::int64_t>(_gameState->Level())));
}

}  // namespace kor
