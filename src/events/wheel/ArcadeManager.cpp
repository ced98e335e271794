#include "events/wheel/ArcadeManager.h"

#include "economy/state/GameState.h"
#include "events/wheel/WheelOfFortuneProperties.h"

namespace kor {

ArcadeManager::ArcadeManager(const GameState& gameState, const WheelOfFortuneProperties& wheelProperties)
    : _gameState(gameState), _wheelProperties(wheelProperties) {}

bool ArcadeManager::CanPlay() const {
    const Currency& price = _wheelProperties.NormalPrice();
    return price.IsValid() && _gameState.CanAfford(price);
}

}  // namespace kor
