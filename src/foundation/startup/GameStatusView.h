// Plain labels of the player's balances (cash, gold, experience) and level in the game scene, kept up
// to date from the game state's events. It stands where the heads-up display will show them.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kor {

class GameState;
class Currencies;
class FlyingCurrenciesData;

class GameStatusView final : public engine::Component {
public:
    // Scene-side references (not owned).
    void SetCashLabel(engine::Text* label) { _cashLabel = label; }
    void SetGoldLabel(engine::Text* label) { _goldLabel = label; }
    void SetExperienceLabel(engine::Text* label) { _experienceLabel = label; }
    void SetLevelLabel(engine::Text* label) { _levelLabel = label; }

    // Not owned; the game outlives the game scene. Shows the values at once.
    void Initialize(GameState& gameState);

protected:
    void OnDestroy() override;

private:
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);
    void OnLevelUp(std::int32_t oldLevel, std::int32_t newLevel);
    void Refresh();

    GameState* _gameState = nullptr;
    engine::Handle<engine::Text> _cashLabel;
    engine::Handle<engine::Text> _goldLabel;
    engine::Handle<engine::Text> _experienceLabel;
    engine::Handle<engine::Text> _levelLabel;
};

}  // namespace kor
