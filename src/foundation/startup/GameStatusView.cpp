/*
 * Subscribes to the balance and level events of a game state and rewrites four labels whenever
 * either fires. Both handlers end in the same full refresh, which reads the current values from
 * the state instead of using the event's arguments. Initialize has to come first, since until then
 * there is no state to read, and destruction undoes its two subscriptions.
 */
#include "foundation/startup/GameStatusView.h"

#include <string>

#include "economy/state/GameState.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizedText.h"

namespace kor {

namespace {

// Through the label's LocalizedText when it has one (it then follows a language switch by itself).
void Show(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& name, const ILocalizedStringPtr& value) {
    engine::Text* text = label.Get();
    // A label that is unset or gone is skipped, and the others are still written.
    if (text == nullptr) return;
    ILocalizedStringPtr shown = Localization::Format("{0}: {1}", {name, value});
    if (auto* localized = text->GetComponent<LocalizedText>()) {
        localized->SetLocalizedString(std::move(shown));
    } else {
        // Plain text is translated once, here, and keeps that language until the next refresh.
        text->SetText(shown->Translate());
    }
}

}  // namespace

void GameStatusView::Initialize(GameState& gameState) {
    _gameState = &gameState;
    _gameState->BalanceChangedEvent.Add(GameState::BalanceChangedEventHandler::Bind(this, &GameStatusView::OnBalanceChanged));
    _gameState->LevelUpEvent.Add(GameState::LevelUpEventHandler::Bind(this, &GameStatusView::OnLevelUp));
    // The events report later changes only, so the starting values are written here.
    Refresh();
}

void GameStatusView::OnDestroy() {
    // Covers a view destroyed before Initialize ever ran.
    if (_gameState == nullptr) return;
    // Removal takes a handler bound to the same object and method as the one added in Initialize.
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
    Show(_cashLabel, Localization::Key("cash"), Localization::Integer(balance.GetValue(GameState::CashCurrency)));
    Show(_goldLabel, Localization::Key("gold"), Localization::Integer(balance.GetValue(GameState::GoldCurrency)));
    Show(_experienceLabel, Localization::Key("experience"),
         Localization::Integer(balance.GetValue(GameState::XPCurrency)));
    Show(_levelLabel, Localization::Key("level"), Localization::Integer(static_cast<std::int64_t>(_gameState->Level())));
}

}  // namespace kor
