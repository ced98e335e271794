/*
 * Adds the change in one currency to a quest's progress whenever the game state reports a new
 * balance. It keeps no last balance of its own, so unlike AbstractStateQuestProgressor it counts
 * only the changes reported while it is subscribed, from construction to Release.
 */
#include "quests/BalanceQuestProgressor.h"

#include <utility>

namespace kor {

BalanceQuestProgressor::BalanceQuestProgressor(const StorageDictionary& storage, GameState& gameState,
                                               std::string currency, std::int64_t startProgress)
    : QuestProgressor(storage, startProgress),
      _gameState(&gameState),
      _currency(std::move(currency)),
      _handler(GameState::BalanceChangedEventHandler::Bind(this, &BalanceQuestProgressor::OnBalanceChanged)) {
    _gameState->BalanceChangedEvent += _handler;
}

BalanceQuestProgressor::~BalanceQuestProgressor() { Release(); }

void BalanceQuestProgressor::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                                              const FlyingCurrenciesData& /*flyingCurrenciesData*/) {
    const Currencies difference = newBalance - oldBalance;
    if (!difference.Contains(_currency)) return;
    // The difference is converted, not the two balances. Going from 30 to 42 adds 12; spending 5
    // takes 5 away.
    SetProgress(Progress() + difference.GetValue(_currency).ToInt64());
}

void BalanceQuestProgressor::Release() {
    // The handler is bound to this object, so it has to leave the event before the object goes.
    // Clearing the pointer first lets the destructor call Release again without effect.
    if (GameState* gameState = std::exchange(_gameState, nullptr)) gameState->BalanceChangedEvent -= _handler;
}

}  // namespace kor
