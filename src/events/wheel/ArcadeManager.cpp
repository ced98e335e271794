#include "events/wheel/ArcadeManager.h"

#include <utility>

#include "economy/state/GameState.h"
#include "events/wheel/WheelOfFortuneProperties.h"

namespace kor {

ArcadeManager::ArcadeManager(StorageDictionary storage, const GameState& gameState,
                             const WheelOfFortuneProperties& wheelProperties)
    : _storage(std::move(storage)), _gameState(gameState), _wheelProperties(wheelProperties) {}

bool ArcadeManager::CanPlay() const {
    const Currency& price = _wheelProperties.NormalPrice();
    return price.IsValid() && _gameState.CanAfford(price);
}

void ArcadeManager::Serialize() const {}

}  // namespace kor
