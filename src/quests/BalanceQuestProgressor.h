// A quest counter on one currency of the player's balance: every change of that currency moves it,
// earning up and spending down (the fishing quest counts the fish caught this way).
#pragma once

#include <cstdint>
#include <string>

#include "economy/state/GameState.h"
#include "quests/QuestProgressor.h"

namespace kor {

class BalanceQuestProgressor final : public QuestProgressor {
public:
    // gameState is not owned and must outlive the counter or see it released first.
    BalanceQuestProgressor(const StorageDictionary& storage, GameState& gameState, std::string currency,
                           std::int64_t startProgress);
    ~BalanceQuestProgressor() override;

    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                          const FlyingCurrenciesData& flyingCurrenciesData);
    void Release() override;

private:
    GameState* _gameState;  // not owned; null once released
    std::string _currency;
    GameState::BalanceChangedEventHandler _handler;
};

}  // namespace kor
