// The city bars of the player's own islands: the game state's island-wide totals, updated whenever
// one of them changes.
#pragma once

#include <string_view>

#include "economy/state/StateValue.h"
#include "hudviews/HUDCityProgressBars.h"

namespace kor {

class GameState;

class HUDGameStateCityProgressBars final : public HUDCityProgressBars {
public:
    // Not owned; the game outlives the scene. Shows all three bars at once.
    void Initialize(GameState& gameState);

protected:
    std::int32_t Happiness() const override;
    std::int32_t Population() const override;
    std::int32_t Housing() const override;
    std::int32_t Employees() const override;
    std::int32_t Jobs() const override;
    void OnDestroy() override;

private:
    void OnValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);

    GameState* _gameState = nullptr;  // not owned
};

}  // namespace kor
